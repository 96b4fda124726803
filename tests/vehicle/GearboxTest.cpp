/*
 * Drives two car controllers through scripted pedals and keys, then reads back the gear index, the
 * direction and the tuned aids. Pedal and key input acts only as simulated time runs, so those
 * tests wait long enough for a shift before they check. Gear and direction are separate values:
 * reverse is direction -1 with the index still at 0. The preset tests hand a tuning function to
 * bareController and compare the values set there with what the finished controller holds.
 */
#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

class Gearbox : public vehicle_testing::VehicleFixture {};

TEST_F(Gearbox, HeldBrakeAtStandstillEngagesReverseAndLettingGoLeavesIt) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  holdGas(-1.0f);
  // Down to index 0 first (one shift), then reverse (another).
  runFor(0.5f);
  // The car starts at index 1, so the first half second is used up by the shift from 1 to 0 and
  // the direction is still forward.
  EXPECT_EQ(car.direction, 1);
  runFor(0.5f);
  EXPECT_EQ(car.direction, -1);
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_FLOAT_EQ(car._gasInput(), 1.0f);  // the brake pedal now drives backwards
  holdGas(0.0f);
  runFor(0.5f);
  EXPECT_EQ(car.direction, 1);
  EXPECT_EQ(car.currentGear, 0);
}

TEST_F(Gearbox, VehicleControllerReversesTheSameWay) {
  NewCar& car = bareController<NewCar>();
  engine.store().setInt(progress::keys::kControlModeNo, 1);
  // Start-up shares this time with the downshift, so the half second after the brake goes down has
  // to fit the reverse shift alone.
  runFor(1.5f);  // engine started, first downshift done
  holdGas(-1.0f);
  runFor(0.5f);
  EXPECT_EQ(car.direction, -1);
  holdGas(0.0f);
  runFor(0.5f);
  EXPECT_EQ(car.direction, 1);
}

TEST_F(Gearbox, NeitherSemiAutomaticNorTheHighwayReverseByThemselves) {
  {
    // The block limits the reference to the car that unloadAll removes at its end; the name is
    // then free for the second car.
    Kestro_CarControllerV3& car =
        bareController<Kestro_CarControllerV3>([](auto& c) { c.semiAutomaticGear = true; });
    holdGas(-1.0f);
    // Twice the time the automatic box needed to reach reverse in the first test, so a direction
    // of 1 means it refuses, not that it is late.
    runFor(2.0f);
    EXPECT_EQ(car.direction, 1);
    EXPECT_EQ(car.currentGear, 0);  // the downshift still happens
    engine.scenes().unloadAll();
  }
  setMode(progress::values::kModeEnvironment);
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  holdGas(-1.0f);
  runFor(2.0f);
  EXPECT_EQ(car.direction, 1);
}

TEST_F(Gearbox, ManualShiftKeysStepThroughTheGearsAndIntoReverse) {
  settings().useAutomaticGear = false;
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  ASSERT_EQ(car.currentGear, 1);
  // One frame with the key down makes one press; the half second afterwards outlasts the shift
  // delay, so the next tap meets a finished shift.
  auto tap = [this](const char* key) {
    engine.input().pressKey(key);
    frames(1);
    engine.input().releaseKey(key);
    runFor(0.5f);
  };
  tap("left shift");
  EXPECT_EQ(car.currentGear, 2);
  tap("left ctrl");
  tap("left ctrl");
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_EQ(car.direction, 1);
  tap("left ctrl");  // from index 0: reverse
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_EQ(car.direction, -1);
  tap("left shift");  // out of reverse into index 0
  EXPECT_EQ(car.direction, 1);
  EXPECT_EQ(car.currentGear, 0);
  // Nothing happens at standstill without a key: no automatic shifting.
  runFor(2.0f);
  EXPECT_EQ(car.currentGear, 0);
}

TEST_F(Gearbox, ShiftOpensTheClutchAndCutsTheGasForItsWholeDelay) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  frames(1);
  car.GearShiftUp();
  EXPECT_TRUE(car.changingGear);
  holdGas(1.0f);
  // Still shifting after 0.2 s and done after 0.4 s, so the delay ends somewhere between the two.
  runFor(0.2f);
  EXPECT_TRUE(car.changingGear);
  EXPECT_EQ(car._gasInput(), 0.0f);
  EXPECT_GT(car.clutchInput, 0.5f);
  runFor(0.2f);
  EXPECT_FALSE(car.changingGear);
}

TEST_F(Gearbox, HighwayPresetClampsAidsAtCreationButSteeringComesBackFromTheTunedValue) {
  settings().behaviorType = packages::BehaviorType::Highway;
  NewCar& car = bareController<NewCar>([](NewCar& c) {
    c.steerAngle = 60.0f;
    c.ABS = c.TCS = c.ESP = true;
    c.tractionHelperStrength = 0.1f;
    c.steerHelperAngularVelStrength = 2.0f;
    c.antiRollFrontHorizontal = 100.0f;
  });
  // Each value was tuned outside its limit, and the limits work both ways: 60 comes down to 40 and
  // 2.0 to 1.0, while 0.1 goes up to 0.5 and 100 to 5000.
  EXPECT_FLOAT_EQ(car.steerAngle, 40.0f);
  EXPECT_FALSE(car.ABS || car.TCS || car.ESP);
  EXPECT_FLOAT_EQ(car.tractionHelperStrength, 0.5f);
  EXPECT_FLOAT_EQ(car.steerHelperAngularVelStrength, 1.0f);
  EXPECT_FLOAT_EQ(car.antiRollFrontHorizontal, 5000.0f);
  frames(1);
  EXPECT_FLOAT_EQ(car.steerAngle, 60.0f);  // recomputed from the tuned value at standstill
}

TEST_F(Gearbox, PlayControllerPresetFollowsTheStoredMode) {
  setMode(progress::values::kModeEnvironment);
  Kestro_CarControllerV3& highway = bareController<Kestro_CarControllerV3>([](auto& c) {
    c.antiRollRearHorizontal = 10.0f;
  });
  // Creating the car writes the preset into the shared settings, so the mode has to be stored
  // before bareController is called.
  EXPECT_EQ(settings().behaviorType, packages::BehaviorType::Highway);
  EXPECT_FALSE(highway.ESP);
  EXPECT_FLOAT_EQ(highway.tractionHelperStrength, 0.5f);
  EXPECT_FLOAT_EQ(highway.antiRollRearHorizontal, 5000.0f);
  engine.scenes().unloadAll();
  setMode(progress::values::kModeCarrier);
  Kestro_CarControllerV3& simulator = bareController<Kestro_CarControllerV3>([](auto& c) {
    c.antiRollRearHorizontal = 10.0f;
  });
  EXPECT_EQ(settings().behaviorType, packages::BehaviorType::Simulator);
  EXPECT_TRUE(simulator.ESP);
  EXPECT_FLOAT_EQ(simulator.antiRollRearHorizontal, 1000.0f);
  EXPECT_FLOAT_EQ(simulator.tractionHelperStrength, 0.1f);
}

TEST_F(Gearbox, TelemetryLogsEachShift) {
  settings().useTelemetry = true;
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  car.GearShiftDown();
  EXPECT_TRUE(log.contains("Shifted to: 0"));
  runFor(0.5f);
  car.GearShiftDown();
  // A downshift from index 0 is logged as -1, although currentGear itself stays at 0 in reverse.
  EXPECT_TRUE(log.contains("Shifted to: -1"));
}

}  // namespace
