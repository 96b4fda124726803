/*
 * Checks how the hits a run has left become stars and a message, and how the drop-off amount is
 * worded. The rating cases form one table that feeds a single parameterised test, so a new case
 * needs only a new row. A separate run test chains the hit allowance into the rating, so the
 * counter it rates comes from hits and a repair instead of hand-picked numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "modes/DropOffMessage.h"
#include "modes/StarRating.h"
#include "play/HitAllowance.h"

namespace {

using modes::StarRating;

struct RatingCase {
  std::string name;
  int allowedHits;
  int hitsLeft;
  int stars;
  std::string message;
};

class StarRatingTest : public testing::TestWithParam<RatingCase> {};

TEST_P(StarRatingTest, RatesTheHitsOfTheRun) {
  const RatingCase& c = GetParam();
  const auto rating = StarRating::rate(c.allowedHits, c.hitsLeft);
  // Stops here on an empty result, because the lines below dereference it.
  ASSERT_TRUE(rating.has_value());
  EXPECT_EQ(rating->stars, c.stars);
  EXPECT_EQ(rating->message, c.message);
}

const std::string kFive = "CONGRATS YOU GOT FIVE STAR RATING KEEP IT UP.";
const std::string kFour = "CONGRATS YOU GOT FOUR STAR RATING KEEP IT UP.";
const std::string kTwo = "YOU GOT TWO STAR RATING NEXT TIME BE CAREFULL.";

// The rows pin the edge between four and two stars: 1 hit left of 2 still earns four, while 2 of 5
// and 1 of 3 earn two.
const RatingCase kRatingCases[] = {
    {"NoHitOfThreeGivesFive", 3, 3, 5, kFive},
    {"OneHitOfThreeGivesFour", 3, 2, 4, kFour},
    {"TwoHitsOfThreeGiveTwo", 3, 1, 2, kTwo},
    {"ThreeHitsOfFiveGiveTwo", 5, 2, 2, kTwo},
    {"NoHitsLeftGivesTwo", 3, 0, 2, kTwo},
    {"AllowanceOfOneAlwaysGivesFive", 1, 1, 5, kFive},
    {"AllowanceOfTwoAtOneLeftGivesFour", 2, 1, 4, kFour},
};

INSTANTIATE_TEST_SUITE_P(Runs, StarRatingTest, testing::ValuesIn(kRatingCases),
                         [](const testing::TestParamInfo<RatingCase>& tested) { return tested.param.name; });

TEST(StarRatingRunTest, ARunThatRanOutOfHitsAndPaidForTheRepairIsRatedFive) {
  const play::HitAllowance allowance(3);
  int hitsLeft = allowance.allowedHits();
  bool offered = false;
  for (int hit = 0; hit < 3; ++hit) {
    const auto result = allowance.afterHit(hitsLeft);
    hitsLeft = result.hitsLeft;
    // Keeps an offer made by any of the hits, so a later result without one does not clear it.
    offered = offered || result.offerRepair;
  }
  ASSERT_TRUE(offered);
  // The repair replaces the spent counter, so the rating sees the state after it and not the three
  // hits taken.
  hitsLeft = allowance.afterRepair();
  const auto rating = StarRating::rate(allowance.allowedHits(), hitsLeft);
  ASSERT_TRUE(rating.has_value());
  EXPECT_EQ(rating->stars, 5);
}

TEST(StarRatingRunTest, ACounterAboveTheAllowanceGivesNoRating) {
  EXPECT_FALSE(StarRating::rate(3, 4).has_value());
}

TEST(DropOffMessageTest, NamesTheLevelsAmountInDecimal) {
  EXPECT_EQ(modes::DropOffMessage::forAmount(250), "YOU GOT $250 Congrats.");
  EXPECT_EQ(modes::DropOffMessage::forAmount(0), "YOU GOT $0 Congrats.");
  EXPECT_EQ(modes::DropOffMessage::forAmount(1005), "YOU GOT $1005 Congrats.") << "no thousands separator";
}

}  // namespace
