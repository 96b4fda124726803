#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

constexpr float kStep = 0.02f;  // s, the tuned fixed step

class DrivingFormulas : public vehicle_testing::VehicleFixture {
 protected:
  // A play controller out of the player's hands, so only the piece a test
  // calls changes its state; engine running, forward in gear index 0.
  Kestro_CarControllerV3& idlePlayController(bool kinematic = true) {
    Kestro_CarControllerV3& car =
        bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; }, kinematic);
    car.engineRunning = true;
    car.fuelInput = 1.0f;
    car.currentGear = 0;
    car.direction = 1;
    return car;
  }
};

// Rising edges of the shift flag while driving: where each automatic shift began.
struct ShiftStart {
  int fromGear;
  float speed;  // km/h
};

TEST_F(DrivingFormulas, AutomaticShiftsStartAtNinetyPercentOfTheShiftSpeedUpAndSeventyDown) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  std::vector<ShiftStart> shifts;
  auto drive = [&](float pedal, float seconds) {
    holdGas(pedal);
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      const bool wasShifting = car.changingGear;
      frames(1, kStep);
      if (car.changingGear && !wasShifting && car.direction == 1) shifts.push_back({car.currentGear, car.speed});
    }
  };
  drive(1.0f, 14.0f);
  const std::vector<float> target = car.targetSpeedForGear;
  ASSERT_EQ(car.currentGear, car.totalGears - 1);
  std::vector<ShiftStart> up;
  for (const ShiftStart& s : shifts)
    if (s.speed > 1.0f) up.push_back(s);  // not the drop to index 0 at the start
  ASSERT_EQ(up.size(), static_cast<std::size_t>(car.totalGears - 1));
  for (const ShiftStart& s : up) {
    const float at = target[static_cast<std::size_t>(s.fromGear)] * 0.9f;
    EXPECT_GE(s.speed, at) << "up from gear " << s.fromGear;
    EXPECT_LT(s.speed, at + 1.0f) << "up from gear " << s.fromGear;
  }

  // A light brake (not the full one) down through the gears to a crawl.
  shifts.clear();
  drive(-0.05f, 40.0f);
  std::vector<ShiftStart> down;
  for (const ShiftStart& s : shifts)
    if (s.fromGear >= 1) down.push_back(s);
  ASSERT_EQ(down.size(), static_cast<std::size_t>(car.totalGears - 1));
  for (const ShiftStart& s : down) {
    const float at = target[static_cast<std::size_t>(s.fromGear - 1)] * 0.7f;
    EXPECT_LT(s.speed, at) << "down from gear " << s.fromGear;
    EXPECT_GT(s.speed, at - 1.0f) << "down from gear " << s.fromGear;
  }
}

TEST_F(DrivingFormulas, FirstGearClutchSlipsUntilLaunchedThenClosesWithTheGas) {
  struct Case {
    const char* what;
    int gear;
    bool shifting;
    bool margin;
    float launched;
    float gas;
    float target;  // clutch opening the step moves towards
  };
  // clutchInertia 0.25; standing still, so the speed share of the closing is 0.
  const Case cases[] = {
      {"not yet launched: open whatever the gas", 0, false, true, 0.2f, 1.0f, 1.0f},
      {"launched, full gas: held at the inertia", 0, false, true, 0.5f, 1.0f, 0.25f},
      {"launched, half gas: half way", 0, false, true, 0.5f, 0.5f, 0.625f},
      {"launched, no gas: open", 0, false, true, 0.5f, 0.0f, 1.0f},
      {"no launch margin: closes at once", 0, false, false, 0.0f, 1.0f, 0.25f},
      {"higher gear: engaged", 2, false, true, 0.0f, 1.0f, 0.0f},
      {"higher gear while shifting: open", 2, true, true, 1.0f, 1.0f, 1.0f},
  };
  Kestro_CarControllerV3& car = idlePlayController();
  for (const Case& c : cases) {
    car.currentGear = c.gear;
    car.changingGear = c.shifting;
    car.useClutchMarginAtFirstGear = c.margin;
    car.launched = c.launched;
    car.gasInput = c.gas;
    car.handbrakeInput = 0.0f;
    car.clutchInput = 0.5f;
    car.clutch();
    // One step of lerp(clutch, target, step x 5).
    EXPECT_NEAR(car.clutchInput, 0.5f + (c.target - 0.5f) * kStep * 5.0f, 1e-5f) << c.what;
  }
}

// Without the settings' auto reverse, reverse is allowed again only once the
// brake is light and the rickshaw nearly stopped; braking while rolling
// forward takes it away. The play controller counts a brake under 0.5 as
// light, the vehicle controller only one under 0.1.
TEST_F(DrivingFormulas, ReversePermissionWithoutAutoReverse) {
  struct Case {
    const char* what;
    float brake;
    float forward;  // m/s
    bool before;
    bool playAfter;
    bool plainAfter;
  };
  const Case cases[] = {
      {"released at a standstill", 0.0f, 0.0f, false, true, true},
      {"light brake at a crawl", 0.3f, 1.0f, false, true, false},
      {"firm brake at a standstill: unchanged", 0.7f, 0.0f, false, false, false},
      {"braking while rolling forward", 0.7f, 3.0f, true, false, false},
      {"rolling forward off the brake: unchanged", 0.0f, 3.0f, true, true, true},
  };
  settings().autoReverse = false;
  auto permission = [this](auto* type, const Case& c) {
    using Car = std::remove_pointer_t<decltype(type)>;
    Car& car = bareController<Car>([](Car& n) { n.canControl = false; }, false);
    car.rigid->setVelocity({0.0f, 0.0f, c.forward});
    car.brakeInput = c.brake;
    car.canGoReverseNow = c.before;
    car.engineModel();
    const bool after = car.canGoReverseNow;
    engine.scenes().unloadAll();
    return after;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(permission(static_cast<Kestro_CarControllerV3*>(nullptr), c), c.playAfter) << "play: " << c.what;
    // The plain controller's brake reads 0 below its minimum speed: above it here only when rolling.
    if (c.forward * 3.6f > 20.0f || c.brake == 0.0f) {
      EXPECT_EQ(permission(static_cast<NewCar*>(nullptr), c), c.plainAfter) << "plain: " << c.what;
    }
  }
  settings().autoReverse = true;
  EXPECT_TRUE(permission(static_cast<Kestro_CarControllerV3*>(nullptr), cases[3])) << "auto reverse allows it always";
}

TEST_F(DrivingFormulas, BoostDrainsTheReserveOnlyAtHighGasAndRefillsAfterThreeSeconds) {
  Kestro_CarControllerV3& car = idlePlayController();
  car.useNOS = true;
  car.boostInput = 2.5f;
  car.gasInput = 0.7f;  // below the 0.8 the boost needs
  for (int i = 0; i < 50; ++i) car.boostReserve();
  EXPECT_FLOAT_EQ(car.NoS, 100.0f);
  EXPECT_FLOAT_EQ(car._boostInput(), 2.5f) << "the play controller passes the boost on whenever fitted";

  car.gasInput = 1.0f;
  for (int i = 0; i < 50; ++i) car.boostReserve();
  EXPECT_NEAR(car.NoS, 75.0f, 1e-3f) << "25 a second";
  EXPECT_EQ(car.NoSRegenerateTime, 0.0f);
  int steps = 50;
  while (car.NoS > 5.0f && steps < 1000) {
    car.boostReserve();
    ++steps;
  }
  EXPECT_NEAR(static_cast<float>(steps) * kStep, 3.8f, kStep) << "a full reserve lasts 3.8 s";
  const float empty = car.NoS;
  car.boostReserve();
  EXPECT_FLOAT_EQ(car.NoS, empty) << "no drain at 5 or below";

  car.boostInput = 1.0f;
  for (int i = 0; i < 150; ++i) car.boostReserve();  // 3 s without boost: the wait
  EXPECT_NEAR(car.NoS, empty, 0.2f);
  for (int i = 0; i < 50; ++i) car.boostReserve();
  EXPECT_NEAR(car.NoS, empty + 25.0f / 1.5f, 0.4f) << "refills at 16.7 a second";
}

TEST_F(DrivingFormulas, TurboPressureFollowsTheTenthPowersOfGasAndEngineSpeed) {
  struct Case {
    float gas;
    float rpmShare;
    float pressure;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},
      {1.0f, 0.0f, 30.0f},
      {0.0f, 1.0f, 30.0f},
      {1.0f, 1.0f, 30.0f},  // capped
      {0.9f, 0.5f, 30.0f * (std::pow(0.9f, 10.0f) + std::pow(0.5f, 10.0f))},
  };
  Kestro_CarControllerV3& car = idlePlayController();
  car.useTurbo = true;
  for (const Case& c : cases) {
    car.gasInput = c.gas;
    car.engineRPM = car.maxEngineRPM * c.rpmShare;
    car.turboBoost = 0.0f;
    car.turbo();
    EXPECT_NEAR(car.turboBoost, c.pressure * kStep * 10.0f, 1e-4f) << "first step, gas " << c.gas;
    for (int i = 0; i < 200; ++i) car.turbo();
    EXPECT_NEAR(car.turboBoost, c.pressure, 1e-3f) << "settled, gas " << c.gas << " rpm " << c.rpmShare;
  }
  car.useTurbo = false;
  car.turboBoost = 3.0f;
  car.turbo();
  EXPECT_EQ(car.turboBoost, 3.0f);
}

// The play controller names the flags the other way round from the plain
// one: sliding front wheels are understeer, sliding rear wheels oversteer.
TEST_F(DrivingFormulas, PlayControllerCallsFrontSlipUndersteerAndRearSlipOversteer) {
  Kestro_CarControllerV3& car = rickshawOnGround(7);
  holdGas(1.0f);
  runFor(8.0f);
  holdSteer(1.0f);
  int frontOnly = 0, rearOnly = 0;
  for (int i = 0; i < 150; ++i) {
    frames(1, kStep);
    const bool front = std::fabs(car.frontSlip) >= car.ESPThreshold;
    const bool rear = std::fabs(car.rearSlip) >= car.ESPThreshold;
    ASSERT_EQ(car.underSteering, front) << "frame " << i;
    ASSERT_EQ(car.overSteering, rear) << "frame " << i;
    ASSERT_EQ(car.ESPAct, front || rear) << "frame " << i;
    frontOnly += front && !rear;
    rearOnly += rear && !front;
  }
  EXPECT_GT(frontOnly + rearOnly, 0) << "the corner never slid one axle alone";
}

TEST_F(DrivingFormulas, TiltEstimateIsTwiceTheTurnOverThirtyDegreesSignedByTheHalfOfTheCompass) {
  struct Case {
    float pitch, yaw, roll;  // degrees
    float expected;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f},    {0.0f, 15.0f, 0.0f, -1.0f}, {0.0f, 345.0f, 0.0f, 1.0f},
      {0.0f, 90.0f, 0.0f, -2.0f},  {0.0f, 270.0f, 0.0f, 2.0f}, {0.0f, 179.0f, 0.0f, -2.0f},
      {0.0f, 181.0f, 0.0f, 2.0f},
      {0.0f, 0.0f, 6.0f, -0.4f},   {9.0f, 0.0f, 0.0f, -0.6f},
  };
  Kestro_CarControllerV3& car = idlePlayController();
  for (const Case& c : cases) {
    car.transform().setRotation(engine::Quaternion::euler(c.pitch, c.yaw, c.roll));
    car.TarvoVariables();
    EXPECT_NEAR(car.verticalAngle, c.expected, 1e-3f) << c.pitch << ", " << c.yaw << ", " << c.roll;
  }
}

}  // namespace
