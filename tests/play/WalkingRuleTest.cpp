// The walking rule apart from any scene: how the stick, the speed factor and
// the headings make the walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VectorAsserts.h"
#include "play/WalkingRule.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using play::WalkingInput;
using play::WalkingRule;

constexpr float kStep = 0.02f;
const float kNaturalFactor = std::sqrt(1.5f);

struct WalkCase {
  std::string name;
  float moveSpeed;
  Vector2 stick;
  float bodyHeadingDegrees;
  Vector3 velocity;  // metres per second
  float pace;
};

class WalkingRuleTable : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkingRuleTable, WalksAsTheStickAndHeadingSay) {
  const WalkCase& c = GetParam();
  WalkingInput in;
  in.stick = c.stick;
  in.bodyHeadingDegrees = c.bodyHeadingDegrees;
  in.followedHeadingDegrees = c.bodyHeadingDegrees;
  in.cameraHeadingDegrees = c.bodyHeadingDegrees;
  in.stepSeconds = kStep;
  const auto out = WalkingRule(c.moveSpeed).step(in);
  EXPECT_TRUE(out.walking);
  EXPECT_TRUE(testing_support::near(out.velocity, c.velocity, 1e-3f));
  EXPECT_NEAR(out.moveVector.magnitude(), c.pace * c.moveSpeed, 1e-3f) << "one speed factor in the move vector";
  EXPECT_NEAR(out.pace, c.pace, 1e-3f);
  EXPECT_NEAR(out.footstepPitch, c.pace + 0.8f, 1e-3f);
}

const float kRim45 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Sticks, WalkingRuleTable,
    ::testing::Values(
        WalkCase{"FullUpCountsTheFactorTwice", 6.0f, {0.0f, 1.0f}, 0.0f, {0.0f, 0.0f, 36.0f}, 1.0f},
        WalkCase{"FullUpAtTheNaturalFactor", kNaturalFactor, {0.0f, 1.0f}, 0.0f, {0.0f, 0.0f, 1.5f}, 1.0f},
        WalkCase{"FullRight", 6.0f, {1.0f, 0.0f}, 0.0f, {36.0f, 0.0f, 0.0f}, 1.0f},
        WalkCase{"FullDown", 6.0f, {0.0f, -1.0f}, 0.0f, {0.0f, 0.0f, -36.0f}, 1.0f},
        // 45 degrees at the rim walks half a stick each way: 0.707 of full pace.
        WalkCase{"DiagonalAtTheRim", 6.0f, {kRim45, kRim45}, 0.0f, {18.0f, 0.0f, 18.0f}, kRim45},
        WalkCase{"HalfUp", kNaturalFactor, {0.0f, 0.5f}, 0.0f, {0.0f, 0.0f, 0.75f}, 0.5f},
        WalkCase{"BarelyTouched", 6.0f, {0.0f, 0.05f}, 0.0f, {0.0f, 0.0f, 1.8f}, 0.05f},
        // The stick is read in the body's axes: facing +x, up walks along +x.
        WalkCase{"UpWhileFacingEast", 6.0f, {0.0f, 1.0f}, 90.0f, {36.0f, 0.0f, 0.0f}, 1.0f},
        WalkCase{"RightWhileFacingSouth", 6.0f, {1.0f, 0.0f}, 180.0f, {-36.0f, 0.0f, 0.0f}, 1.0f}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return param.param.name; });

TEST(WalkingRule, AReleasedStickStandsStillAndSilent) {
  WalkingInput in;
  in.followedHeadingDegrees = 30.0f;
  in.cameraHeadingDegrees = 120.0f;
  in.stepSeconds = kStep;
  const auto out = WalkingRule(6.0f).step(in);
  EXPECT_FALSE(out.walking);
  EXPECT_TRUE(testing_support::near(out.velocity, Vector3::zero(), 0.0f));
  EXPECT_EQ(out.pace, 0.0f);
  EXPECT_EQ(out.footstepPitch, 0.0f);
  EXPECT_EQ(out.followedHeadingDegrees, 30.0f) << "standing still, the figure does not turn after the camera";
}

TEST(WalkingRule, TheHeadingFollowsTheCameraUnwrapped) {
  WalkingInput in;
  in.stick = {0.0f, 1.0f};
  in.stepSeconds = kStep;
  in.followedHeadingDegrees = 350.0f;
  in.cameraHeadingDegrees = 450.0f;  // the camera has turned on past a full circle
  const auto out = WalkingRule(6.0f).step(in);
  EXPECT_NEAR(out.followedHeadingDegrees, 350.0f + 100.0f * kStep * WalkingRule::kHeadingFollowPerSecond, 1e-3f);
  // The move goes by the heading the body has now, not the one it turns to.
  EXPECT_TRUE(testing_support::near(out.velocity, (Vector3{0.0f, 0.0f, 36.0f}), 1e-3f));
}

TEST(WalkingRule, TheModelFacesTheSoftenedStickInTheBodysAxes) {
  WalkingInput in;
  in.stick = {kRim45, -kRim45};
  in.bodyHeadingDegrees = 90.0f;
  const auto out = WalkingRule(6.0f).step(in);
  EXPECT_TRUE(testing_support::near(out.localFacing, (Vector3{0.5f, 0.0f, -0.5f}), 1e-4f));
}

}  // namespace
