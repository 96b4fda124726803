/*
 * Checks the crash health bar, the offers that restore it and the counter behind the rating prompt
 * as plain rules, with no scene. A meter goes from its start through crashes to empty and comes
 * back by a refill, while an offer takes a coin balance and hands back the balance that results.
 * The meter and the offers are tested apart, so nothing here ties a paid offer to a refill.
 */
#include <vector>

#include <gtest/gtest.h>

#include "play/highway/HealthMeter.h"
#include "play/highway/HealthOffer.h"
#include "play/highway/RatePromptCounter.h"

namespace {

using play::HealthMeter;
using play::HealthOffer;

TEST(HealthMeterTest, ThreeCrashStepsShowTwoOneZeroAndARefillShowsTwo) {
  HealthMeter meter;
  meter.start();
  EXPECT_EQ(meter.number(), 3);
  for (const int expected : {2, 1, 0}) {
    meter.crash();
    EXPECT_EQ(meter.number(), expected);
  }
  EXPECT_TRUE(meter.empty());
  meter.crash();
  EXPECT_GE(meter.fill(), 0.0f) << "the bar never goes below empty";
  EXPECT_TRUE(meter.empty());

  meter.refill();
  EXPECT_FLOAT_EQ(meter.fill(), 0.2f);
  EXPECT_EQ(meter.number(), 2) << "a refill gives two, not three";
  meter.crash();
  EXPECT_FALSE(meter.empty());
  meter.crash();
  EXPECT_TRUE(meter.empty()) << "the next offer comes after two more crash steps";
}

// The number is ten times the fill, rounded: 0.25 gives 2.5 and shows 2, while 0.35 gives 3.5 and
// shows 4. Rounding halves up would turn the first into 3.
TEST(HealthMeterTest, TheNumberRoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(HealthMeter::numberFor(0.25f), 2);
  EXPECT_EQ(HealthMeter::numberFor(0.35f), 4);
  EXPECT_EQ(HealthMeter::numberFor(0.149f), 1);
  EXPECT_EQ(HealthMeter::numberFor(0.0f), 0);
}

struct OfferCase {
  const char* name;
  bool video;
  bool completed;
  int balance;
  bool restored;
  bool coinsShort;
  int coinsLeft;
};

class HealthOfferTest : public testing::TestWithParam<OfferCase> {};

TEST_P(HealthOfferTest, LeavesTheBalanceTheOfferPromises) {
  const OfferCase& c = GetParam();
  const auto result = c.video ? HealthOffer::afterVideo(c.completed, c.balance) : HealthOffer::pay(c.balance);
  EXPECT_EQ(result.restored, c.restored);
  EXPECT_EQ(result.coinsShort, c.coinsShort);
  EXPECT_EQ(result.coinsLeft, c.coinsLeft);
}

// The price is 200 coins and must be covered in full, so 199 is refused and left as it is. A
// completed video restores health and adds 100 coins, taking 50 to 150; one closed early does
// neither and is not reported as a shortage.
const OfferCase kOfferCases[] = {
    {"PayWith199IsShort", false, false, 199, false, true, 199},
    {"PayWith200LeavesNothing", false, false, 200, true, false, 0},
    {"PayWith1000", false, false, 1000, true, false, 800},
    {"CompletedVideoWith50Leaves150", true, true, 50, true, false, 150},
    {"VideoClosedEarlyChangesNothing", true, false, 50, false, false, 50},
};

INSTANTIATE_TEST_SUITE_P(Offers, HealthOfferTest, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<OfferCase>& tested) { return tested.param.name; });

TEST(RatePromptCounterTest, ShowsOnTheEighthAndSixteenthRequestUnlessRated) {
  play::RatePromptCounter counter;
  std::vector<int> shownAt;
  for (int request = 1; request <= 24; ++request)
    if (counter.request(false)) shownAt.push_back(request);
  // Counting goes on after a prompt has been shown, so every further eighth request shows it
  // again.
  EXPECT_EQ(shownAt, (std::vector<int>{8, 16, 24}));

  play::RatePromptCounter rated;
  for (int request = 1; request <= 24; ++request) EXPECT_FALSE(rated.request(true)) << request;
}

}  // namespace
