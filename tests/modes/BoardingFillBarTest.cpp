/*
 * Pins the boarding bar's step arithmetic: each step inside a zone adds 0.008, stops at 1 and
 * holds the rickshaw until the bar is full. The bar keeps no state of its own here, so the caller
 * feeds each returned fill into the next step.
 */
#include <string>

#include <gtest/gtest.h>

#include "modes/BoardingFillBar.h"

namespace {

using modes::BoardingFillBar;

TEST(BoardingFillBarTest, FromEmptyItHoldsTheRickshawFor124StepsAndReleasesItExactlyAtFullOnThe125th) {
  for (const char* zone : {"pick-up", "drop-off"}) {  // both zones start from an empty bar
    float fill = 0.0f;
    int steps = 0;
    modes::FillBarStep step;
    // The cap of 1000 steps stops the loop if the bar never completes. 125 steps of 0.008 make 1,
    // and the fill must then be exactly 1.0f in spite of float rounding.
    do {
      step = BoardingFillBar::afterStepInside(fill);
      fill = step.fill;
      ++steps;
      if (!step.complete) {
        ASSERT_TRUE(step.holdVehicle) << zone << " step " << steps;
        ASSERT_LT(fill, 1.0f) << zone << " step " << steps;
      }
    } while (!step.complete && steps < 1000);
    EXPECT_EQ(steps, 125) << zone;
    EXPECT_EQ(fill, 1.0f) << zone;
    EXPECT_FALSE(step.holdVehicle) << zone << ": released in the step the bar fills";
  }
}

struct FillCase {
  std::string name;
  float before;
  float after;
  bool complete;
};

class BoardingFillBarStepTest : public testing::TestWithParam<FillCase> {};

TEST_P(BoardingFillBarStepTest, AddsOneStepsWorthAndNeverPassesFull) {
  const FillCase& c = GetParam();
  const auto step = BoardingFillBar::afterStepInside(c.before);
  EXPECT_FLOAT_EQ(step.fill, c.after);
  EXPECT_EQ(step.complete, c.complete);
  EXPECT_EQ(step.holdVehicle, !c.complete);
}

// The third case shows the clamp: 0.995 + 0.008 would be 1.003, so 1 is returned and the step
// completes.
const FillCase kFillCases[] = {
    {"FirstStep", 0.0f, 0.008f, false},
    {"HalfWay", 0.5f, 0.508f, false},
    {"LastStepIsClampedToFull", 0.995f, 1.0f, true},
    {"ABarLeftFullCompletesAtOnce", 1.0f, 1.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Fills, BoardingFillBarStepTest, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& tested) { return tested.param.name; });

}  // namespace
