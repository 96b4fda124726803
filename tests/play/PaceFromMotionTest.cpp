/*
 * Checks how a ground speed, measured against a full speed of 1.5, becomes a walking flag and a
 * pace: 0.75 gives 0.5, 4.0 is capped at 1, and 0.05 counts as standing.
 */
#include "play/PaceFromMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(PaceFromMotionTest, GroundSpeedBecomesTheGaitsPace) {
  const struct {
    float metresPerSecond;
    bool walking;
    float pace;
  } cases[] = {{0.0f, false, 0.0f}, {0.05f, false, 0.0f}, {0.75f, true, 0.5f}, {1.5f, true, 1.0f}, {4.0f, true, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metresPerSecond);
    const auto p = play::PaceFromMotion::paceAt(c.metresPerSecond, 1.5f);
    EXPECT_EQ(p.walking, c.walking);
    EXPECT_FLOAT_EQ(p.pace, c.pace);
  }
}

}  // namespace
