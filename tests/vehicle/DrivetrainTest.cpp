/*
 * Checks the engine, clutch, throttle and rev limiter of two car controllers. Some tests step
 * frames and look at where the engine settles; others take control from the player, set fields by
 * hand and call one method, so that nothing else disturbs the result. Gear, inputs, engine speed
 * and the cut flag are plain fields shared by those methods, and values left by one call carry
 * into the next.
 */
#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

class Drivetrain : public vehicle_testing::VehicleFixture {};

TEST_F(Drivetrain, IdlingEngineWithTheClutchOpenSettlesNear885Rpm) {
  // No gas: the gearbox drops to index 0, where the clutch stays open until launch.
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  runFor(10.0f);
  EXPECT_EQ(car.currentGear, 0);
  EXPECT_NEAR(car.clutchInput, 1.0f, 0.01f);
  EXPECT_NEAR(car.engineRPM, 885.0f, 10.0f);
  // Idle input falls in a straight line as the engine speeds up: at 885 rpm it is 1 - 0.885 =
  // 0.115.
  EXPECT_NEAR(car.idleInput, 1.0f - car.engineRPM / 1000.0f, 0.01f);
}

TEST_F(Drivetrain, EngineOffDecaysToStandstillWithNoIdleOrMinimumThrottle) {
  NewCar& car = bareController<NewCar>();
  runFor(3.0f);  // the start routine has run
  ASSERT_TRUE(car.engineRunning);
  ASSERT_GT(car.engineRPM, 500.0f);
  car.KillEngine();
  runFor(10.0f);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_NEAR(car.engineRPM, 0.0f, 1.0f);
  EXPECT_EQ(car.idleInput, 0.0f);
  EXPECT_EQ(car.minGasInput, 0.0f);
  EXPECT_EQ(car._gasInput(), 0.0f);
}

TEST_F(Drivetrain, EngineStartsOneSecondAfterTheStartRoutineBegins) {
  NewCar& car = bareController<NewCar>();
  EXPECT_FALSE(car.engineRunning);
  // The checks at 0.9 s and 1.1 s enclose the one-second start.
  runFor(0.9f);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_EQ(car.fuelInput, 0.0f);
  runFor(0.2f);
  EXPECT_TRUE(car.engineRunning);
  EXPECT_EQ(car.fuelInput, 1.0f);
  // The start key kills a running engine at once.
  car.KillOrStartEngine();
  EXPECT_FALSE(car.engineRunning);
  car.KillOrStartEngine();
  runFor(1.1f);
  EXPECT_TRUE(car.engineRunning);
}

struct LimiterStep {
  float rpm;
  bool cut;
};

// Steps run in order on one car because the cut flag carries over: 7100 rpm stays cut only after
// 7350 was reached. limit is a plain function pointer, so a lambda passed here can't capture
// anything.
void runLimiter(vehicle::CarControllerCore& car, void (*limit)(vehicle::CarControllerCore&),
                std::initializer_list<LimiterStep> steps) {
  for (const LimiterStep& s : steps) {
    car.engineRPM = s.rpm;
    limit(car);
    EXPECT_EQ(car.cutGas, s.cut) << "at " << s.rpm << " rpm";
  }
}

TEST_F(Drivetrain, LimiterCutsAndReleasesWithHysteresis) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  auto limitNew = [](vehicle::CarControllerCore& c) { static_cast<NewCar&>(c).revLimiter(); };
  // Cut at 7350 (1.05 x 7000), release below 7000.
  runLimiter(car, limitNew, {{7349.0f, false}, {7350.0f, true}, {7100.0f, true}, {7000.0f, true}, {6999.0f, false}});
  car.useRevLimiter = false;
  runLimiter(car, limitNew, {{7400.0f, false}});
  // With the limiter off no new cut begins, but one already set still holds until the speed drops.
  car.cutGas = true;
  runLimiter(car, limitNew, {{7200.0f, true}, {6900.0f, false}});
}

TEST_F(Drivetrain, PlayLimiterCutsAtRatedSpeedAndReleasesBelow95Percent) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](auto& c) { c.canControl = false; });
  auto limitKestro = [](vehicle::CarControllerCore& c) { static_cast<Kestro_CarControllerV3&>(c).revLimiter(); };
  // The release point is 0.95 x 7000 = 6650, and at exactly that speed the gas is still cut.
  runLimiter(car, limitKestro,
             {{6999.0f, false}, {7000.0f, true}, {6700.0f, true}, {6650.0f, true}, {6649.0f, false}});
}

TEST_F(Drivetrain, CutGasZeroesTheGasAndOpensTheClutch) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  // Fuel, a running engine and full gas leave the cut as the only reason for a zero.
  car.fuelInput = 1.0f;
  car.engineRunning = true;
  car.gasInput = 1.0f;
  car.cutGas = true;
  EXPECT_EQ(car._gasInput(), 0.0f);
  car.currentGear = 2;
  car.clutch();
  EXPECT_EQ(car.clutchInput, 1.0f);
}

TEST_F(Drivetrain, MinimumThrottleIsFullToTwoThirdsOfMinimumSpeedAndGoneAtIt) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.engineRunning = true;
  // The minimum speed is 20 km/h, so the fall starts at 13.33; 16.67 is half way, (20 - 16.67) /
  // 6.67 = 0.5.
  const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {13.3f, 1.0f}, {16.67f, 0.5f}, {20.0f, 0.0f}, {40.0f, 0.0f}};
  for (const auto& [speed, expected] : cases) {
    car.speed = speed;
    car.clutch();
    EXPECT_NEAR(car.minGasInput, expected, 0.01f) << speed << " km/h";
  }
}

TEST_F(Drivetrain, HandbrakeAndNeutralHoldTheClutchOpen) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.currentGear = 2;
  car.clutchInput = 0.0f;
  car.handbrakeInput = 1.0f;
  car.clutch();
  EXPECT_EQ(car.clutchInput, 1.0f);
  car.handbrakeInput = 0.0f;
  // Closed again by hand, or the 1 left by the handbrake would let the neutral check pass by
  // itself.
  car.clutchInput = 0.0f;
  car.NGear = true;
  car.clutch();
  EXPECT_EQ(car.clutchInput, 1.0f);
  car.NGear = false;
  car.clutch();
  EXPECT_LT(car.clutchInput, 1.0f);  // closing again, gradually
  EXPECT_GT(car.clutchInput, 0.5f);
}

}  // namespace
