/*
 * Checks the rule that counts hits down to a repair offer. The object holds only the allowance;
 * the caller keeps the running count, passes it to afterHit and stores the hitsLeft it gets back.
 * Which tags count as a hit is a separate static check.
 */
#include <string>

#include <gtest/gtest.h>

#include "play/HitAllowance.h"

namespace {

using play::HitAllowance;

TEST(HitAllowanceTest, ThreeAllowedHitsCountDownToTheRepairOfferAndARepairRestoresThem) {
  const HitAllowance allowance(3);
  int hitsLeft = allowance.allowedHits();

  // From 3 the first two hits leave 2 and then 1, each with a warning. The third arrives at 1 and
  // brings the offer instead.
  for (const int expected : {2, 1}) {
    const auto hit = allowance.afterHit(hitsLeft);
    EXPECT_EQ(hit.hitsLeft, expected);
    EXPECT_TRUE(hit.showWarning);
    EXPECT_FALSE(hit.offerRepair);
    hitsLeft = hit.hitsLeft;
  }
  const auto third = allowance.afterHit(hitsLeft);
  EXPECT_TRUE(third.offerRepair);
  EXPECT_FALSE(third.showWarning);
  EXPECT_EQ(third.hitsLeft, 1) << "the counter stays at 1 while the offer is open";

  hitsLeft = allowance.afterRepair();
  EXPECT_EQ(hitsLeft, 3);
  EXPECT_EQ(allowance.afterHit(hitsLeft).hitsLeft, 2) << "after a repair the countdown starts over";
  EXPECT_TRUE(allowance.afterHit(1).offerRepair) << "and the offer comes back once it is at 1 again";
}

TEST(HitAllowanceTest, AnAllowanceOfNoneOrOneOffersTheRepairAtTheFirstHit) {
  for (const int allowed : {0, 1}) {
    const HitAllowance allowance(allowed);
    const auto hit = allowance.afterHit(allowance.allowedHits());
    EXPECT_TRUE(hit.offerRepair) << allowed;
    // The count is handed back unchanged, so an allowance of 0 never drops below zero.
    EXPECT_EQ(hit.hitsLeft, allowed) << allowed;
  }
}

struct TagCase {
  std::string name;
  std::string tag;
  bool counts;
};

class HitTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(HitTagTest, OnlyThePoliceAreNeverHits) {
  EXPECT_EQ(HitAllowance::countsAsHit(GetParam().tag), GetParam().counts);
}

// Tags are compared exactly: "police" is exempt but "Police" counts, and so does an empty tag.
const TagCase kTagCases[] = {
    {"Police", "police", false},
    {"TagsAreCaseSensitive", "Police", true},
    {"Untagged", "", true},
    {"Traffic", "Ai", true},
    {"Ground", "Untagged", true},
};

// Uses each row's name as the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tags, HitTagTest, testing::ValuesIn(kTagCases),
                         [](const testing::TestParamInfo<TagCase>& tested) { return tested.param.name; });

}  // namespace
