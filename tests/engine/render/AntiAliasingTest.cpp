/*
 * Checks how many samples per pixel are chosen from a driver's name and its limit, then draws a
 * tilted red square to see what those samples do to its edges. The choice is tested as a plain
 * function without a window. The drawing test changes the sample count on one live renderer
 * between frames, so it also covers switching back.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "TiltedSquareScene.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::Color;
using engine::Quaternion;

TEST(AntiAliasingSamplesTest, HardwareGetsFourSamplesAndSoftwareRasterisersNone) {
  struct Case {
    const char* renderer;
    int maxSamples;
    int expected;
  };
  // The limit caps the answer too: a card offering 2 gets 2 instead of 4, and a limit of 1 or 0
  // gives 0. The AMD row also mentions LLVM, so matching that word alone would wrongly switch its
  // samples off.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 32, 0},
      {"softpipe", 16, 0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16, 4},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 32, 4},
      {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", 2, 2},
      {"A driver with no multisampling", 1, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::antiAliasingSamples(c.renderer, c.maxSamples), c.expected) << c.renderer;
}

// A flat red square turned on its corner over black: its slanted edges show
// in-between shades only when several samples share a pixel.
class AntiAliasingDrawTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene& s) {
      render_testing::addTiltedRedSquare(s);
    });
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
  }
  // Pixels neither background nor square.
  int inBetweenPixels(int samples) {
    gl.renderer->setAntiAliasingSamples(samples);
    gl.renderer->render(scene(), gl.width(), gl.height());
    const auto px = engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
    int count = 0;
    // Steps one four-byte pixel at a time and looks at red alone. The margins of 20 at either end
    // keep slight rounding from counting.
    for (std::size_t i = 0; i < px.size(); i += 4)
      if (px[i] > 20 && px[i] < 235) ++count;
    return count;
  }
};

TEST_F(AntiAliasingDrawTest, MultisamplingSoftensSlantedEdgesAndOffLeavesThemHard) {
  EXPECT_EQ(inBetweenPixels(0), 0);
  const int smoothed = inBetweenPixels(4);
  EXPECT_GT(smoothed, gl.height() / 2) << "the four edges, a few hundred pixels long, are shaded in between";
  EXPECT_EQ(inBetweenPixels(0), 0) << "switching back draws straight into the window again";
}

}  // namespace
