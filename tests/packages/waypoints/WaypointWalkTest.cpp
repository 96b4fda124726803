/*
 * Steps a WaypointWalk by hand, without a scene, and checks the pose it returns. The caller owns
 * the pose and the points and passes both into each step; the walk keeps only its progress, seen
 * through nextPoint and arrived. Because of that split a test can move the figure or the points
 * between steps, or compare two walks over the same path. The table covers single steps from a
 * fresh walk, and the later tests cover sequences of steps.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "packages/waypoints/WaypointWalk.h"

namespace {

using engine::Vector3;
using packages::WalkerPose;
using packages::WalkSettings;
using packages::WaypointWalk;

// Quick enough to turn fully within any step of these cases.
constexpr float kSnapTurn = 1.0e6f;

// A case gives one step and its outcome. The expected nextPoint is the index of the point still
// being headed for, and it equals the number of points once the walk has arrived.
struct StepCase {
  std::string name;
  std::vector<Vector3> points;
  WalkerPose start;
  float speed;    // m/s
  float seconds;  // one step
  Vector3 position;
  float heading;  // degrees
  bool arrived;
  std::size_t nextPoint;
};

class WaypointWalkStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(WaypointWalkStepTest, OneStepLandsWhereTheRuleSays) {
  const StepCase& c = GetParam();
  // A new walk for each case means nextPoint starts at 0, so the first point has to be reached
  // before the path proper begins.
  WaypointWalk walk(WalkSettings{c.speed, kSnapTurn});
  const WalkerPose pose = walk.step(c.points, c.start, c.seconds);
  EXPECT_NEAR(pose.position.x, c.position.x, 1e-5f);
  EXPECT_NEAR(pose.position.y, c.position.y, 1e-5f);
  EXPECT_NEAR(pose.position.z, c.position.z, 1e-5f);
  EXPECT_NEAR(pose.headingDegrees, c.heading, 1e-3f);
  EXPECT_EQ(walk.arrived(), c.arrived);
  EXPECT_EQ(walk.nextPoint(), c.nextPoint);
}

// Heading 0 faces +z and 90 faces +x. In the corner case the 2 m step finds the first point under
// foot, spends 1 m reaching (0, 0, 1) and the other 1 m toward (3, 0, 1), ending at (1, 0, 1)
// facing 90. In the climbing case the segment is 5 m long (3 up, 4 along), so 2.5 m is half of it,
// while the heading ignores the height.
const StepCase kStepCases[] = {
    {"StraightWalksSpeedTimesSeconds", {{0, 0, 0}, {0, 0, 10}}, {{0, 0, 0}, 0}, 2.0f, 1.0f, {0, 0, 2}, 0.0f, false, 1},
    {"CornerCarriesTheRestRoundIt", {{0, 0, 0}, {0, 0, 1}, {3, 0, 1}}, {{0, 0, 0}, 0}, 2.0f, 1.0f, {1, 0, 1}, 90.0f,
     false, 2},
    {"OvershootStopsOnTheLastPoint", {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, 0}, 2.0f, 5.0f, {0, 0, 1}, 0.0f, true, 2},
    {"ZeroLengthSegmentIsSteppedOver", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 3}}, {{0, 0, 0}, 0}, 2.0f, 1.0f,
     {0, 0, 2}, 0.0f, false, 3},
    {"SinglePointIsWalkedTo", {{2, 0, 0}}, {{0, 0, 0}, 0}, 1.0f, 1.0f, {1, 0, 0}, 90.0f, false, 0},
    {"SinglePointUnderFootIsReached", {{2, 0, 0}}, {{2, 0, 0}, 30}, 1.0f, 0.0f, {2, 0, 0}, 30.0f, true, 1},
    {"EmptyPathStaysAndCountsAsThere", {}, {{4, 0, 5}, 45}, 2.0f, 1.0f, {4, 0, 5}, 45.0f, true, 0},
    {"FromOffThePathItHeadsForTheFirstPoint", {{0, 0, -4}, {0, 0, 10}}, {{0, 0, 0}, 0}, 1.0f, 1.0f, {0, 0, -1},
     180.0f, false, 0},
    {"ClimbingCountsTheSlopeButFacesOnTheGround", {{0, 0, 0}, {0, 3, 4}}, {{0, 0, 0}, 90}, 1.0f, 2.5f, {0, 1.5f, 2},
     0.0f, false, 1},
    {"NoTimeNoMove", {{0, 0, 0}, {0, 0, 10}}, {{0, 0, 5}, 10}, 2.0f, 0.0f, {0, 0, 5}, 10.0f, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Paths, WaypointWalkStepTest, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& tested) { return tested.param.name; });

TEST(WaypointWalkTest, ManySmallStepsEndWhereOneLongStepDoes) {
  const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 1.3f}, {2.1f, 0, 1.3f}, {2.1f, 0, 4}};
  WaypointWalk fine(WalkSettings{1.7f, kSnapTurn});
  WaypointWalk coarse(WalkSettings{1.7f, kSnapTurn});
  WalkerPose small{{0, 0, 0}, 0};
  // 125 steps of 0.02 s make up the 2.5 s of the single long step. The returned pose must be fed
  // back in, since the walk does not hold the position itself.
  for (int i = 0; i < 125; ++i) small = fine.step(path, small, 0.02f);
  const WalkerPose big = coarse.step(path, {{0, 0, 0}, 0}, 2.5f);
  EXPECT_NEAR(Vector3::distance(small.position, big.position), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::distance(big.position, {2.1f, 0, 2.15f}), 0.0f, 1e-4f)
      << "4.25 m walked: 1.3 north, 2.1 east, 0.85 north again";
  EXPECT_EQ(small.headingDegrees, big.headingDegrees);
  EXPECT_EQ(fine.nextPoint(), coarse.nextPoint());
}

TEST(WaypointWalkTest, TurnsAtItsTurnSpeedTheShortWayRound) {
  // Facing 170 degrees, the way is -170 (west of south): 20 degrees through 180, not 340 back.
  const std::vector<Vector3> path{{0, 0, 0}, {-std::sin(170.0f * 3.14159265f / 180.0f) * 10, 0,
                                               std::cos(170.0f * 3.14159265f / 180.0f) * 10}};
  // 100 degrees a second for 0.1 s allows 10 degrees a step, so the 20 degree turn needs both
  // steps below.
  WaypointWalk walk(WalkSettings{1.0f, 100.0f});
  WalkerPose pose{{0, 0, 0}, 170.0f};
  pose = walk.step(path, pose, 0.1f);
  EXPECT_NEAR(engine::Vector3::distance(pose.position, {0, 0, 0}), 0.1f, 1e-5f) << "it walks while it turns";
  // The remainder folds the difference into -180 to 180, so a heading written as 180 or as -180
  // passes alike.
  EXPECT_NEAR(std::remainder(pose.headingDegrees - 180.0f, 360.0f), 0.0f, 1e-3f) << "10 degrees in 0.1 s";
  pose = walk.step(path, pose, 0.1f);
  EXPECT_NEAR(std::remainder(pose.headingDegrees + 170.0f, 360.0f), 0.0f, 1e-3f) << "and then faces the way";
}

TEST(WaypointWalkTest, OnceThereItStaysUntilRestarted) {
  const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 1}};
  WaypointWalk walk(WalkSettings{2.0f, kSnapTurn});
  // The step could cover 2 m and the path is 1 m long, so this one call completes the walk.
  WalkerPose pose = walk.step(path, {{0, 0, 0}, 0}, 1.0f);
  ASSERT_TRUE(walk.arrived());
  pose.position = {5, 0, 5};  // carried off by something else
  EXPECT_EQ(walk.step(path, pose, 1.0f).position, (Vector3{5, 0, 5})) << "an arrived walk moves nothing";
  walk.restart();
  EXPECT_FALSE(walk.arrived());
  EXPECT_EQ(walk.nextPoint(), 0u);
  // From (5, 0, 5) the first point is the square root of 50 away, about 7.07 m, and the path adds
  // 1 m.
  EXPECT_NEAR(walk.remainingDistance(path, pose.position), std::sqrt(50.0f) + 1.0f, 1e-4f)
      << "back to the first point, then the path";
}

TEST(WaypointWalkTest, PointsThatMoveBetweenStepsAreFollowed) {
  std::vector<Vector3> path{{0, 0, 0}, {0, 0, 4}};
  WaypointWalk walk(WalkSettings{1.0f, kSnapTurn});
  WalkerPose pose = walk.step(path, {{0, 0, 0}, 0}, 1.0f);
  EXPECT_NEAR(walk.remainingDistance(path, pose.position), 3.0f, 1e-5f);
  for (Vector3& point : path) point = point + Vector3{3, 0, 0};  // the vehicle carrying the path moved
  // The walk keeps its place by index, so it heads straight for the shifted second point and does
  // not go back to the first. From (0, 0, 1) to (3, 0, 4) is about 4.24 m, within the 10 m this
  // step allows.
  pose = walk.step(path, pose, 10.0f);
  EXPECT_TRUE(walk.arrived());
  EXPECT_EQ(pose.position, (Vector3{3, 0, 4}));
  EXPECT_EQ(walk.remainingDistance(path, pose.position), 0.0f);
}

}  // namespace
