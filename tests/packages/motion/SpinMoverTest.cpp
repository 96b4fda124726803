/*
 * Runs objects at set rates in a small scene and compares where they end up and which way they
 * face. The table cases check that movement and turning follow the object's own axes. The step
 * tests use a plain 1 m/s drive to show when the movement is applied: in physics steps for an
 * object with a body, every frame for one without. Rates are set while the scene is being built,
 * before the first frame runs.
 */
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "VectorAsserts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "packages/motion/SpinMover.h"

namespace {

using engine::Vector3;
using packages::SpinMover;

struct SpinCase {
  std::string name;
  Vector3 metresPerSecond;
  Vector3 degreesPerSecond;
  float startYaw;  // degrees
  Vector3 position;  // after 2 s
  Vector3 forward;   // after 2 s
};

class SpinMoverTest : public testing_support::EngineFixture, public testing::WithParamInterface<SpinCase> {};

// Frames of a quarter second add up exactly, so the poses can be compared closely.
constexpr float kFrameSeconds = 0.25f;

TEST_P(SpinMoverTest, MovesAndTurnsByItsRatesInItsOwnAxes) {
  const SpinCase& c = GetParam();
  engine::SceneObject* object = nullptr;
  startScene([&](engine::Scene& s) {
    object = &s.createObject("Prop");
    object->transform().setEulerAngles({0.0f, c.startYaw, 0.0f});
    auto& spin = object->addComponent<SpinMover>();
    spin.metresPerSecond = c.metresPerSecond;
    spin.degreesPerSecond = c.degreesPerSecond;
  });
  runFor(2.0f, kFrameSeconds);
  EXPECT_TRUE(testing_support::near(object->transform().position(), c.position));
  EXPECT_TRUE(testing_support::near(object->transform().forward(), c.forward));
}

// Worked over 2 s: a yaw of 90 points forward along +x, so 3 m/s gives x = 6. Turning 45 degrees a
// second makes 90 and swings +z to +x, and rolling 90 a second makes 180 and ends at -z.
const SpinCase kSpinCases[] = {
    {"StandsStillWithNoRates", {}, {}, 0.0f, {0, 0, 0}, {0, 0, 1}},
    {"DrivesAlongItsOwnForward", {0, 0, 3}, {}, 90.0f, {6, 0, 0}, {1, 0, 0}},
    {"TurnsAboutItsOwnUp", {}, {0, 45, 0}, 0.0f, {0, 0, 0}, {1, 0, 0}},
    {"RollsLikeAWheelAboutItsAxle", {}, {90, 0, 0}, 0.0f, {0, 0, 0}, {0, 0, -1}},
};

INSTANTIATE_TEST_SUITE_P(Rates, SpinMoverTest, testing::ValuesIn(kSpinCases),
                         [](const testing::TestParamInfo<SpinCase>& tested) { return tested.param.name; });

class SpinMoverStepTest : public testing_support::EngineFixture {
 protected:
  SpinMover* spin = nullptr;
  engine::SceneObject* object = nullptr;

  void build(bool withBody) {
    startScene([&](engine::Scene& s) {
      object = &s.createObject("Boat");
      if (withBody) {
        // Kinematic, so gravity and collisions do not move the body and its motion comes from the
        // mover alone.
        object->addComponent<engine::RigidBody>().setIsKinematic(true);
        object->addComponent<engine::BoxCollider>(Vector3::zero(), Vector3::one());
      }
      spin = &object->addComponent<SpinMover>();
      spin->metresPerSecond = {0, 0, 1};
    });
  }
};

TEST_F(SpinMoverStepTest, ABodyMovesInWholePhysicsStepsAndALookOnlyPropEveryFrame) {
  const float fixed = engine.time().fixedDeltaTime();
  for (bool withBody : {false, true}) {
    build(withBody);
    frames(1, fixed * 0.5f);  // too short a frame for a physics step
    const float moved = object->transform().position().z;
    if (withBody) {
      EXPECT_EQ(moved, 0.0f) << "a body waits for the physics step";
    } else {
      EXPECT_NEAR(moved, fixed * 0.5f, 1e-6f) << "a look-only prop moves with the frame";
    }
    frames(1, fixed * 0.5f);  // the two halves make one step
    EXPECT_NEAR(object->transform().position().z, fixed, 1e-5f) << (withBody ? "body" : "prop");
    // Clears the scene before the next round; object and spin are stale from here until build sets
    // them again.
    engine.scenes().unloadAll();
  }
}

TEST_F(SpinMoverStepTest, SwitchedOffItHoldsWhereItIsAndGoesOnWhenSwitchedBackOn) {
  build(false);
  runFor(1.0f, kFrameSeconds);
  spin->setEnabled(false);
  runFor(1.0f, kFrameSeconds);
  // One second on and one off at 1 m/s leaves z at 1. The time spent switched off is not made up
  // later, so the last second ends at 2.
  EXPECT_NEAR(object->transform().position().z, 1.0f, 1e-5f);
  spin->setEnabled(true);
  runFor(1.0f, kFrameSeconds);
  EXPECT_NEAR(object->transform().position().z, 2.0f, 1e-5f);
}

}  // namespace
