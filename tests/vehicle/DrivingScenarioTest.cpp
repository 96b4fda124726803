/*
 * Drives rickshaws through the physics simulation and checks how they move: gear order, top speed,
 * stopping time, cornering, tipping, resets and long random driving. A test puts a car down with
 * rickshawOnGround, holds gas or steer, advances time with frames or runFor, then reads the
 * controller, its transform and its rigid body. Loops count frames at 50 to the simulated second.
 * Tests that go through several rickshaws unload the scenes between them, so they read what they
 * need from a car before that. Resets and helper steps are also called directly, with the state
 * they depend on written by hand first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "VehicleTestScene.h"

namespace {

using vehicle::Kestro_CarControllerV3;

// Helpers that read the pose from the transform, so they show what the physics did and not what
// the controller believes.
class DrivingScenario : public vehicle_testing::VehicleFixture {
 protected:
  float yawOf(const Kestro_CarControllerV3& car) const { return car.transform().eulerAngles().y; }
  // up().y is the cosine of the tilt from vertical, whatever the heading, so 0.9 allows about 25
  // degrees of lean.
  bool upright(const Kestro_CarControllerV3& car) const { return car.transform().up().y > 0.9f; }
};

TEST_F(DrivingScenario, FullGasClimbsThroughEveryGearInOrderToTopSpeed) {
  for (int index : {0, 14}) {
    Kestro_CarControllerV3& car = rickshawOnGround(index);
    holdGas(1.0f);
    // Seeded with the starting gear, so the list holds that gear and then one entry per shift.
    std::vector<int> gears{car.currentGear};
    float fastest = 0.0f;
    for (int i = 0; i < 50 * 20; ++i) {
      frames(1);
      // Compared with the last entry, so a gear held for many frames is recorded once. Hunting
      // between two gears would append extra entries and fail the comparison below.
      if (car.currentGear != gears.back()) gears.push_back(car.currentGear);
      fastest = std::fmax(fastest, car.speed);
      ASSERT_TRUE(upright(car));
    }
    // Index 1 at the start drops to 0 for the launch, then one upshift at a time.
    std::vector<int> expected{1, 0};
    // With four gears the expected list is 1, 0, 1, 2, 3.
    for (int g = 1; g < car.totalGears; ++g) expected.push_back(g);
    EXPECT_EQ(gears, expected) << "rickshaw " << index;
    // The peak is judged, not the final speed, so a dip late in the run does no harm. For a
    // maxspeed of 60 the peak must lie between 57 and 63.
    EXPECT_GT(fastest, car.maxspeed * 0.95f) << "rickshaw " << index;
    EXPECT_LT(fastest, car.maxspeed + 3.0f) << "rickshaw " << index;
    EXPECT_EQ(car.direction, 1);
    engine.scenes().unloadAll();
  }
}

TEST_F(DrivingScenario, EveryRickshawIsQuickOffTheLineWithItsOwnModestTopSpeed) {
  const int count = static_cast<int>(engine.services().getOrCreate<vehicle::RickshawTuningTable>().size());
  // Without this an empty table would skip the loop and the test would pass having driven nothing.
  ASSERT_GE(count, 14);
  std::vector<float> tops;
  for (int index = 0; index < count; ++index) {
    Kestro_CarControllerV3& car = rickshawOnGround(index);
    holdGas(1.0f);
    runFor(3.0f);
    EXPECT_GT(car.speed, 20.0f) << "rickshaw " << index;
    // Makes 14 s of full gas in total, the same run-up the braking and cornering tests use to
    // reach top speed.
    runFor(11.0f);
    EXPECT_GT(car.speed, car.maxspeed * 0.95f) << "rickshaw " << index;
    EXPECT_LE(car.maxspeed, 90.0f) << "rickshaw " << index;
    // Compared with each rickshaw already driven, so two entries sharing one top speed fail at the
    // later index.
    for (float other : tops) EXPECT_NE(car.maxspeed, other) << "rickshaw " << index;
    tops.push_back(car.maxspeed);
    engine.scenes().unloadAll();
  }
}

TEST_F(DrivingScenario, BrakingFromSpeedStopsAndThenBacksAway) {
  Kestro_CarControllerV3& car = rickshawOnGround(3);
  holdGas(1.0f);
  runFor(8.0f);
  ASSERT_GT(car.speed, 40.0f);
  const float startZ = car.transform().position().z;
  holdGas(-1.0f);
  // Negative means not stopped yet. The car drives towards positive z, so a real stopping distance
  // is never mistaken for it.
  float stoppedAt = -1.0f;
  for (int i = 0; i < 50 * 5 && stoppedAt < 0.0f; ++i) {
    frames(1);
    // The velocity is signed, so a car that passes from rolling forward to backing away within one
    // frame still counts as stopped.
    if (car.forwardVelocity() < 0.3f) stoppedAt = car.transform().position().z - startZ;
  }
  ASSERT_GE(stoppedAt, 0.0f) << "never stopped";
  EXPECT_LT(stoppedAt, 25.0f);
  EXPECT_TRUE(upright(car));
  // Still holding the pedal: the gearbox engages reverse and it backs away.
  runFor(3.0f);
  EXPECT_EQ(car.direction, -1);
  EXPECT_LT(car.forwardVelocity(), -1.0f);
  EXPECT_TRUE(upright(car));
}

// A full stop is firm but not a wall: the full brake's pull against the
// velocity and the wheel brakes together take every rickshaw from its top
// speed to a standstill in a time a rider can believe.
TEST_F(DrivingScenario, EveryRickshawStopsFromTopSpeedInOneAndAHalfToTwoAndAHalfSeconds) {
  const int count = static_cast<int>(engine.services().getOrCreate<vehicle::RickshawTuningTable>().size());
  ASSERT_GE(count, 14);
  constexpr float kStep = 0.02f;  // s of simulated time a frame
  constexpr float kStandstill = 0.3f;  // m/s
  for (int index = 0; index < count; ++index) {
    Kestro_CarControllerV3& car = rickshawOnGround(index);
    holdGas(1.0f);
    runFor(14.0f);
    ASSERT_GT(car.speed, car.maxspeed * 0.95f) << "rickshaw " << index;
    holdGas(-1.0f);
    int braking = 0;
    // The cap of 250 frames ends the loop for a car that never stops. It then counts as 5 s and
    // fails the upper limit below instead of hanging the test.
    while (car.forwardVelocity() > kStandstill && braking < 50 * 5) {
      frames(1, kStep);
      ++braking;
    }
    // 100 frames come to 2 s; the accepted range is roughly 75 to 125 frames.
    const float seconds = static_cast<float>(braking) * kStep;
    EXPECT_GE(seconds, 1.5f) << "rickshaw " << index << " stops like hitting a wall";
    EXPECT_LE(seconds, 2.5f) << "rickshaw " << index << " takes too long to stop";
    EXPECT_TRUE(upright(car)) << "rickshaw " << index;
    holdGas(0.0f);
    engine.scenes().unloadAll();
  }
}

TEST_F(DrivingScenario, PositiveSteerTurnsRightAndStaysUpright) {
  Kestro_CarControllerV3& car = rickshawOnGround(2);
  holdGas(1.0f);
  runFor(3.0f);
  holdSteer(1.0f);
  runFor(2.0f);
  EXPECT_GT(car.FrontLeftWheelCollider->steerAngle(), 5.0f);
  const float heading = yawOf(car);
  EXPECT_GT(heading, 20.0f);
  // The two bounds together fix the side: a left turn of 20 degrees would read as -20 or as 340,
  // and either falls outside.
  EXPECT_LT(heading, 180.0f);
  EXPECT_GT(car.transform().position().x, 1.0f);
  EXPECT_TRUE(upright(car));
}

TEST_F(DrivingScenario, EveryRickshawCornersAtTopSpeedWithHalfLockWithoutTipping) {
  const int count = static_cast<int>(engine.services().getOrCreate<vehicle::RickshawTuningTable>().size());
  ASSERT_GE(count, 14);
  for (int index = 0; index < count; ++index) {
    Kestro_CarControllerV3& car = rickshawOnGround(index);
    holdGas(1.0f);
    runFor(14.0f);
    EXPECT_GT(car.speed, car.maxspeed * 0.95f) << "rickshaw " << index;
    holdSteer(0.5f);
    // Keeps the worst lean of the whole manoeuvre, since a car that tips and falls back would look
    // fine at the end. 0.95 is about 18 degrees.
    float lowest = 1.0f;
    for (int i = 0; i < 150; ++i) {
      frames(1);
      lowest = std::fmin(lowest, car.transform().up().y);
    }
    // Swinging straight from right to left throws the body across, a harder test than holding one
    // side.
    holdSteer(-0.5f);
    for (int i = 0; i < 100; ++i) {
      frames(1);
      lowest = std::fmin(lowest, car.transform().up().y);
    }
    EXPECT_GT(lowest, 0.95f) << "rickshaw " << index;
    holdSteer(0.0f);
    engine.scenes().unloadAll();
  }
}

TEST_F(DrivingScenario, EveryRickshawLiftsAWheelOrTipsWhenThrownIntoFullLockAtSpeed) {
  // Otherwise the automatic reset could right and lift a tipped car while its lean is still being
  // measured.
  settings().autoReset = false;
  const int count = static_cast<int>(engine.services().getOrCreate<vehicle::RickshawTuningTable>().size());
  for (int index = 0; index < count; ++index) {
    // Whether it slides or trips at a given speed is a fine balance, so throw
    // it in from a few speeds near the top and take the worst.
    float lowest = 1.0f;
    // lowest is declared outside this loop, so one tip or lifted wheel at any of the three speeds
    // is enough for that rickshaw.
    for (float share : {0.7f, 0.85f, 1.0f}) {
      Kestro_CarControllerV3& car = rickshawOnGround(index);
      holdGas(1.0f);
      // With a maxspeed of 60 and a share of 0.7 the throw starts at 41.5. After 14 s it starts at
      // whatever speed has been reached.
      for (int i = 0; i < 50 * 14 && car.speed < car.maxspeed * share - 0.5f; ++i) frames(1);
      holdSteer(1.0f);
      for (int i = 0; i < 150; ++i) {
        frames(1);
        lowest = std::fmin(lowest, car.transform().up().y);
      }
      holdSteer(0.0f);
      engine.scenes().unloadAll();
    }
    EXPECT_LT(lowest, 0.95f) << "rickshaw " << index;  // more than 18 degrees of roll
  }
}

TEST_F(DrivingScenario, OverturnedRickshawIsPutBackUpright) {
  Kestro_CarControllerV3& car = rickshawOnGround(1, 30.0f);
  runFor(1.0f);
  car.rigid->setRotation(engine::Quaternion::euler(0.0f, 30.0f, 180.0f));
  // The origin sits near the ground when the car stands on its wheels, so upside down the body
  // hangs below it and has to be raised.
  car.rigid->setPosition({0.0f, 1.7f, 0.0f});
  runFor(0.5f);
  ASSERT_FALSE(upright(car));
  // Lying there it waits a second, then is put on its wheels 3 m up,
  // facing the way it faced, still moving as it was.
  const engine::Vector3 overturned = car.transform().position();
  int frame = 0;
  for (; frame < 100 && !upright(car); ++frame) frames(1);
  ASSERT_TRUE(upright(car)) << "never put back";
  // The half second run above may already count towards the wait, which leaves about 25 of its 50
  // frames; 15 allows some slack.
  EXPECT_GT(frame, 15);  // not before the second on its roof is up
  EXPECT_NEAR(yawOf(car), 30.0f, 0.5f);
  EXPECT_NEAR(car.transform().eulerAngles().z, 0.0f, 1e-3f);
  EXPECT_NEAR(car.transform().position().y, overturned.y + 3.0f, 0.05f);
  EXPECT_NEAR(car.rigid->velocity().magnitude(), 0.0f, 0.5f);
  EXPECT_EQ(car.resetTime, 0.0f);
  // Dropped from there it bounces; it lands on its wheels, heading much the
  // same way (the bounce may swing it a few degrees).
  runFor(4.0f);
  EXPECT_TRUE(upright(car));
  EXPECT_LT(std::fabs(engine::deltaAngle(30.0f, yawOf(car))), 15.0f);
  EXPECT_LT(car.transform().position().y, 0.2f);
}

TEST_F(DrivingScenario, RickshawTippedOverInACornerIsBackOnItsWheelsOnceItStops) {
  Kestro_CarControllerV3& car = rickshawOnGround(7);
  holdGas(1.0f);
  runFor(14.0f);
  holdSteer(1.0f);
  holdGas(0.0f);
  // Latched, because the automatic reset may put the car back on its wheels before these 3 s are
  // over. Below 0.3 the lean is more than 72 degrees.
  bool tipped = false;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    tipped = tipped || car.transform().up().y < 0.3f;
  }
  ASSERT_TRUE(tipped) << "the corner was meant to tip it";
  holdSteer(0.0f);
  runFor(8.0f);
  EXPECT_TRUE(upright(car));
  EXPECT_LT(car.speed, 5.0f);
  EXPECT_LT(car.transform().position().y, 0.2f);
}

TEST_F(DrivingScenario, NoResetWhileStillMovingOrWhenSwitchedOff) {
  settings().autoReset = false;
  Kestro_CarControllerV3& car = rickshawOnGround(1);
  runFor(0.5f);
  car.rigid->setRotation(engine::Quaternion::euler(0.0f, 0.0f, 180.0f));
  car.rigid->setPosition({0.0f, 1.7f, 0.0f});
  // Well past the one second wait, so a reset that ignored the switch would show.
  runFor(4.0f);
  EXPECT_FALSE(upright(car));
  settings().autoReset = true;
  // The car is still on its roof and the reset is on again, so speed alone holds it back. No frame
  // runs before the call, so it sees the value written here.
  car.speed = 10.0f;
  car.overturnReset();  // too fast: nothing
  EXPECT_EQ(car.resetTime, 0.0f);
}

TEST_F(DrivingScenario, ManualResetUprightsAndLiftsUnlessKinematic) {
  Kestro_CarControllerV3& car = rickshawOnGround(0, 90.0f);
  runFor(0.5f);
  const engine::Vector3 before = car.transform().position();
  car.ResetCar1();
  EXPECT_NEAR(car.transform().position().y, before.y + 3.0f, 1e-3f);
  // Unlike the automatic reset, which keeps the heading, this one turns the car from 90 back to 0.
  EXPECT_NEAR(yawOf(car), 0.0f, 1e-3f);
  runFor(3.0f);
  car.rigid->setIsKinematic(true);
  const engine::Vector3 parked = car.transform().position();
  car.ResetCar1();
  // Compared exactly: a kinematic body must not be moved at all.
  EXPECT_EQ(car.transform().position(), parked);
}

TEST_F(DrivingScenario, SteeringHelperSkipsTheVelocityTurnAcrossHeadingZero) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  runFor(1.0f);
  // oldRotation stands for the previous heading and the car now faces 0. From 4 the difference is
  // small and the velocity turns left, giving a negative x. From 356 the plain difference is 356,
  // so the turn is skipped, though oldRotation is still brought up to date.
  for (const auto& [previous, turns] : {std::pair{4.0f, true}, std::pair{356.0f, false}}) {
    car.rigid->setRotation(engine::Quaternion::identity());
    car.rigid->setVelocity({0.0f, 0.0f, 5.0f});
    car.oldRotation = previous;
    car.steeringHelperStep();
    const float sideways = car.rigid->velocity().x;
    if (turns) EXPECT_LT(sideways, -0.01f) << "from " << previous;
    else EXPECT_NEAR(sideways, 0.0f, 1e-5f) << "from " << previous;
    EXPECT_NEAR(car.oldRotation, 0.0f, 1e-3f);
  }
}

TEST_F(DrivingScenario, AntiRollBarsPushBackAgainstBodyRoll) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  runFor(1.0f);
  // Tilt the body a little to the right: the right rear compresses more.
  car.rigid->setRotation(engine::Quaternion::euler(0.0f, 0.0f, -3.0f));
  car.rigid->setAngularVelocity(engine::Vector3::zero());
  frames(1);
  // May read as 357 rather than -3, which is why the comparison below goes through deltaAngle.
  const float lean = car.transform().eulerAngles().z;
  EXPECT_GT(car.RearLeftWheelCollider->suspensionTravel(), car.RearRightWheelCollider->suspensionTravel());
  car.antiRollVertical = 0.0f;
  runFor(2.0f);
  EXPECT_LT(std::fabs(engine::deltaAngle(0.0f, car.transform().eulerAngles().z)),
            std::fabs(engine::deltaAngle(0.0f, lean)));
}

TEST_F(DrivingScenario, ThousandSecondsOfRandomDrivingStayOnTheGround) {
  Kestro_CarControllerV3& car = rickshawOnGround(7);
  // A fixed seed repeats the same drive on each run, though another standard library may turn the
  // same numbers into different inputs.
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
  std::uniform_int_distribution<int> hold(10, 120);
  int nextChange = 0;
  const float spinLimit = settings().maxAngularVelocity + 0.5f;
  for (int i = 0; i < 50 * 1000; ++i) {
    if (i >= nextChange) {
      // About 65 draws in 100 give full gas and the rest full brake or reverse, so the car keeps
      // moving. Space is held after about one draw in ten.
      holdGas(axis(random) > -0.3f ? 1.0f : -1.0f);
      holdSteer(axis(random));
      if (axis(random) > 0.8f) engine.input().pressKey("space");
      else engine.input().releaseKey("space");
      // Inputs are held for 10 to 120 frames, 0.2 to 2.4 s, long enough for the car to respond
      // before the next change.
      nextChange = i + hold(random);
    }
    frames(1);
    const engine::Vector3 p = car.transform().position();
    const engine::Vector3 v = car.rigid->velocity();
    const float spin = car.rigid->angularVelocity().magnitude();
    // Checked before the limits, so a numerical blow-up is reported as one and not as a fall or a
    // runaway speed.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << "frame " << i;
    ASSERT_TRUE(std::isfinite(car.engineRPM) && std::isfinite(car.clutchInput)) << "frame " << i;
    ASSERT_GT(p.y, -0.3f) << "fell through the ground at frame " << i;
    ASSERT_LT(p.y, 6.0f) << "flew off at frame " << i;
    ASSERT_LE(spin, spinLimit) << "runaway spin at frame " << i;
    ASSERT_LE(car.speed, car.maxspeed + 20.0f) << "runaway speed at frame " << i;
    // Keep to the middle of the proving ground.
    if (std::fabs(p.x) > 400.0f || std::fabs(p.z) > 400.0f) car.rigid->setPosition({0.0f, p.y, 0.0f});
  }
}

}  // namespace
