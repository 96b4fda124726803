/*
 * Draws a hard-edged red square through the window renderer at several render scales, with and
 * without edge smoothing, and judges each picture by counting pixels read back from it. SetUp
 * attaches the renderer and starts the scene. drawAndCount sets scale and smoothing, runs a frame
 * and sorts the reds right of the GUI square; blurredGuiEdgePixels reads whatever frame was drawn
 * last, so it has to follow a draw. Both settings stay on the renderer between calls, which is why
 * drawAndCount takes and sets the two together.
 */
#include <imgui.h>

#include <optional>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "TiltedSquareScene.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/WindowRenderer.h"

namespace {

using engine::Color;
using engine::Quaternion;

// Paints a magenta square in the GUI pass, whose edges run between pixels.
class GuiSquare : public engine::Behaviour {
 public:
  static constexpr int kSize = 40;
  void onGui() override {
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(kSize, kSize), IM_COL32(255, 0, 255, 255));
  }
};

// A flat red square turned on its corner over black, drawn through the
// window renderer: its slanted edges show in-between shades only where the
// picture was smoothed or scaled up, and the GUI on top is never either.
class ScaledScenePassTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
    startScene([](engine::Scene& s) {
      render_testing::addTiltedRedSquare(s);
      s.createObject("Overlay").addComponent<GuiSquare>();
    });
    // Fog would mix its own colour into the red and shift pixels from one count to the other.
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
  }
  void TearDown() override {
    // The fixture owns the renderer, so the engine lets go of it before it is destroyed, and the
    // scene is unloaded while the renderer still exists. GoogleTest also runs this after a skipped
    // SetUp, when renderer is null and reset() does nothing.
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }

  struct Shades {
    int inBetween = 0;  // red, neither the square's nor the background's
    int pureRed = 0;
  };
  // The 3D part of the picture, right of the GUI square.
  Shades drawAndCount(std::optional<float> scale, bool smoothEdges) {
    renderer->setRenderScale(scale);
    renderer->sceneRenderer().setEdgeSmoothing(smoothEdges);
    frames(1);
    const auto px = engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
    Shades shades;
    for (int y = 0; y < gl.height(); ++y)
      for (int x = GuiSquare::kSize + 2; x < gl.width(); ++x) {
        const int red = px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.width()) + static_cast<std::size_t>(x)) * 4u];
        // Red alone tells the three kinds apart because the background is black: 0 to 20 is
        // background, 21 to 234 in between, 235 and up the square. An edge pixel mixed half and
        // half, about 128, counts as in between.
        if (red > 20 && red < 235) ++shades.inBetween;
        if (red >= 235) ++shades.pureRed;
      }
    return shades;
  }
  // Pixels of the GUI square's right and bottom edges that are neither magenta nor the 3D behind.
  int blurredGuiEdgePixels() {
    int blurred = 0;
    for (int i = 0; i < GuiSquare::kSize; ++i) {
      // Column 39 and row 39 are the last ones inside a square of 40, so they would be the first
      // to take on a neighbour's colour if the GUI were filtered. The corner (39, 39) is read
      // twice, so the count runs from 0 to 80.
      for (const auto& p : {gl.pixel(GuiSquare::kSize - 1, i), gl.pixel(i, GuiSquare::kSize - 1)})
        if (!(p.r > 245 && p.b > 245 && p.g < 10)) ++blurred;
    }
    return blurred;
  }
};

TEST_F(ScaledScenePassTest, SmallerThreeDPassIsScaledUpUnderASharpGui) {
  const Shades full = drawAndCount(1.0f, false);
  EXPECT_EQ(full.inBetween, 0) << "drawn at the window's size, the edges stay hard";
  EXPECT_EQ(blurredGuiEdgePixels(), 0);

  const Shades half = drawAndCount(0.5f, false);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.5f);
  EXPECT_GT(half.inBetween, gl.height() / 2) << "scaled up, the edges are filtered";
  // Filtering turns some border pixels from pure red into in-between shades, hence the tenth of
  // slack.
  EXPECT_NEAR(half.pureRed, full.pureRed, full.pureRed / 10) << "the square keeps its size on the screen";
  EXPECT_EQ(blurredGuiEdgePixels(), 0) << "the GUI is drawn at the window's size over the scaled 3D";

  const auto& screen = engine.services().getOrCreate<engine::Screen>();
  EXPECT_EQ(screen.width, gl.width()) << "pointer rays and world labels keep working in window pixels";
  EXPECT_EQ(screen.height, gl.height());

  EXPECT_EQ(drawAndCount(1.0f, false).inBetween, 0) << "back at full size the pass draws straight into the window";
}

TEST_F(ScaledScenePassTest, EdgeSmoothingSoftensSlantedEdgesAndKeepsFlatAreas) {
  const Shades hard = drawAndCount(1.0f, false);
  const Shades smooth = drawAndCount(1.0f, true);
  EXPECT_GT(smooth.inBetween, gl.height() / 2) << "the four edges, a few hundred pixels long, are shaded in between";
  EXPECT_NEAR(smooth.pureRed, hard.pureRed, hard.pureRed / 10) << "inside the square nothing is washed out";
  const auto inside = gl.pixel(gl.width() / 2, gl.height() / 2);
  EXPECT_GT(inside.r, 245);
  EXPECT_LT(inside.g, 10);
  EXPECT_EQ(blurredGuiEdgePixels(), 0);

  const Shades smoothHalf = drawAndCount(0.5f, true);
  EXPECT_GT(smoothHalf.inBetween, smooth.inBetween) << "smoothed at half size, then scaled up";
  EXPECT_EQ(blurredGuiEdgePixels(), 0);
}

TEST_F(ScaledScenePassTest, SoftwareGlSmoothsEdgesAndFollowsFrameTimesUnlessAScaleIsSet) {
  ASSERT_TRUE(renderer->sceneRenderer().softwareDriver()) << "the tests draw on llvmpipe";
  EXPECT_TRUE(renderer->sceneRenderer().edgeSmoothing()) << "a software GL gets the smoothing pass";
  EXPECT_EQ(renderer->sceneRenderer().antiAliasingSamples(), 0);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 1.0f) << "frames start at the window's size";
  renderer->setRenderScale(0.75f);
  // Several frames run here to show that measured frame times do not move a scale that was set.
  frames(3);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.75f);
  renderer->setRenderScale(std::nullopt);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 1.0f) << "handed back to the frame times, which have said nothing yet";
}

}  // namespace
