#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { startScene([](engine::Scene&) {}); }
  ParticleSystem& add(const char* preset) {
    auto& obj = scene().createObject(preset);
    return obj.addComponent<ParticleSystem>(*ParticleSettings::preset(preset));
  }
};

TEST_F(ParticleSystemTest, BurstPresetPlaysOnceThenStopsAndEmpties) {
  auto& sparks = add("sparks");
  frames(1);
  EXPECT_FALSE(sparks.isPlaying()) << "sparks wait for a scrape";
  sparks.play();
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_EQ(sparks.particleCount(), 24u);
  runFor(0.3f);
  EXPECT_FALSE(sparks.isPlaying());
  runFor(1.0f);
  EXPECT_EQ(sparks.particleCount(), 0u);
  // Sparks fly along the object's forward axis and fall.
  sparks.play();
  runFor(0.1f);
  for (const auto& p : sparks.particles()) EXPECT_GT(p.position.z, 0.0f);
}

TEST_F(ParticleSystemTest, EmissionSwitchAndManualEmit) {
  auto& confetti = add("celebration");
  frames(1);
  EXPECT_TRUE(confetti.isPlaying()) << "celebration plays when it appears";
  confetti.setEmissionEnabled(false);
  confetti.clear();
  confetti.play();
  const auto afterBurst = confetti.particleCount();
  runFor(0.5f);
  EXPECT_LE(confetti.particleCount(), afterBurst) << "no new particles with emission off";
  EXPECT_TRUE(confetti.isPlaying());
  confetti.stop();
  confetti.emit(5);
  EXPECT_EQ(confetti.particleCount(), afterBurst + 5u);
  EXPECT_FALSE(confetti.isPlaying());
  confetti.emit(100000);
  EXPECT_EQ(confetti.particleCount(), static_cast<std::size_t>(confetti.settings().maxParticles));
}

TEST_F(ParticleSystemTest, PausedSystemFreezesAndUnknownPresetIsEmpty) {
  auto& ring = add("checkpoint");
  frames(1);
  ring.play();
  ring.pause();
  const auto first = ring.particles().front().position;
  runFor(0.5f);
  EXPECT_EQ(ring.particles().front().position, first);
  EXPECT_FALSE(ParticleSettings::preset("fireworks").has_value());
}

class CameraMathTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](engine::Scene&) {});
    engine.services().getOrCreate<engine::Screen>() = {800, 600};
  }
};

TEST_F(CameraMathTest, ScreenPointsFollowTheViewAndTheViewport) {
  auto& cam = scene().createObject("Cam").addComponent<engine::Camera>();
  cam.transform().setPosition({0, 1, 0});
  cam.transform().setEulerAngles({0, 90, 0});  // looking along +x
  const auto centre = cam.worldToScreenPoint({10, 1, 0});
  EXPECT_NEAR(centre.x, 400.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 300.0f, 1e-2f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // A point up and to the right of the view: right of centre and higher on screen (smaller y).
  const auto upRight = cam.worldToScreenPoint({10, 3, -2});
  EXPECT_GT(upRight.x, 400.0f);
  EXPECT_LT(upRight.y, 300.0f);
  EXPECT_LT(cam.worldToScreenPoint({-10, 1, 0}).z, 0.0f) << "behind the camera";

  // At 60 degrees vertical field of view a point at 30 degrees up sits on the top edge.
  const float up = 10.0f * std::tan(30.0f * engine::kDeg2Rad);
  EXPECT_NEAR(cam.worldToScreenPoint({10, 1 + up, 0}).y, 0.0f, 0.05f);

  cam.rect = {0.5f, 0.5f, 0.5f, 0.5f};  // bottom-right quarter
  const auto inQuarter = cam.worldToScreenPoint({10, 1, 0});
  EXPECT_NEAR(inQuarter.x, 600.0f, 1e-2f);
  EXPECT_NEAR(inQuarter.y, 450.0f, 1e-2f);
  const auto ray = cam.screenPointToRay({600.0f, 450.0f});
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f);
  const auto world = cam.screenToWorldPoint({600.0f, 450.0f, 5.0f});
  EXPECT_NEAR(world.x, 5.0f, 1e-3f);
  EXPECT_NEAR(world.y, 1.0f, 1e-3f);
}

TEST(ProceduralTextureTest, EveryNamedTextureTilesAndAsphaltHasLaneMarks) {
  for (const auto& name : engine::ProceduralTexture::names()) {
    const auto img = engine::ProceduralTexture::make(name, 64);
    ASSERT_EQ(img.width, 64) << name;
    ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u) << name;
    EXPECT_EQ(img.pixel(-1, 0), img.pixel(63, 0)) << name;
  }
  EXPECT_EQ(engine::ProceduralTexture::make("chrome").width, 0);
  const auto road = engine::ProceduralTexture::make("asphalt", 256);
  const auto brightness = [&](int x, int y) {
    const auto p = road.pixel(x, y);
    return static_cast<int>((p >> 24) & 0xFF) + static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF);
  };
  EXPECT_GT(brightness(14, 10), 600) << "white edge line";
  EXPECT_LT(brightness(64, 10), 300) << "dark asphalt";
  EXPECT_GT(brightness(128, 10), 600) << "centre dash";
  EXPECT_LT(brightness(128, 100), 300) << "gap between dashes";
}

}  // namespace
