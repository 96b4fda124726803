/*
 * Checks a single step of waypoint following as a plain calculation, without a scene or an engine.
 * A step takes the chain, the mover's pose, the pointer, the seconds and the speeds, and returns
 * the new pose and pointer. The tests set time or speed to zero to look at reaching, jumping and
 * turning apart from driving.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VectorAsserts.h"
#include "modes/WaypointLoop.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using modes::LoopPose;
using modes::WaypointLoop;

// Two waypoints east of the origin; the mover stands at the origin facing north.
struct ReachCase {
  std::string name;
  float firstWaypointX;  // metres
  int pointerAfter;
};

class WaypointLoopReachTest : public testing::TestWithParam<ReachCase> {};

TEST_P(WaypointLoopReachTest, AWaypointCountsAsReachedFromFiveMetresIn) {
  const ReachCase& c = GetParam();
  const std::vector<LoopPose> chain{{{c.firstWaypointX, 0, 0}}, {{50, 0, 0}}};
  // With zero seconds the mover stays where it is, so only the reach rule can change the pointer.
  const auto step = WaypointLoop::step(chain, {}, 0, 0.0f, {});
  EXPECT_EQ(step.pointer, c.pointerAfter);
  // The distance is to the waypoint aimed at when the step began: the first row reports 4 although
  // its pointer already names the waypoint at 50.
  EXPECT_FLOAT_EQ(step.distance, c.firstWaypointX);
  EXPECT_FALSE(step.jumped);
}

const ReachCase kReachCases[] = {
    {"Inside", 4.0f, 1},
    {"ExactlyFive", 5.0f, 1},
    {"JustOutside", 5.001f, 0},
};

INSTANTIATE_TEST_SUITE_P(Distances, WaypointLoopReachTest, testing::ValuesIn(kReachCases),
                         [](const testing::TestParamInfo<ReachCase>& tested) { return tested.param.name; });

TEST(WaypointLoopTest, ReachingTheLastWaypointJumpsOntoTheFirstInsteadOfDrivingBack) {
  // West differs from the mover's own north, so a rotation taken from the waypoint cannot be
  // confused with one that was kept.
  const Quaternion west = Quaternion::euler(0, -90, 0);
  const std::vector<LoopPose> chain{{{0, 0, 0}, west}, {{40, 0, 0}}, {{80, 0, 0}}};
  // From 78 to 80 is 2 metres, within reach of the last waypoint, so pointer 2 goes round to 0.
  const auto step = WaypointLoop::step(chain, {{78, 0, 0}}, 2, 0.0f, {});
  EXPECT_TRUE(step.jumped);
  EXPECT_EQ(step.pointer, 0);
  EXPECT_TRUE(testing_support::near(step.pose.position, {0, 0, 0}));
  EXPECT_TRUE(testing_support::near(step.pose.rotation * Vector3::forward(), {-1, 0, 0}))
      << "takes the first waypoint's rotation too; standing on it gives nothing to turn to";
}

TEST(WaypointLoopTest, TurnsTowardTheWaypointByTheRotationShareAndDrivesAlongItsNewHeading) {
  const std::vector<LoopPose> chain{{{100, 0, 0}}};
  const LoopPose north{};
  // Half the turn from north to east is north-east; a full share or more faces east.
  const auto half = WaypointLoop::step(chain, north, 0, 0.5f, {.moveSpeed = 10.0f, .rotationSpeed = 1.0f});
  // The share is speed times seconds, 1 * 0.5 = 0.5, which turns 45 of the 90 degrees. The 5
  // metres then follow the new heading and end near (3.54, 0, 3.54).
  const Vector3 northEast = Vector3{1, 0, 1}.normalized();
  EXPECT_TRUE(testing_support::near(half.pose.rotation * Vector3::forward(), northEast));
  EXPECT_TRUE(testing_support::near(half.pose.position, northEast * 5.0f)) << "10 m/s for half a second";
  EXPECT_TRUE(testing_support::near(half.targetPoint, {100, 0, 0}));

  // Here the share is 3 * 1 = 3, which must be capped at the full turn or the mover would swing
  // past east.
  const auto full = WaypointLoop::step(chain, north, 0, 1.0f, {.moveSpeed = 0.0f, .rotationSpeed = 3.0f});
  EXPECT_TRUE(testing_support::near(full.pose.rotation * Vector3::forward(), {1, 0, 0}));
  EXPECT_TRUE(testing_support::near(full.pose.position, {0, 0, 0})) << "no speed, no move";
}

}  // namespace
