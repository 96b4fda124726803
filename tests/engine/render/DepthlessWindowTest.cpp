/*
 * Draws one scene into a window with a depth buffer and into one without, and requires the two
 * pictures to match byte for byte. The comparison is repeated for each listed way from the 3D pass
 * to the window. Both draws of a case share the scene made in SetUp, but each opens its own GL
 * context, which lasts only until draw returns, so the pixels are copied out before that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::Color;
using engine::Vector3;

// How the 3D pass reaches the window.
struct PathCase {
  const char* name;
  float scale;
  bool smoothEdges;
  int samples;
};

// A window without a depth buffer of its own gets the same picture on every
// path as one with it: the near box hides the middle of the far one, though
// the far one is drawn after it.
class DepthlessWindowTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<PathCase> {
 protected:
  void SetUp() override {
    startScene([](engine::Scene& s) {
      auto& cam = s.createObject("Camera");
      cam.transform().setPosition({0.0f, 0.0f, -6.0f});
      auto& camera = cam.addComponent<engine::Camera>();
      camera.clear = engine::CameraClear::SolidColor;
      camera.backgroundColor = Color::black();
      // Sizes 1 and 4 put the boxes at z -0.5 to 0.5 and 1 to 5. They never touch, and the larger
      // one shows as a red frame around the green.
      addBox(s, {0.0f, 0.0f, 0.0f}, 1.0f, Color::green());
      addBox(s, {0.0f, 0.0f, 3.0f}, 4.0f, Color::red());
    });
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
  }
  static void addBox(engine::Scene& s, Vector3 at, float size, Color color) {
    engine::MeshBuilder b;
    b.box({}, {size, size, size});
    auto material = std::make_shared<engine::Material>(engine::Material::colored(color));
    material->unlit = true;
    auto& box = s.createObject("Box");
    box.transform().setPosition(at);
    box.addComponent<engine::MeshRenderer>(b.buildShared("box"), material);
  }
  // The whole picture; empty (and the reason in `failure`) when no GL.
  std::vector<std::uint8_t> draw(bool depthBuffer, std::string& failure) {
    render_testing::GlTestContext gl;
    if (!gl.open(320, 180, depthBuffer)) {
      failure = gl.failure;
      return {};
    }
    gl.renderer->setRenderScale(GetParam().scale);
    gl.renderer->setEdgeSmoothing(GetParam().smoothEdges);
    gl.renderer->setAntiAliasingSamples(GetParam().samples);
    gl.renderer->render(scene(), gl.width(), gl.height());
    centre = gl.pixel(gl.width() / 2, gl.height() / 2);
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
  render_testing::GlTestContext::Rgb centre{};
};

TEST_P(DepthlessWindowTest, DrawsTheSamePictureAsAWindowWithDepth) {
  std::string failure;
  const std::vector<std::uint8_t> withDepth = draw(true, failure);
  // Only the first draw may skip the test. Once a context could be made, an empty second picture
  // fails the size check below and prints its reason.
  if (withDepth.empty()) GTEST_SKIP() << "no OpenGL context could be made: " << failure;
  const std::vector<std::uint8_t> without = draw(false, failure);
  ASSERT_EQ(without.size(), withDepth.size()) << failure;
  // Each draw overwrites the centre, so this looks at the window without depth.
  EXPECT_GT(centre.g, 200) << "the near box stays in front";
  EXPECT_LT(centre.r, 50);
  int largest = 0;
  // The bytes are widened to int before subtracting, so a negative difference does not wrap round.
  for (std::size_t i = 0; i < without.size(); ++i) largest = std::max(largest, std::abs(without[i] - withDepth[i]));
  EXPECT_EQ(largest, 0);
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Paths, DepthlessWindowTest,
                         ::testing::Values(PathCase{"Straight", 1.0f, false, 0}, PathCase{"EdgesSmoothed", 1.0f, true, 0},
                                           PathCase{"ScaledDown", 0.5f, true, 0}, PathCase{"Multisampled", 1.0f, false, 4}),
                         [](const ::testing::TestParamInfo<PathCase>& path) { return std::string(path.param.name); });

}  // namespace
