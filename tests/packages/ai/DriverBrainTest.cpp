/*
 * Checks the route geometry and the driving decisions built on it, on small hand-made routes whose
 * distances can be worked out on paper. The route tests call the path directly, while the fixture
 * tests feed the brain one pose and speed per update and read back the command and the mode.
 * Nothing moves by itself, so a stuck car is simply the same pose passed again. The brain keeps
 * state between updates, so the number and order of calls matter wherever being stuck, reversing
 * or a reset is tested.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "packages/ai/DriverBrain.h"
#include "packages/ai/RoutePath.h"

namespace {

using engine::Vector3;
using packages::DriverBrain;
using packages::DriverSense;
using packages::DriverStyle;
using packages::RoutePath;

// 200 m north, then a right-angle turn east for 100 m.
RoutePath lShape() { return RoutePath({{0, 0, 0}, {0, 0, 200}, {100, 0, 200}}); }

TEST(RoutePath, MeasuresAndProjectsOnTheGround) {
  const RoutePath path = lShape();
  EXPECT_FLOAT_EQ(path.length(), 300.0f);
  EXPECT_EQ(path.pointAt(250.0f), (Vector3{50, 0, 200}));
  EXPECT_EQ(path.pointAt(-5.0f), (Vector3{0, 0, 0}));
  EXPECT_EQ(path.pointAt(999.0f), (Vector3{100, 0, 200}));
  const auto right = path.project({3, 7, 50});
  EXPECT_FLOAT_EQ(right.distanceAlong, 50.0f);
  EXPECT_FLOAT_EQ(right.lateralOffset, 3.0f) << "right of the way of travel is positive; height is ignored";
  // On the second leg travel is east, so north is the left side: 200 + 60 m along, and z = 204
  // lies 4 m to the left.
  const auto left = path.project({60, 0, 204});
  EXPECT_FLOAT_EQ(left.distanceAlong, 260.0f);
  EXPECT_FLOAT_EQ(left.lateralOffset, -4.0f);
}

TEST(RoutePath, SearchNearAPreviousAnswerKeepsToTheRightStretch) {
  // Out and back along two parallel streets 10 m apart.
  const RoutePath path({{0, 0, 0}, {0, 0, 100}, {10, 0, 100}, {10, 0, 0}});
  // The point is 5.5 m from the way out but 4.5 m from the way back, so a free search lands at 110
  // + 80 = 190 m. The window 20 ± 30 m reaches only the first street.
  const Vector3 between{5.5f, 0, 20};
  EXPECT_GT(path.project(between).distanceAlong, 110.0f) << "the nearer street is the way back";
  EXPECT_NEAR(path.projectNear(between, 20.0f, 30.0f).distanceAlong, 20.0f, 1e-3f);
}

TEST(RoutePath, SearchWindowTakesEverySegmentThatReachesIntoIt) {
  // The same two streets: out along x = 0 (0 to 100 m), across (100 to 110 m),
  // back along x = 10 (110 to 210 m).
  const RoutePath path({{0, 0, 0}, {0, 0, 100}, {10, 0, 100}, {10, 0, 0}});
  const Vector3 nearerOut{4.5f, 0, 20};
  const Vector3 nearerBack{5.5f, 0, 20};
  struct Case {
    const char* what;
    Vector3 point;
    float around, window, expectedAlong;
  };
  // The window is around ± window and picks whole segments, so an answer may lie outside it: 105 ±
  // 5 touches the way out at its 100 m end, yet the projection comes back as 20 m. Both edges are
  // inclusive.
  const Case cases[] = {
      {"the way out ends on the window's near edge and counts", nearerOut, 105.0f, 5.0f, 20.0f},
      {"the way back starts on the window's far edge and counts", nearerBack, 55.0f, 55.0f, 190.0f},
      {"the way back lies past the window", nearerBack, 50.0f, 50.0f, 20.0f},
      {"the way out lies before the window", nearerOut, 160.0f, 50.0f, 190.0f},
      {"a window past the end falls back to the whole route", nearerOut, 500.0f, 10.0f, 20.0f},
      {"a window before the start falls back to the whole route", nearerBack, -50.0f, 10.0f, 190.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(path.projectNear(c.point, c.around, c.window).distanceAlong, c.expectedAlong, 1e-3f);
  }
}

TEST(RoutePath, AddsUpTheBendsBetweenTwoDistances) {
  const RoutePath path({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 0, 100}});
  EXPECT_NEAR(path.turnAngleBetween(0.0f, 40.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(path.turnAngleBetween(40.0f, 60.0f), 90.0f, 1e-3f);
  // The bends are 90 degrees right at 50 m and 90 left at 100 m. Signed angles would cancel to 0,
  // so sizes are added.
  EXPECT_NEAR(path.turnAngleBetween(0.0f, 150.0f), 180.0f, 1e-3f) << "an S-bend counts both ways";
  EXPECT_NEAR(packages::signedGroundAngle({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-3f);
  EXPECT_NEAR(packages::signedGroundAngle({0, 0, 1}, {-1, 0, 0}), -90.0f, 1e-3f);
}

class DriverBrainTest : public testing::Test {
 protected:
  RoutePath path = lShape();
  DriverStyle style;
  DriverBrain brain;
  void SetUp() override {
    style.topSpeed = 50.0f;
    style.cornerSpeed = 20.0f;
    brain = DriverBrain(&path, style);
  }
  // One update of 0.02 s by default, so 50 calls stand for a second.
  packages::DrivingCommand at(Vector3 position, Vector3 forward, float speed, float dt = 0.02f) {
    return brain.update(DriverSense{position, forward, speed}, dt);
  }
};

TEST_F(DriverBrainTest, StraightAndSlowItFloorsTheThrottle) {
  const auto c = at({0, 0, 10}, {0, 0, 1}, 10.0f);
  EXPECT_FLOAT_EQ(c.throttle, 1.0f);
  EXPECT_FLOAT_EQ(c.brake, 0.0f);
  EXPECT_NEAR(c.steer, 0.0f, 1e-3f);
}

TEST_F(DriverBrainTest, SteersTowardTheLineFromEitherSide) {
  EXPECT_GT(at({-4, 0, 50}, {0, 0, 1}, 20.0f).steer, 0.1f) << "left of the line: steer right";
  EXPECT_LT(at({4, 0, 50}, {0, 0, 1}, 20.0f).steer, -0.1f) << "right of the line: steer left";
}

TEST_F(DriverBrainTest, BrakesBeforeABendItCannotTakeAtSpeedButNotOnAnOpenStraight) {
  // The bend is at 200 m. Slowing from 50 to 20 m/s takes 7.5 m/s² over the 140 m left here, but
  // 52.5 m/s² over the 20 m left at 180.
  const auto early = at({0, 0, 60}, {0, 0, 1}, 50.0f);
  EXPECT_EQ(early.brake, 0.0f);
  const auto late = at({0, 0, 180}, {0, 0, 1}, 50.0f);
  EXPECT_GT(late.brake, 0.0f);
  EXPECT_EQ(late.throttle, 0.0f);
  EXPECT_LT(brain.targetSpeed(), 30.0f);
}

TEST_F(DriverBrainTest, HoldsABrakeZonesSpeedAndDropsItAfterwards) {
  brain.setSpeedLimit(15.0f);
  const auto inside = at({0, 0, 40}, {0, 0, 1}, 30.0f);
  EXPECT_GT(inside.brake, 0.0f);
  EXPECT_FLOAT_EQ(brain.targetSpeed(), 15.0f);
  brain.setSpeedLimit(std::nullopt);
  const auto after = at({0, 0, 41}, {0, 0, 1}, 30.0f);
  EXPECT_FLOAT_EQ(after.throttle, 1.0f);
}

TEST_F(DriverBrainTest, StuckAgainstAWallItBacksOutThenDrivesOn) {
  // 99 updates make 1.98 s. Two more follow, reaching 2.02 s, so rounding in the summed time
  // cannot decide the result.
  for (int i = 0; i < 99; ++i) at({0, 0, 30}, {0, 0, 1}, 0.0f);
  EXPECT_EQ(brain.mode(), DriverBrain::Mode::Driving) << "not stuck before two seconds";
  at({0, 0, 30}, {0, 0, 1}, 0.0f);
  at({0, 0, 30}, {0, 0, 1}, 0.0f);
  EXPECT_EQ(brain.mode(), DriverBrain::Mode::Reversing);
  const auto back = at({0, 0, 30}, {0, 0, 1}, -3.0f);
  EXPECT_TRUE(back.reverse);
  for (int i = 0; i < 100; ++i) at({0, 0, 29}, {0, 0, 1}, -3.0f);
  EXPECT_EQ(brain.mode(), DriverBrain::Mode::Driving);
  EXPECT_EQ(brain.recoveries(), 1);
}

TEST_F(DriverBrainTest, TurnedAroundItTurnsBackInsteadOfDrivingTheWrongWay) {
  const auto c = at({0, 0, 50}, {0, 0, -1}, 0.0f);
  EXPECT_EQ(brain.mode(), DriverBrain::Mode::Reversing);
  EXPECT_TRUE(c.reverse);
}

TEST_F(DriverBrainTest, AHopelessSpotAsksForOneResetAndNoMoreUntilItHasMovedOn) {
  int requests = 0;
  for (int i = 0; i < 3000; ++i) {
    at({0, 0, 30}, {0, 0, 1}, 0.0f);
    // The request is taken as soon as it is seen, so a count above 1 means the brain asked again
    // during the 60 s.
    if (brain.resetRequested()) {
      ++requests;
      brain.takeResetRequest();
    }
  }
  EXPECT_EQ(requests, 1) << "a rickshaw stuck for good is not reset over and over";
  EXPECT_GT(brain.recoveries(), DriverBrain::kReversesBeforeReset);

  // Far on down the route, a fresh trap may ask again.
  for (int i = 0; i < 3000 && !brain.resetRequested(); ++i) at({0, 0, 150}, {0, 0, 1}, 0.0f);
  EXPECT_TRUE(brain.resetRequested());
}

TEST_F(DriverBrainTest, StopsAtTheEndWhenAskedTo) {
  brain.style().finishStopDistance = 10.0f;
  // 95 m into the second leg is 295 of 300 m, so 5 m remain, inside the 10 m stop distance.
  const auto c = at({95, 0, 200}, {1, 0, 0}, 20.0f);
  EXPECT_EQ(brain.mode(), DriverBrain::Mode::Finished);
  EXPECT_FLOAT_EQ(c.brake, 1.0f);
  EXPECT_FLOAT_EQ(c.throttle, 0.0f);
}

TEST(DriverBrainWithoutRoute, StandsStill) {
  DriverBrain brain;
  const auto c = brain.update(DriverSense{}, 0.02f);
  EXPECT_FLOAT_EQ(c.throttle, 0.0f);
  EXPECT_FLOAT_EQ(c.brake, 1.0f);
}

}  // namespace
