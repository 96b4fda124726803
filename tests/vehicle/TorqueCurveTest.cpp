/*
 * Checks the tables and curves that TorqueCurve builds from the tuning: a top speed for each gear,
 * the speeds at which to shift up, and one torque curve per gear with speed along its time axis.
 * Some tests call it directly, others change a tuning value and let the next step notice. Building
 * the curves also resets the gear, which is why several tests set currentGear first and look at it
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

class TorqueCurves : public vehicle_testing::VehicleFixture {};

void expectTable(const std::vector<float>& actual, const std::vector<float>& expected) {
  // ASSERT leaves only this helper, not the calling test; it keeps the loop from reading past the
  // end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << "entry " << i;
}

void expectKeys(const engine::AnimationCurve& curve, const std::vector<std::pair<float, float>>& keys) {
  ASSERT_EQ(curve.length(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_NEAR(curve[i].time, keys[i].first, 0.01f) << "key " << i;
    EXPECT_NEAR(curve[i].value, keys[i].second, 0.001f) << "key " << i;
  }
}

TEST_F(TorqueCurves, DefaultTuningGivesTheWorkedSpeedTables) {
  NewCar& car = bareController<NewCar>();
  // The top speed of 220 plus a tenth is 242, split evenly over six gears in steps of 40.33.
  expectTable(car.maxSpeedForGear, {40.33f, 80.67f, 121.0f, 161.33f, 201.67f, 242.0f});
  // 220 x 0.85 / 6 gives steps of 31.17. There is one entry fewer than gears, because the last
  // gear has none to shift up to.
  expectTable(car.targetSpeedForGear, {31.17f, 62.33f, 93.5f, 124.67f, 155.83f});
  // Enabling comes after the first build, so a fresh vehicle sits in index 1.
  EXPECT_EQ(car.currentGear, 1);
  ASSERT_EQ(car.engineTorqueCurve.size(), 6u);
  expectKeys(car.engineTorqueCurve[0], {{0.0f, 2.0f}, {40.33f / 5.0f, 2.5f}, {40.33f, 0.0f}});
  expectKeys(car.engineTorqueCurve[1], {{0.0f, 0.6833f}, {27.5f, 0.9167f}, {91.67f, 0.05f}, {146.67f, -3.0f}});
  EXPECT_EQ(car.engineTorqueCurve[5].postWrapMode, engine::WrapMode::Once);
  // Past the last key the curve holds its end instead of repeating.
  EXPECT_NEAR(car.engineTorqueCurve[1].evaluate(500.0f), -3.0f, 1e-4f);
}

TEST_F(TorqueCurves, PlayControllerUsesItsOwnGearKeys) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>();
  ASSERT_EQ(car.engineTorqueCurve.size(), 6u);
  expectKeys(car.engineTorqueCurve[0], {{0.0f, 2.0f}, {40.33f / 5.0f, 2.5f}, {40.33f, 0.0f}});
  expectKeys(car.engineTorqueCurve[2], {{0.0f, 0.525f}, {36.67f, 0.8333f}, {110.0f, 0.15f}, {220.0f, -3.0f}});
}

TEST_F(TorqueCurves, TopSpeedChangeRebuildsAtTheNextStepAndResetsTheGear) {
  // With control off the automatic gearbox leaves currentGear alone, so a change of gear comes
  // from the rebuild.
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  frames(1);
  car.currentGear = 3;
  car.maxspeed = 110.0f;
  frames(1);
  EXPECT_EQ(car.currentGear, 0);
  // 110 x 1.1 = 121 for the last gear; the first shift speed is 110 x 0.85 / 6 = 15.58.
  EXPECT_NEAR(car.maxSpeedForGear[5], 121.0f, 0.01f);
  EXPECT_NEAR(car.targetSpeedForGear[0], 15.58f, 0.01f);
  expectKeys(car.engineTorqueCurve[0], {{0.0f, 2.0f}, {20.17f / 5.0f, 2.5f}, {20.17f, 0.0f}});
  EXPECT_FLOAT_EQ(car.orgMaxSpeed, 110.0f);
}

TEST_F(TorqueCurves, ThresholdChangeWithoutCurveBuildingOnlyMovesTheShiftSpeeds) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  frames(1);
  car.autoGenerateGearCurves = false;
  car.currentGear = 3;
  const float keyBefore = car.engineTorqueCurve[1][1].time;
  car.gearShiftingThreshold = 0.5f;
  frames(1);
  EXPECT_EQ(car.currentGear, 3);
  // The shift speed follows the new threshold, 18.33 instead of 31.17, while the gear and the
  // curve keys stay as they were.
  EXPECT_NEAR(car.targetSpeedForGear[0], 220.0f * 0.5f / 6.0f, 0.01f);
  EXPECT_FLOAT_EQ(car.engineTorqueCurve[1][1].time, keyBefore);
}

TEST_F(TorqueCurves, ResizingTheGearboxResizesTheTables) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.totalGears = 4;
  car.TorqueCurve();
  EXPECT_EQ(car.maxSpeedForGear.size(), 4u);
  EXPECT_EQ(car.targetSpeedForGear.size(), 3u);
  // The overall top stays at 242; four gears just divide it into wider steps of 60.5.
  EXPECT_NEAR(car.maxSpeedForGear[3], 242.0f, 0.01f);
}

TEST_F(TorqueCurves, NoGearsIsLoggedAndBecomesOne) {
  NewCar& car = bareController<NewCar>([](NewCar& c) { c.canControl = false; });
  car.totalGears = 0;
  car.TorqueCurve();
  EXPECT_TRUE(log.contains("You are trying to set your vehicle gear to 0 or below! Why you trying to do this???",
                           engine::LogLevel::Error));
  // The speed tables divide by the number of gears, so it has to be at least 1.
  EXPECT_EQ(car.totalGears, 1);
}

}  // namespace
