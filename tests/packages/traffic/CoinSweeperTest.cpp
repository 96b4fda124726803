/*
 * Drives a car with a sweeper through a scene of trigger spheres and checks which of them are gone
 * afterwards. Tag and position are what tell the spheres apart.
 */
#include "packages/traffic/CoinSweeper.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Vector3;

class CoinSweeperTest : public testing_support::EngineFixture {};

// A traffic vehicle driving down its lane takes the coins it drives through
// and leaves other triggers and the coins beside its lane alone.
TEST_F(CoinSweeperTest, TakesOnlyTheCoinsItDrivesThrough) {
  // These references turn false once their object is destroyed, which is how the end of the test
  // tells a taken coin from one left alone.
  engine::Ref<engine::SceneObject> inLane, besideLane, zone;
  engine::Ref<engine::RigidBody> body;
  packages::CoinSweeper* sweeper = nullptr;
  startScene([&](engine::Scene& s) {
    auto trigger = [&s](const char* name, const char* tag, Vector3 at) -> engine::SceneObject& {
      engine::SceneObject& o = s.createObject(name);
      o.setTag(tag);
      o.transform().setPosition(at);
      o.addComponent<engine::SphereCollider>(Vector3::zero(), 0.6f).setIsTrigger(true);
      return o;
    };
    inLane = trigger("Coin", "coins", {0.0f, 0.9f, 20.0f});
    // The sphere reaches in to x = 2.8 and the car's side is at 0.9, so they never touch.
    besideLane = trigger("Coin Beside", "coins", {3.4f, 0.9f, 20.0f});
    zone = trigger("Zone", "entry", {0.0f, 0.9f, 30.0f});
    engine::SceneObject& car = s.createObject("Car");
    body = &car.addComponent<engine::RigidBody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    car.addComponent<engine::BoxCollider>(Vector3{0.0f, 0.7f, 0.0f}, Vector3{1.8f, 1.4f, 4.3f});
    sweeper = &car.addComponent<packages::CoinSweeper>();
  });
  // Half a metre a frame takes the car to z = 50, past both the coins and the zone. The step is
  // much shorter than the 4.3 m car, so it cannot jump over a trigger.
  for (int i = 1; i <= 100; ++i) {
    body->movePosition({0.0f, 0.0f, 0.5f * static_cast<float>(i)});
    frames(1);
  }
  EXPECT_FALSE(inLane);
  EXPECT_TRUE(besideLane);
  EXPECT_TRUE(zone);
  EXPECT_EQ(sweeper->coinsSwept(), 1);
}

}  // namespace
