#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/gameplay/TownLife.h"
#include "engine/scene/SceneObject.h"
#include "modes/FlyingAi.h"
#include "packages/racingkit/GameProperties.h"
#include "vehicle/VehicleTestScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A tempo on a loop up and down a straight street (east along z = 0, back
// west along z = -7), and the player's rickshaw waiting in a side turning
// north of the street, nose toward it, on real physics.
class TownTrafficScenario : public vehicle_testing::VehicleFixture {
 protected:
  SceneObject* tempo = nullptr;
  modes::FlyingAi* loop = nullptr;
  SceneObject* rickshaw = nullptr;

  void SetUp() override {
    VehicleFixture::SetUp();
    engine.services().set(std::make_shared<packages::GameProperties>());
    content::TownLifePlan plan;
    plan.traffic.push_back({.name = "Tempo", .kind = "Tempo", .paint = engine::Color::yellow(), .speed = 2.0f,
                            .corners = {{0, 0, 0}, {200, 0, 0}, {200, 0, -7}, {0, 0, -7}}});
    startScene([&](engine::Scene& s) {
      flatGround(s);
      SceneObject& town = s.createObject("Town");
      content::buildTownLife(s, town, content::TownLayout{}, plan);
      rickshaw = &vehicle::buildRickshaw(s, 0, {120.0f, 0.0f, 14.0f}, 180.0f);
      rickshaw->setTag("Player");
    });
    frames(1, kFrameSeconds);
    for (modes::FlyingAi* driver : scene().findObjectsOfType<modes::FlyingAi>())
      if (driver->sceneObject().name() == "Tempo") loop = driver;
    ASSERT_NE(loop, nullptr);
    tempo = &loop->sceneObject();
  }
  float tempoX() const { return tempo->transform().position().x; }
  float rickshawZ() const { return rickshaw->transform().position().z; }
  // Holds the pedal until the rickshaw's nose is past `z` going the given way, within a limit.
  void driveUntil(float vertical, bool (*reached)(float z)) {
    holdGas(vertical);
    for (int i = 0; i < 60 * 20 && !reached(rickshawZ()); ++i) frames(1, kFrameSeconds);
    holdGas(0.0f);
  }
};

TEST_F(TownTrafficScenario, TheTempoHaltsWhileTheRickshawStandsInItsStopZoneAndDrivesOnWhenItBacksOut) {
  runFor(1.0f, kFrameSeconds);
  const float rolling = tempoX();
  ASSERT_GT(rolling, 100.0f) << "the tempo drives its loop from halfway along the first side";

  driveUntil(0.6f, [](float z) { return z < 1.0f; });  // nose out into the street, ahead of the tempo
  ASSERT_LT(rickshawZ(), 1.0f);
  holdGas(-1.0f);  // brake to a stand
  runFor(1.0f, kFrameSeconds);
  holdGas(0.0f);
  runFor(2.0f, kFrameSeconds);
  EXPECT_FALSE(loop->enabled()) << "the tempo halts for the rickshaw in front of it";
  const float halted = tempoX();
  runFor(3.0f, kFrameSeconds);
  EXPECT_EQ(tempoX(), halted) << "and stays halted while the rickshaw stands there";
  EXPECT_LT(halted, rickshaw->transform().position().x - 2.0f) << "short of the rickshaw, not into it";

  driveUntil(-1.0f, [](float z) { return z > 9.0f; });  // back out of the street
  runFor(1.0f, kFrameSeconds);
  EXPECT_TRUE(loop->enabled());
  EXPECT_GT(tempoX(), halted + 1.0f) << "the tempo drives on once the street ahead is clear";
}

}  // namespace
