/*
 * Checks the arithmetic of the fuel tank without a vehicle: how a level reads on the gauge, when a
 * refill is offered, and how fast an engine burns fuel. The tank object holds only its capacity
 * and rate; the level is passed in and returned, so a caller must carry it from step to step.
 */
#include <string>

#include <gtest/gtest.h>

#include "play/FuelTank.h"

namespace {

using play::FuelTank;

constexpr float kPhysicsStepSeconds = 0.02f;
constexpr float kDefaultRate = 0.1f;  // per second at the rated engine speed

struct GaugeCase {
  std::string name;
  float level;
  float fill;
  bool offerRefill;
};

class FuelGaugeTest : public testing::TestWithParam<GaugeCase> {};

TEST_P(FuelGaugeTest, ShowsTheLevelAndOpensTheOfferAtOneTenth) {
  const GaugeCase& c = GetParam();
  const auto reading = FuelTank::readGauge(c.level);
  EXPECT_EQ(reading.fill, c.fill);
  EXPECT_EQ(reading.offerRefill, c.offerRefill);
}

// The limit itself counts as low, so 0.1 opens the offer and 0.1001 does not. Fills are held
// between 0 and 1, and a level below empty still opens the offer.
const GaugeCase kGaugeCases[] = {
    {"ExactlyOneTenthOpensTheOffer", 0.1f, 0.1f, true},
    {"JustAboveOneTenthDoesNot", 0.1001f, 0.1001f, false},
    {"RefilledTankDoesNot", 0.8f, 0.8f, false},
    {"EmptyTankOpensIt", 0.0f, 0.0f, true},
    {"AboveAFullTankShowsFull", 1.4f, 1.0f, false},
    {"BelowEmptyShowsEmpty", -0.2f, 0.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Levels, FuelGaugeTest, testing::ValuesIn(kGaugeCases),
                         [](const testing::TestParamInfo<GaugeCase>& tested) { return tested.param.name; });

struct BurnCase {
  std::string name;
  float capacity;
  float level;
  float engineRpm;
  float seconds;  // whole physics steps of kPhysicsStepSeconds
  float expected;
};

class FuelBurnTest : public testing::TestWithParam<BurnCase> {};

TEST_P(FuelBurnTest, BurnsInProportionToEngineSpeedWithinTheTank) {
  const BurnCase& c = GetParam();
  const FuelTank tank(c.capacity, kDefaultRate);
  float level = c.level;
  // The added half rounds to the nearest step. A quotient that came out slightly under a whole
  // number would otherwise be cut down and lose a step.
  const int steps = static_cast<int>(c.seconds / kPhysicsStepSeconds + 0.5f);
  for (int i = 0; i < steps; ++i) level = tank.levelAfterStep(level, c.engineRpm, kPhysicsStepSeconds);
  EXPECT_NEAR(level, c.expected, 1e-5f);
}

// Burn is the rate times rpm over the rated 10000: 3000 rpm burns 0.1 * 0.3 = 0.03 a second,
// taking 0.8 to 0.77. A level of 0.01 at rated speed is gone in 0.1 s and then stays at 0. A level
// above the capacity is cut to it in one step, even with the engine stopped.
const BurnCase kBurnCases[] = {
    {"ThreeThousandRpmBurnsThreeHundredthsASecond", 1.0f, 0.8f, 3000.0f, 1.0f, 0.77f},
    {"RatedSpeedBurnsTheRate", 1.0f, 0.8f, 10000.0f, 2.0f, 0.6f},
    {"StoppedEngineBurnsNothing", 1.0f, 0.5f, 0.0f, 5.0f, 0.5f},
    {"NeverBelowEmpty", 1.0f, 0.01f, 10000.0f, 3.0f, 0.0f},
    {"NeverAboveTheCapacity", 0.6f, 0.9f, 0.0f, 0.02f, 0.6f},
};

INSTANTIATE_TEST_SUITE_P(Engines, FuelBurnTest, testing::ValuesIn(kBurnCases),
                         [](const testing::TestParamInfo<BurnCase>& tested) { return tested.param.name; });

TEST(FuelTankTest, FromARefillAtThreeThousandRpmTheOfferComesAfterAboutTwentyThreeSeconds) {
  const FuelTank tank(1.0f, kDefaultRate);
  float level = FuelTank::kRefilledLevel;
  int steps = 0;
  // The step limit ends the loop if the offer never comes, so the test fails on the time below and
  // does not hang. From 0.8 down to 0.1 at 0.03 a second takes about 23.3 s, or some 1170 steps.
  while (!FuelTank::readGauge(level).offerRefill && steps < 100000) {
    level = tank.levelAfterStep(level, 3000.0f, kPhysicsStepSeconds);
    ++steps;
  }
  const float seconds = static_cast<float>(steps) * kPhysicsStepSeconds;
  EXPECT_GT(seconds, 23.0f);
  EXPECT_LT(seconds, 23.5f) << "0.7 of a tank at 0.03 a second";
}

}  // namespace
