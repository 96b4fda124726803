/*
 * Lets a computer driver steer a complete rickshaw through the physics and judges the drive by
 * position, speed and recovery counts. Each test gives start() a route and, where needed, an
 * obstacle or zone, then advances in fixed frames of a sixtieth of a second. The limits are
 * tolerances and not exact values, because the result comes from the simulation.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/RickshawAiControls.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/ai/Kestro_AIBrakeZone.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

using engine::Vector3;

// A real rickshaw on flat ground with a computer driver, run by the real physics.
class ComputerDriverScenario : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* car = nullptr;
  packages::AiDriver* driver = nullptr;
  packages::AiRoute* route = nullptr;

  void SetUp() override {
    // The tuning table has to be registered before start() builds the rickshaw, and a failed load
    // ends the set-up at once.
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
    engine.services().set(table);
    engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);
  }

  // Builds ground, route and rickshaw in that order, with the rickshaw on the first route point,
  // so points must not be empty. The extra callback runs last but still before the first frame, so
  // zones and walls are there from the start.
  void start(std::vector<Vector3> points, float yaw, std::function<void(engine::Scene&)> extra = nullptr) {
    startScene([&](engine::Scene& s) {
      auto& ground = s.createObject("Ground");
      // The ground box is 1 high and centred at -0.5, which puts its top at height 0, where the
      // routes lie.
      ground.transform().setPosition({0.0f, -0.5f, 0.0f});
      ground.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{600.0f, 1.0f, 600.0f});
      auto& routeObject = s.createObject("Route");
      route = &routeObject.addComponent<packages::AiRoute>();
      route->setPoints(points);
      car = &vehicle::buildRickshaw(s, 0, points.front(), yaw);
      car->addComponent<modes::RickshawAiControls>();
      driver = &car->addComponent<packages::AiDriver>();
      driver->setRoute(route);
      if (extra) extra(s);
    });
    frames(1, 1.0f / 60.0f);
  }
  // Seconds of play until the rickshaw is within reach of the end, or the limit.
  float driveToEnd(float limit) {
    const Vector3 end = route->path().points().back();
    float t = 0.0f;
    while (t < limit) {
      frames(6, 1.0f / 60.0f);
      t += 0.1f;
      if (Vector3::distance(car->transform().position(), end) < 6.0f) break;
    }
    return t;
  }
};

// Kept to a few hundred metres: the wheels' rays lose a ground box some
// kilometres wide.

TEST_F(ComputerDriverScenario, FollowsARouteRoundABendToItsEndKeepingToTheLine) {
  start({{0, 0, 0}, {0, 0, 150}, {100, 0, 150}}, 0.0f);
  float worst = 0.0f;
  float t = 0.0f;
  const Vector3 end = route->path().points().back();
  // Six frames make a tenth of a second, so the offset from the line is sampled ten times per
  // second of play. The loop ends within 6 of the last point or after 40 seconds, which is why t
  // below 40 means the end was reached.
  while (t < 40.0f && Vector3::distance(car->transform().position(), end) >= 6.0f) {
    frames(6, 1.0f / 60.0f);
    t += 0.1f;
    const packages::RouteProjection here = route->path().project(car->transform().position());
    worst = std::fmax(worst, std::fabs(here.lateralOffset));
  }
  EXPECT_LT(t, 40.0f) << "did not reach the end of the route";
  EXPECT_LT(worst, 4.0f) << "ran wide of the line";
  EXPECT_EQ(driver->resets(), 0);
  EXPECT_EQ(driver->brain().recoveries(), 0) << "never stuck on an open road";
}

TEST_F(ComputerDriverScenario, HoldsABrakeZonesSpeedInsideItAndSpeedsUpAfter) {
  // A 60 m zone from 90 m to 150 m along a straight.
  start({{0, 0, 0}, {0, 0, 300}}, 0.0f, [](engine::Scene& s) {
    auto& zone = s.createObject("Brake Zone");
    // The box is 3 high and centred at 1.5, so it stands on the ground, and its length of 60
    // around z 120 gives the stretch from 90 to 150.
    zone.transform().setPosition({0.0f, 1.5f, 120.0f});
    zone.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{20.0f, 3.0f, 60.0f}).setIsTrigger(true);
    zone.addComponent<packages::Kestro_AIBrakeZone>().targetSpeed = 20.0f;
  });
  auto* controller = car->getComponent<vehicle::Kestro_CarControllerV3>();
  float before = 0.0f, insideLate = 0.0f, after = 0.0f;
  // 600 rounds of three frames allow at most 30 seconds. The top speed is kept separately for the
  // approach, the second half of the zone and the road well past it; the gaps between leave room
  // to brake and speed up.
  for (int i = 0; i < 600; ++i) {
    frames(3, 1.0f / 60.0f);
    const float z = car->transform().position().z;
    const float speed = controller->speed;
    if (z > 70.0f && z < 90.0f) before = std::fmax(before, speed);
    // Past the braking in: the limit holds.
    if (z > 120.0f && z < 150.0f) insideLate = std::fmax(insideLate, speed);
    if (z > 200.0f) after = std::fmax(after, speed);
    if (z > 260.0f) break;
  }
  EXPECT_GT(before, 30.0f) << "drove up to the zone at speed";
  EXPECT_GT(insideLate, 5.0f) << "kept going inside the zone";
  // The limit of 20 gets a margin of 4, so a peak of up to 24 passes.
  EXPECT_LE(insideLate, 20.0f + 4.0f) << "held the zone's speed";
  EXPECT_GT(after, 30.0f) << "dropped the limit on leaving";
}

TEST_F(ComputerDriverScenario, AWallAcrossTheRoadIsBackedOutOfWithoutEndlessResets) {
  start({{0, 0, 0}, {0, 0, 200}}, 0.0f, [](engine::Scene& s) {
    auto& wall = s.createObject("Wall");
    // The wall stands on the ground across z 40 and reaches 30 to each side, well short of the
    // route's end at 200, so the driver meets it head-on.
    wall.transform().setPosition({0.0f, 2.0f, 40.0f});
    wall.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{60.0f, 4.0f, 1.0f});
  });
  // 3600 frames are a full minute, long enough for a driver that kept resetting to exceed the
  // single reset allowed below.
  frames(60 * 60, 1.0f / 60.0f);
  EXPECT_GT(driver->brain().recoveries(), 0) << "tried to get out";
  EXPECT_LE(driver->resets(), 1) << "put back on the road over and over";
  EXPECT_LT(car->transform().position().z, 40.0f) << "never through the wall";
}

}  // namespace
