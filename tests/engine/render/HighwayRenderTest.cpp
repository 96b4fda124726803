// The highway as a player sees it from behind the rickshaw, one frame per
// environment at 1280x720. With RICKSHAW_HIGHWAY_SHOTS set to a folder, the
// frames are written there as highway-<environment>.png for a developer to
// look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "content/gameplay/HighwayWorld.h"
#include "content/models/EnvironmentSky.h"
#include "content/models/RickshawModel.h"
#include "content/models/TrafficVehicles.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/store/ProgressStore.h"
#include "play/SkyBox.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

namespace keys = progress::keys;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const char* const kNames[4] = {"day", "night", "desert", "snow"};
constexpr int kOutlinePixelsPerChange = 10000;  // at most one pixel in this many may change when back faces are skipped

struct Mean {
  float r = 0.0f, g = 0.0f, b = 0.0f;
  float sum() const { return r + g + b; }
};

// The mean colour of a block of the frame, (x0, y0) its top-left corner.
Mean meanOf(const std::vector<std::uint8_t>& rgba, int x0, int y0, int w, int h) {
  Mean m;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4u;
      m.r += rgba[i];
      m.g += rgba[i + 1];
      m.b += rgba[i + 2];
    }
  const float n = static_cast<float>(w * h);
  return {m.r / n, m.g / n, m.b / n};
}

class HighwayRenderTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  void SetUp() override {
    if (!gl.open(kWidth, kHeight)) GTEST_SKIP() << "no OpenGL context could be made: " << gl.failure;
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
    engine.services().set(table);
  }

  // A few seconds into a run of `environment`, seen from a chase position.
  std::vector<std::uint8_t> frameOf(int environment) {
    engine.store().setInt(keys::kModeNo, progress::values::kModeEnvironment);
    engine.store().setInt(keys::kControlModeNo, progress::values::kControlManualThrottle);
    engine.store().setInt(keys::kLevelNumber, environment);
    engine.store().setInt(keys::kSelectedModeIndex, environment % 2);
    engine::SceneObject* rickshaw = nullptr;
    engine::Camera* camera = nullptr;
    startScene([&](engine::Scene& s) {
      auto& sun = s.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
      sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
      play::SkyBox& sky = content::models::addEnvironmentSky(s, sun);
      const auto layout = content::highwayLayoutFor(environment % 2);
      const auto world = content::buildHighwayWorld(s, layout, &sky);
      rickshaw = &vehicle::buildRickshaw(s, 0, {packages::lanesOf(layout)[1].centreX, 0.0f, 0.0f}, 0.0f);
      content::models::dressRickshaw(*rickshaw, 0);
      content::followPlayer(world, *rickshaw, environment);
      camera = &s.createObject("Main Camera").addComponent<engine::Camera>();
      camera->farClipPlane = 800.0f;
    });
    engine.input().setAxis("Vertical", 1.0f);
    runFor(4.0f);
    const engine::Vector3 at = rickshaw->transform().position();
    camera->transform().setPosition(at + engine::Vector3{0.0f, 3.2f, -7.5f});
    camera->transform().lookAt(at + engine::Vector3{0.0f, 1.2f, 10.0f});
    frames(1);
    gl.renderer->render(scene(), gl.width(), gl.height());
    if (const char* folder = std::getenv("RICKSHAW_HIGHWAY_SHOTS")) {
      const auto path = std::filesystem::path(folder) / ("highway-" + std::string(kNames[environment]) + ".png");
      EXPECT_TRUE(engine::SceneRenderer::captureScreenshot(path, gl.width(), gl.height(), log)) << path;
    }
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
};

// The land beside the road wears its environment: green fields by day and,
// darker, by night; sand in the desert; snow, bright and cool, in the snow.
TEST_F(HighwayRenderTest, EachEnvironmentLooksLikeItself) {
  Mean land[4];
  for (int e = 0; e < 4; ++e) {
    SCOPED_TRACE(kNames[e]);
    const auto rgba = frameOf(e);
    // Left of the road below the horizon: fields, sand or snow near by.
    land[e] = meanOf(rgba, 0, kHeight * 5 / 9, 160, 80);
  }
  EXPECT_GT(land[0].g, land[0].r) << "day fields are green";
  EXPECT_GT(land[0].g, land[0].b);
  EXPECT_LT(land[1].sum(), land[0].sum() * 0.7f) << "night is darker than day";
  EXPECT_GT(land[2].r, land[2].g) << "desert sand is warm";
  EXPECT_GT(land[2].g, land[2].b);
  EXPECT_GT(land[3].sum(), land[2].sum() * 0.95f) << "snow is the brightest";
  EXPECT_GE(land[3].b, land[3].r) << "snow is cool";
}

// Every traffic kind shows its paint: five vehicles side on in a row, each
// in a colour of its own that nothing else wears.
TEST_F(HighwayRenderTest, EveryTrafficVehicleShowsItsPaint) {
  const engine::Color paints[5] = {engine::Color::fromHex(0xFF0000), engine::Color::fromHex(0x00D000),
                                   engine::Color::fromHex(0x0000FF), engine::Color::fromHex(0xFF00FF),
                                   engine::Color::fromHex(0x00E0E0)};
  startScene([&](engine::Scene& s) {
    auto& sun = s.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
    sun.transform().setEulerAngles({40.0f, 60.0f, 0.0f});
    float z = -14.0f;
    const auto kinds = content::models::trafficKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const float length = content::models::trafficVehicleShape(kinds[k]).size.z;
      auto& v = content::models::buildTrafficVehicle(s, kinds[k], content::models::trafficKindName(kinds[k]), paints[k]);
      v.transform().setPosition({0.0f, 0.0f, z + length * 0.5f});
      z += length + 1.5f;
    }
    auto& cam = s.createObject("Camera").addComponent<engine::Camera>();
    cam.transform().setPosition({-24.0f, 4.0f, 3.0f});
    cam.transform().lookAt({0.0f, 1.2f, 3.0f});
  });
  frames(1);
  gl.renderer->render(scene(), gl.width(), gl.height());
  if (const char* folder = std::getenv("RICKSHAW_HIGHWAY_SHOTS")) {
    EXPECT_TRUE(engine::SceneRenderer::captureScreenshot(std::filesystem::path(folder) / "traffic.png", gl.width(),
                                                         gl.height(), log));
  }
  const auto rgba = engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  for (std::size_t k = 0; k < 5; ++k) {
    // A pixel of the paint at any brightness: the paint's channels order.
    const auto ch = [&](float v) { return v > 0.5f; };
    int painted = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const bool hasR = rgba[i] > 60, hasG = rgba[i + 1] > 60, hasB = rgba[i + 2] > 60;
      const bool lowR = rgba[i] < 40, lowG = rgba[i + 1] < 40, lowB = rgba[i + 2] < 40;
      const bool r = ch(paints[k].r), g = ch(paints[k].g), b = ch(paints[k].b);
      if ((r ? hasR : lowR) && (g ? hasG : lowG) && (b ? hasB : lowB)) ++painted;
    }
    EXPECT_GT(painted, 60) << content::models::trafficKindName(content::models::trafficKinds()[k]);
  }
}

}  // namespace

// Every mesh of the road, its dressing and its traffic is closed and wound
// the same way round: drawn without the faces turned away from the eye, each
// environment looks as it does with them.
TEST_F(HighwayRenderTest, SkippingBackFacesLeavesEveryEnvironmentAsItLooks) {
  for (int env = 0; env < 4; ++env) {
    SCOPED_TRACE(kNames[env]);
    gl.renderer->setCullBackFaces(true);
    const auto culled = frameOf(env);
    gl.renderer->setCullBackFaces(false);
    const auto whole = frameOf(env);
    ASSERT_EQ(culled.size(), whole.size());
    int differing = 0;
    for (std::size_t i = 0; i < culled.size(); i += 4)
      differing += culled[i] != whole[i] || culled[i + 1] != whole[i + 1] || culled[i + 2] != whole[i + 2];
    // Only lone pixels on outlines may change, where a face and the back face
    // behind its edge lie at the same depth and the one drawn first won; a
    // mesh wound the wrong way round would lose thousands.
    EXPECT_LE(differing, kWidth * kHeight / kOutlinePixelsPerChange);
  }
}
