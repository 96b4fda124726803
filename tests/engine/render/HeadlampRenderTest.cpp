// Pixels read back from a night frame: the dressed rickshaw's headlamp beam
// leaves a pool of light on the road ahead, where a chase camera looks.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "content/models/RickshawModel.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A sixth of the way down the picture the camera sees the road about 8 m
// ahead of the nose, where a weak beam has faded to almost nothing.
constexpr int kAheadRowShare = 6;
class HeadlampRenderTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  engine::SceneObject* beam = nullptr;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([this](engine::Scene& s) {
      engine::MeshBuilder road;
      road.setColor(engine::Color::fromHex(0x606060));
      road.planeGrid(60.0f, 60.0f, 30, 30);
      s.createObject("Road").addComponent<engine::MeshRenderer>(road.buildShared("road"),
                                                                std::make_shared<engine::Material>());
      engine::SceneObject& rickshaw = content::models::buildRickshawModel(s, "Rickshaw", {});
      beam = &rickshaw.transform().findDeep("MainLight")->sceneObject();
      // Looking down on the road a few metres ahead of the nose, from over the roof.
      auto& cam = s.createObject("Camera");
      cam.transform().setPositionAndRotation({0.0f, 6.0f, -2.0f}, Quaternion::euler(50.0f, 0.0f, 0.0f));
      cam.addComponent<engine::Camera>();
    });
    // A moonless night: almost no light but the beam's.
    auto& settings = engine.services().getOrCreate<engine::RenderSettings>();
    settings.showSky(std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("night")));
    settings.ambientSkyColor = engine::Color::fromHex(0x101418);
    settings.fog = false;
  }
  int brightnessAhead() {
    gl.renderer->render(scene(), gl.width(), gl.height());
    const auto px = gl.pixel(gl.width() / 2, gl.height() / kAheadRowShare);
    return px.r + px.g + px.b;
  }
};

TEST_F(HeadlampRenderTest, TheBeamLightsAPoolOnTheRoadAhead) {
  beam->setActive(false);
  const int dark = brightnessAhead();
  beam->setActive(true);
  const int lit = brightnessAhead();
  EXPECT_GT(lit, dark + 120) << "dark " << dark << ", lit " << lit;
}

}  // namespace
