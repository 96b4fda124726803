/*
 * Checks the play controller's rules one at a time: fuel and heat sums, lane keeping, braking
 * forces, control switches, and the events it sends. The fuel and heat sums are checked by calling
 * the method directly, one call standing for one fixed step of 0.02 s; elsewhere the engine steps
 * the car. The collision and destruction events are static, so a listener would outlive its scene,
 * and the tests that subscribe give their token back before they end.
 */
#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "engine/physics/Collision.h"

namespace {

using vehicle::Kestro_CarControllerV3;

class PlayController : public vehicle_testing::VehicleFixture {};

TEST_F(PlayController, FuelBurnsByEngineSpeed) {
  // No frame runs in this test, so engineRPM stays at 3000 and each call burns the same amount.
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; });
  car.fuelTank = 0.8f;
  car.fuelTankCapacity = 1.0f;
  car.engineRPM = 3000.0f;
  for (int i = 0; i < 50; ++i) car.Fuel();  // one second of steps
  // 0.03 of fuel a second at 3000 rpm, or 0.0006 a step.
  EXPECT_NEAR(car.fuelTank, 0.77f, 1e-4f);
  // After 23 s in all, 0.8 - 23 x 0.03 leaves 0.11, just above the warning level; two more seconds
  // bring it to 0.05.
  for (int i = 0; i < 50 * 22; ++i) car.Fuel();
  EXPECT_GT(car.fuelTank, 0.1f);  // the warning level comes at about 23 s
  for (int i = 0; i < 50 * 2; ++i) car.Fuel();
  EXPECT_LT(car.fuelTank, 0.1f);
  // Ten seconds would burn 0.3 with only 0.05 left, so the tank has to stop at exactly 0 and not
  // go negative.
  for (int i = 0; i < 50 * 10; ++i) car.Fuel();
  EXPECT_EQ(car.fuelTank, 0.0f);
}

TEST_F(PlayController, FuelModelRunsOnlyWhenSwitchedOn) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  holdGas(1.0f);
  runFor(2.0f);
  EXPECT_FLOAT_EQ(car.fuelTank, 62.0f);
  // The switch is read while the car runs, so it takes effect without building a new car.
  car.useFuelConsumption = true;
  runFor(1.0f);
  EXPECT_LT(car.fuelTank, 62.0f);
}

TEST_F(PlayController, EngineHeatWarmsWithSpeedAndStaysInItsRange) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; });
  car.engineRPM = 0.0f;
  car.EngineHeat();
  EXPECT_FLOAT_EQ(car.engineHeat, 15.0f);  // never below the floor
  car.engineRPM = 10000.0f;
  // A second at this speed adds 1.0 of heat and takes 0.1 away, which is 0.02 and 0.002 a step,
  // giving 15.9.
  for (int i = 0; i < 50; ++i) car.EngineHeat();
  EXPECT_NEAR(car.engineHeat, 15.0f + 1.0f - 0.1f, 1e-3f);
  // Only 0.01 below the ceiling, so one step at this rpm would overshoot and must be cut to 120.
  car.engineHeat = 119.99f;
  car.engineRPM = 1.0e6f;
  car.EngineHeat();
  EXPECT_FLOAT_EQ(car.engineHeat, 120.0f);
  // Above the water threshold the cooling term joins in.
  car.engineHeat = 70.0f;
  car.engineRPM = 0.0f;
  car.EngineHeat();
  // The 0.002 is the same basic cooling as below the threshold; the 0.02 is the extra term.
  EXPECT_NEAR(car.engineHeat, 70.0f - 0.02f - 0.002f, 1e-4f);
}

TEST_F(PlayController, HighwayLaneKeepingStopsSteeringFurtherOut) {
  setMode(progress::values::kModeEnvironment);
  struct Case {
    float x;
    float steer;
    float expected;
  };
  // Steering away from the middle is cut to 0 at 6 m on either side, while steering back passes
  // unchanged. At 4 m even outward steering passes, so the limit lies between the two.
  const Case cases[] = {{6.0f, 1.0f, 0.0f}, {6.0f, -1.0f, -1.0f}, {-6.0f, -1.0f, 0.0f},
                        {-6.0f, 1.0f, 1.0f}, {4.0f, 1.0f, 1.0f},   {-4.0f, -1.0f, -1.0f}};
  for (const Case& c : cases) {
    Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
    car.transform().setPosition({c.x, 0.0f, 0.0f});
    holdSteer(c.steer);
    frames(2);
    EXPECT_FLOAT_EQ(car.steerInput, c.expected) << "x " << c.x << " steer " << c.steer;
    engine.scenes().unloadAll();
  }
}

TEST_F(PlayController, LaneKeepingIsOnlyForTheHighway) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  // Far beyond the 6 m at which the highway mode already blocks outward steering.
  car.transform().setPosition({20.0f, 0.0f, 0.0f});
  holdSteer(1.0f);
  frames(2);
  EXPECT_FLOAT_EQ(car.steerInput, 1.0f);
}

// Free-flying body with no wheels and no gravity: only the controller's own
// forces change its velocity.
TEST_F(PlayController, FullBrakeRollingForwardAddsAStoppingForceProportionalToVelocity) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>({}, false);
  // With both helpers off, the braking force is the one contribution left to measure.
  car.steeringHelper = car.tractionHelper = false;
  auto& body = *car.rigid;
  body.setAngularDrag(0.0f);
  holdGas(-1.0f);
  // Lets the controller take in the brake before the body gets its speed, so the measured step
  // starts with the pedal fully down.
  frames(1);
  body.setVelocity({0.0f, 0.0f, 10.0f});
  // The step takes away 1500 x 0.02 / 500 = 6 % of the speed, so 10 becomes 9.4.
  frames(1);
  // One 0.02 s step of -1500 x v on 500 kg.
  EXPECT_NEAR(body.velocity().z, 10.0f * (1.0f - 1500.0f * 0.02f / 500.0f), 0.01f);
  holdGas(0.0f);
  // The release is taken in during this frame; the baseline is read only afterwards, so no
  // leftover braking counts as a change.
  frames(1);
  const float before = body.velocity().z;
  frames(1);
  EXPECT_NEAR(body.velocity().z, before, 1e-4f);
}

TEST_F(PlayController, HighwayBrakingHelperPushesAlongTheHeadingInstead) {
  setMode(progress::values::kModeEnvironment);
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>({}, false);
  car.steeringHelper = car.tractionHelper = false;
  auto& body = *car.rigid;
  body.setAngularDrag(0.0f);
  holdGas(-1.0f);
  frames(1);
  body.setVelocity({0.0f, 0.0f, 10.0f});  // 36 km/h, above the helper's 25
  // Expected is 9.84. The stopping force of the test above would leave 9.4, far outside the
  // tolerance.
  frames(1);
  // 1 x 4 x 2 m/s² for one step, and no stopping force in this mode.
  EXPECT_NEAR(body.velocity().z, 10.0f - 8.0f * 0.02f, 0.01f);

  // Pointing across the highway, the push still runs along the road (world -z).
  body.setRotation(engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
  // After the quarter turn the car faces world x, so this is still straight ahead for it. An
  // unchanged x and a z of -0.16 show that the push ignores the car's heading.
  body.setVelocity({10.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_NEAR(body.velocity().x, 10.0f, 0.01f);
  EXPECT_NEAR(body.velocity().z, -8.0f * 0.02f, 0.01f);
}

TEST_F(PlayController, ControlSwitchAndEngineSwitch) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  holdGas(1.0f);
  frames(2);
  EXPECT_FLOAT_EQ(car.gasInput, 1.0f);
  // The gas axis is still held at 1, so the zero gasInput after the next frame comes from the
  // switch and not from the pedal.
  car.SetCanControl(false);
  frames(1);
  EXPECT_EQ(car.gasInput, 0.0f);
  EXPECT_EQ(car.handbrakeInput, 1.0f);  // held still while out of the player's hands
  // Works at once: both values are read without a frame in between.
  car.SetEngine(false);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_EQ(car.fuelInput, 0.0f);
  // Driven by another component: no keys, and no forced idle inputs.
  car.externalController = true;
  // Without externalController the next step would set this back to 0, as the check after
  // SetCanControl shows.
  car.gasInput = 0.3f;
  frames(1);
  EXPECT_FLOAT_EQ(car.gasInput, 0.3f);
}

TEST_F(PlayController, AidFlagsShowAnyWheelThatSteppedInThisStep) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  frames(1);
  // The wheels report one by one after the controller's step.
  car.reportWheelAids(true, false);
  // A later false must not wipe out an earlier true: the flags gather the reports of one step and
  // do not just keep the last one.
  car.reportWheelAids(false, true);
  car.reportWheelAids(false, false);
  EXPECT_TRUE(car.ABSAct);
  EXPECT_TRUE(car.TCSAct);
  frames(1);  // a step with no wheel reporting clears them
  EXPECT_FALSE(car.ABSAct);
  EXPECT_FALSE(car.TCSAct);
}

TEST_F(PlayController, OnlyRealHitsOnThePlayersOwnRickshawAreAnnounced) {
  struct Case {
    const char* what;
    const char* tag;
    bool computerDriven;
    float speed;  // m/s into the wall
    int heard;
  };
  const Case cases[] = {
      {"player hits the wall", "Player", false, 8.0f, 1},
      {"player only touches it", "Player", false, 2.0f, 0},
      {"an opponent hits it", "Ai", false, 8.0f, 0},
      {"the player's rickshaw under a computer driver", "Player", true, 8.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int heard = 0;
    // The event is shared by all cars and the listener refers to this round's counter, so it must
    // be unsubscribed before the counter goes out of scope.
    const int token = Kestro_CarControllerV3::OnKestroPlayerCollision.subscribe(
        [&heard](Kestro_CarControllerV3&, const engine::Collision& hit) {
          EXPECT_GE(hit.contactCount(), 1);
          ++heard;
        });
    engine::Ref<Kestro_CarControllerV3> car;
    startScene([&](engine::Scene& s) {
      s.createObject("Wall").addComponent<engine::BoxCollider>(engine::Vector3{0.0f, 0.0f, 3.0f},
                                                                engine::Vector3{4.0f, 4.0f, 1.0f});
      engine::SceneObject& o = s.createObject("Car");
      o.setTag(c.tag);
      auto& body = o.addComponent<engine::RigidBody>();
      body.setMass(500.0f);
      body.setUseGravity(false);
      body.setVelocity({0.0f, 0.0f, c.speed});
      o.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{1.0f, 1.0f, 2.0f});
      car = o.addComponent<Kestro_CarControllerV3>();
      car->externalController = c.computerDriven;
      car->useDamage = false;
    });
    // Even at 2 m/s the car reaches the wall in this time, so the slow case is silent because the
    // hit is too soft and not because it missed.
    runFor(1.0f);
    EXPECT_EQ(heard, c.heard);
    Kestro_CarControllerV3::OnKestroPlayerCollision.unsubscribe(token);
  }
}

TEST_F(PlayController, CopiedRickshawDrivesItsOwnWheelsAndBody) {
  engine::Ref<Kestro_CarControllerV3> copy;
  engine::SceneObject* original = nullptr;
  startScene([&](engine::Scene& s) {
    flatGround(s);
    original = &vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    copy = s.instantiate(*original, {6.0f, 0.0f, 0.0f}, engine::Quaternion::identity())
               .getComponent<Kestro_CarControllerV3>();
  });
  frames(1);
  ASSERT_TRUE(copy);
  const engine::Transform& root = copy->transform();
  // Climbs from an object through its parents until it meets the copy's root. Running out of
  // parents means the reference leads elsewhere, for example into the original.
  auto inCopy = [&root](const engine::SceneObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
      if (t == &root) return true;
    return false;
  };
  // A slot is a pointer to a reference the controller holds, hence the double step through *w. A
  // reference left on the original would make the copy drive another rickshaw's wheels.
  for (const auto* w : copy->wheelColliderSlots()) {
    ASSERT_TRUE(*w);
    EXPECT_TRUE(inCopy((*w)->sceneObject()));
  }
  for (const auto* m : copy->wheelModelSlots()) EXPECT_TRUE(*m && inCopy(**m));
  for (const auto& w : copy->allWheelColliders) EXPECT_TRUE(w && inCopy(w->sceneObject()));
  ASSERT_TRUE(copy->rigid && copy->COM && copy->chassis);
  // Stricter than the checks for the other parts: the body has to sit on the copy's root object
  // itself, not just somewhere below it.
  EXPECT_EQ(&copy->rigid->sceneObject(), &copy->sceneObject());
  EXPECT_TRUE(inCopy(*copy->COM));
  EXPECT_TRUE(inCopy(*copy->chassis));
  EXPECT_NE(&copy->sceneObject(), original);
}

TEST_F(PlayController, DestroyedVehicleIsAnnouncedToListeners) {
  int heard = 0;
  const int token = Kestro_CarControllerV3::OnKestroPlayerDestroyed.subscribe([&heard](auto&) { ++heard; });
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  scene().destroy(car.sceneObject());
  frames(1);
  EXPECT_EQ(heard, 1);
  Kestro_CarControllerV3::OnKestroPlayerDestroyed.unsubscribe(token);
  // The event is static, so a count of zero also shows that no earlier test in the same process
  // left a listener behind.
  EXPECT_EQ(Kestro_CarControllerV3::OnKestroPlayerDestroyed.listenerCount(), 0u);
}

}  // namespace
