/*
 * Checks how the two car controllers turn raw pedal, steering, fuel and boost fields into the
 * effective values returned by _gasInput, _brakeInput, _steerInput and _boostInput. Many tests
 * build a bare controller, write its fields directly and read the result with no frame in between,
 * so the rule is tested apart from the driving. Others hold inputs and run frames, to cover an
 * empty tank, the stored control scheme and controller types that ignore the keys.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

// A new player's controls: no control scheme stored yet.
class EffectiveInputs : public vehicle_testing::VehicleFixture {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, so the choice is in place when
  // the fixture prepares itself.
  EffectiveInputs() { pedalsByHand = false; }
};

// One row of a table: gear mode, raw inputs, and the effective gas and brake they must give.
// direction is 1 forward and -1 in reverse. Rows are filled by position, so two swapped floats
// would still compile.
struct InputCase {
  const char* what;
  bool automatic;
  bool semi;
  int direction;
  float gas, brake, speed;
  float expectGas, expectBrake;
};

// Writes each input a row names, so nothing carries over from the row before. Fields outside the
// row, such as fuelInput and minGasInput, keep what the caller set.
template <class Car>
void check(Car& car, packages::VehicleSettings& settings, const InputCase& c) {
  // Automatic gear is a shared setting, while semi-automatic belongs to the car; the pedals swap
  // in reverse only with the first on and the second off.
  settings.useAutomaticGear = c.automatic;
  car.semiAutomaticGear = c.semi;
  car.direction = c.direction;
  car.gasInput = c.gas;
  car.brakeInput = c.brake;
  car.speed = c.speed;
  EXPECT_FLOAT_EQ(car._gasInput(), c.expectGas) << c.what;
  EXPECT_FLOAT_EQ(car._brakeInput(), c.expectBrake) << c.what;
}

TEST_F(EffectiveInputs, VehicleControllerTable) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  // Full fuel and no minimum throttle leave the pedal as the sole source of gas; the next test
  // covers those two.
  car.fuelInput = 1.0f;
  car.minGasInput = 0.0f;
  // A raw gas of -1 counts as no gas when driving forward. In automatic reverse, gas -1 with brake
  // 1 comes out as gas 1 and brake 0. The brake is ignored at speed 20 and works at 30.
  const InputCase cases[] = {
      {"forward, gas", true, false, 1, 1.0f, 0.0f, 30.0f, 1.0f, 0.0f},
      {"forward, brake above minimum speed", true, false, 1, -1.0f, 1.0f, 30.0f, 0.0f, 1.0f},
      {"forward, brake below minimum speed", true, false, 1, -1.0f, 1.0f, 20.0f, 0.0f, 0.0f},
      {"reverse, brake pedal drives", true, false, -1, -1.0f, 1.0f, 10.0f, 1.0f, 0.0f},
      {"reverse, gas pedal brakes", true, false, -1, 1.0f, 0.0f, 30.0f, 0.0f, 1.0f},
      {"semi-automatic in reverse keeps the pedals", true, true, -1, 1.0f, 0.0f, 30.0f, 1.0f, 0.0f},
      {"manual in reverse keeps the pedals", false, false, -1, -1.0f, 1.0f, 30.0f, 0.0f, 1.0f},
      {"manual, slow, brake ignored", false, false, 1, 0.0f, 1.0f, 5.0f, 0.0f, 0.0f},
  };
  for (const InputCase& c : cases) check(car, settings(), c);
}

TEST_F(EffectiveInputs, VehicleControllerAddsTheMinimumThrottleAndNeedsFuel) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.fuelInput = 1.0f;
  car.gasInput = 0.0f;
  car.minGasInput = 0.4f;
  EXPECT_FLOAT_EQ(car._gasInput(), 0.4f);
  car.gasInput = 0.8f;
  // 0.8 plus the minimum 0.4 would be 1.2, so the sum is capped at 1.
  EXPECT_FLOAT_EQ(car._gasInput(), 1.0f);
  // A gear change cuts the minimum throttle too, not just the pedal.
  car.changingGear = true;
  EXPECT_EQ(car._gasInput(), 0.0f);
  car.changingGear = false;
  // Low fuel does not scale the gas down: a quarter cuts it off entirely.
  car.fuelInput = 0.25f;
  EXPECT_EQ(car._gasInput(), 0.0f);
}

TEST_F(EffectiveInputs, PlayControllerTableHasNoMinimumSpeedGate) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; });
  // Here the brake gets through even at speed 0. The manual row presses both pedals at once to
  // show that neither cancels the other.
  const InputCase cases[] = {
      {"forward, gas", true, false, 1, 0.7f, 0.0f, 0.0f, 0.7f, 0.0f},
      {"forward, brake at standstill", true, false, 1, -1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
      {"reverse, brake pedal drives", true, false, -1, -1.0f, 1.0f, 5.0f, 1.0f, 0.0f},
      {"reverse, gas pedal brakes", true, false, -1, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f},
      {"manual keeps the pedals in reverse", false, false, -1, 1.0f, 0.5f, 5.0f, 1.0f, 0.5f},
  };
  for (const InputCase& c : cases) check(car, settings(), c);
}

TEST_F(EffectiveInputs, EmptyTankStopsTheEngineAndTheGas) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  ASSERT_TRUE(car.engineRunning);
  holdGas(1.0f);
  runFor(1.0f);  // past the first downshift, whose gap cuts the gas
  EXPECT_FLOAT_EQ(car._gasInput(), 1.0f);
  car.fuelTank = 0.0f;
  // One frame is enough for the empty tank to stop the engine and clear the fuel input.
  frames(1);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_EQ(car.fuelInput, 0.0f);
  EXPECT_EQ(car._gasInput(), 0.0f);
  EXPECT_EQ(car._fuelInput(), 0.0f);
  // A refill alone does not bring the engine back; a start does.
  car.fuelTank = 0.8f;
  frames(5);
  EXPECT_EQ(car._gasInput(), 0.0f);
  car.SetEngine(true);
  runFor(1.1f);
  EXPECT_TRUE(car.engineRunning);
  EXPECT_FLOAT_EQ(car._gasInput(), 1.0f);
}

TEST_F(EffectiveInputs, BoostNeedsTheSystemReserveAndGas) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.fuelInput = 1.0f;
  // 1 is the neutral boost, returned whenever a condition is missing, even though 2.5 is asked
  // for.
  car.boostInput = 2.5f;
  car.gasInput = 1.0f;
  EXPECT_EQ(car._boostInput(), 1.0f);  // not fitted
  car.useNOS = true;
  EXPECT_EQ(car._boostInput(), 2.5f);
  car.NoS = 5.0f;
  EXPECT_EQ(car._boostInput(), 1.0f);
  // The reserve is refilled before the gas is lowered, so the weak gas is the only thing left that
  // can refuse the boost.
  car.NoS = 50.0f;
  car.gasInput = 0.4f;
  EXPECT_EQ(car._boostInput(), 1.0f);
}

TEST_F(EffectiveInputs, PlaySteeringAddsCounterSteerOutsideTheHighway) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; });
  car.steerInput = 0.5f;
  car.driftAngle = -0.2f;
  car.verticalAngle = 1.0f;
  // The drift angle is added with its sign: 0.5 and -0.2 give 0.3. With counter steering off, the
  // raw 0.5 comes back.
  EXPECT_FLOAT_EQ(car._steerInput(), 0.3f);
  car.applyCounterSteering = false;
  EXPECT_FLOAT_EQ(car._steerInput(), 0.5f);
}

// Both controllers follow the menu's choice, the play controller included:
// it is the one on every rickshaw a player drives.
TEST_F(EffectiveInputs, ControlSchemeKeyDecidesPermanentGas) {
  struct Case {
    bool stored;
    int scheme;
    bool tuned;
    bool expected;
  };
  // The row with nothing stored must come first, because the store is not cleared between cases.
  // Scheme 0 turns permanent gas on against the tuned value, and scheme 1 turns it off.
  const Case cases[] = {{false, 0, false, true}, {true, 0, false, true}, {true, 1, true, false}, {true, 7, true, true}};
  // The pointer only carries the controller type into the lambda and is never dereferenced, so
  // null will do.
  auto permanentGasOf = [this](auto* type, bool tuned) {
    using Car = std::remove_pointer_t<decltype(type)>;
    Car& car = bareController<Car>([tuned](Car& c) { c.permanentGas = tuned; });
    frames(1);
    // Copied out before the scenes are unloaded, since the car belongs to one of them.
    const bool result = car.permanentGas;
    engine.scenes().unloadAll();
    return result;
  };
  for (const Case& c : cases) {
    if (c.stored) engine.store().setInt(progress::keys::kControlModeNo, c.scheme);
    EXPECT_EQ(permanentGasOf(static_cast<NewCar*>(nullptr), c.tuned), c.expected)
        << "vehicle controller, stored " << c.stored << " scheme " << c.scheme;
    EXPECT_EQ(permanentGasOf(static_cast<Kestro_CarControllerV3*>(nullptr), c.tuned), c.expected)
        << "play controller, stored " << c.stored << " scheme " << c.scheme;
  }
}

TEST_F(EffectiveInputs, NoKeysAreReadForOtherControllerTypes) {
  settings().controllerType = packages::ControllerType::Mobile;
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.permanentGas = false; });
  // Scheme 1 turns permanent gas off, so any gas read below would have to come from the held key.
  engine.store().setInt(progress::keys::kControlModeNo, 1);
  holdGas(1.0f);
  holdSteer(1.0f);
  frames(3);
  EXPECT_EQ(car.gasInput, 0.0f);
  EXPECT_EQ(car.steerInput, 0.0f);
  car.gasInput = 0.6f;  // an on-screen control writes the inputs itself
  frames(1);
  // The value survives a frame, so the controller neither reads the keys nor clears what others
  // have written.
  EXPECT_FLOAT_EQ(car.gasInput, 0.6f);
}

}  // namespace
