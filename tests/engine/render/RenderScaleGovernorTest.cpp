#include "engine/render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RenderScaleGovernor;

// A run of frames that all take the same time.
struct FrameRun {
  int frames;
  double ms;
};

float feed(RenderScaleGovernor& governor, const std::vector<FrameRun>& runs) {
  for (const FrameRun& run : runs)
    for (int i = 0; i < run.frames; ++i) governor.observe(run.ms);
  return governor.scale();
}

// The default rule: a 17.5 ms budget, 30 frames a verdict, steps of 0.125
// between 0.5 and 1, and a raise only when the grown frame fits 80 % of the
// budget; below 0.5, down to 0.375, only for frames that miss 35 ms at 0.5.
TEST(RenderScaleGovernorTest, FrameTimesMoveTheScaleOneStepPerVerdict) {
  struct Case {
    const char* what;
    std::vector<FrameRun> runs;
    float expected;
  };
  const Case cases[] = {
      {"fast frames keep the full size", {{300, 9.0}}, 1.0f},
      {"a slow window lowers one step", {{30, 30.0}}, 0.875f},
      {"nothing moves before a whole window", {{29, 30.0}}, 1.0f},
      {"after a move a whole new window is waited for", {{30, 30.0}, {29, 30.0}}, 0.875f},
      {"slow frames go down step by step", {{90, 30.0}}, 0.625f},
      {"however slow, never below the lowest scale", {{600, 200.0}}, 0.375f},
      {"frames that miss 60 a second but make 30 stay at the floor", {{300, 30.0}}, 0.5f},
      {"frames that miss 30 a second at the floor go below it", {{150, 40.0}}, 0.375f},
      // 40 ms at 0.5 (22.5 at 0.375) becoming 15 ms: 26.7 at 0.5, inside 80 % of 35 ms.
      {"below the floor, frames with room for 30 a second climb back to it", {{150, 40.0}, {30, 15.0}}, 0.5f},
      // At the floor again the full budget rules: 15 ms would grow to 23.4 ms at 0.625.
      {"and no further than the full budget allows", {{150, 40.0}, {90, 15.0}}, 0.5f},
      {"a few spikes in a window of fast frames move nothing", {{20, 9.0}, {10, 80.0}}, 1.0f},
      {"frames just over the budget count as long", {{30, 17.6}}, 0.875f},
      {"frames on the budget are not long", {{30, 17.5}}, 1.0f},
      // At 0.75, 12 ms frames would grow to 16.3 ms at 0.875: over 80 % of the budget.
      {"no raise that the next verdict would take back", {{60, 30.0}, {120, 12.0}}, 0.75f},
      // 8 ms frames grow to 10.9 ms at 0.875 and to 14.2 ms at 1.0, both in reach.
      {"frames with room to spare climb back", {{60, 30.0}, {30, 8.0}}, 0.875f},
      {"and climb back all the way", {{60, 30.0}, {60, 8.0}}, 1.0f},
  };
  for (const Case& c : cases) {
    RenderScaleGovernor governor;
    EXPECT_FLOAT_EQ(feed(governor, c.runs), c.expected) << c.what;
  }
}

TEST(RenderScaleGovernorTest, ObserveHandsBackTheScaleForTheNextFrame) {
  RenderScaleGovernor governor;
  float last = 1.0f;
  for (int i = 0; i < 30; ++i) last = governor.observe(40.0);
  EXPECT_FLOAT_EQ(last, 0.875f) << "the frame that closes a window already gets the new scale";
  EXPECT_FLOAT_EQ(governor.scale(), last);
}

TEST(RenderScaleGovernorTest, ARuleOfItsOwnSetsTheBudgetRangeAndPace) {
  engine::RenderScaleRule rule;
  rule.frameBudgetMs = 33.3;  // 30 frames a second
  rule.minScale = 0.6f;
  rule.lowestScale = 0.6f;
  rule.playableBudgetMs = 33.3;
  rule.step = 0.2f;
  rule.framesPerVerdict = 5;
  RenderScaleGovernor governor(rule);
  EXPECT_FLOAT_EQ(feed(governor, {{5, 25.0}}), 1.0f) << "25 ms fits a 30 fps budget";
  EXPECT_FLOAT_EQ(feed(governor, {{5, 40.0}}), 0.8f);
  EXPECT_FLOAT_EQ(feed(governor, {{50, 40.0}}), 0.6f);
  // 10 ms at 0.6 grows to 17.8 ms at 0.8: well inside.
  EXPECT_FLOAT_EQ(feed(governor, {{5, 10.0}}), 0.8f);
}

}  // namespace
