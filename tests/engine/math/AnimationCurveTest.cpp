/*
 * Tests curves that run through keyframes, with tangents shaping the stretch between two keys and
 * wrap modes deciding what is read outside them. Curves are built from a key list, by linear, or
 * key by key through addKey, which keeps them sorted by time. The wrap cases run as one
 * parameterised test, and each case gets a readable name.
 */
#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ParamName.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurveTest, PassesThroughKeysAndFollowsTangents) {
  // Flat tangents: an ease from 0 to 10 with the midpoint halfway.
  AnimationCurve ease{Keyframe(0.0f, 0.0f), Keyframe(2.0f, 10.0f)};
  EXPECT_FLOAT_EQ(ease.evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(ease.evaluate(2.0f), 10.0f);
  EXPECT_FLOAT_EQ(ease.evaluate(1.0f), 5.0f);
  // A straight line would read 2.5 here. With flat tangents the smooth blend gives 3 * 0.25^2 - 2
  // * 0.25^3 = 0.156 of the rise, about 1.56.
  EXPECT_LT(ease.evaluate(0.5f), 2.5f);  // slow start
  // Matching tangents make a straight line.
  AnimationCurve line = AnimationCurve::linear(0.0f, 0.0f, 2.0f, 10.0f);
  // The slope is 10 / 2 = 5, so the value is 5 times the time.
  for (float t : {0.25f, 0.5f, 1.3f, 1.9f}) EXPECT_NEAR(line.evaluate(t), 5.0f * t, 1e-5f);
  // An infinite tangent holds the step.
  AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()), Keyframe(1.0f, 3.0f)};
  EXPECT_FLOAT_EQ(step.evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  // With no keys there is nothing to hold, and the curve reads zero at any time.
  EXPECT_EQ(empty.evaluate(3.0f), 0.0f);
  AnimationCurve one{Keyframe(1.0f, 4.0f)};
  EXPECT_EQ(one.evaluate(-5.0f), 4.0f);
  EXPECT_EQ(one.evaluate(5.0f), 4.0f);
}

struct WrapCase {
  WrapMode mode;
  float time;
  float expected;
};

class AnimationCurveWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AnimationCurveWrapTest, BeforeAndAfterTheKeys) {
  const WrapCase c = GetParam();
  // The line has slope 2 over a length of 2. Loop turns 2.5 into 0.5 and reads 1, and turns -0.5
  // into 1.5 and reads 3. PingPong runs back from the end, so 2.5 becomes 1.5 and reads 3.
  AnimationCurve curve = AnimationCurve::linear(0.0f, 0.0f, 2.0f, 4.0f);
  curve.preWrapMode = c.mode;
  curve.postWrapMode = c.mode;
  EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-4f);
}

std::string wrapCaseName(const ::testing::TestParamInfo<WrapCase>& info) {
  // Indexed by the enum's numeric value, so the order here must match that of WrapMode.
  const char* const modes[] = {"Clamp", "Once", "Loop", "PingPong"};
  return modes[static_cast<int>(info.param.mode)] + std::string("At") + testing_support::paramName(info.param.time);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationCurveWrapTest,
                         ::testing::Values(WrapCase{WrapMode::Clamp, 3.0f, 4.0f}, WrapCase{WrapMode::Clamp, -1.0f, 0.0f},
                                           WrapCase{WrapMode::Once, 7.0f, 4.0f}, WrapCase{WrapMode::Once, -7.0f, 0.0f},
                                           WrapCase{WrapMode::Loop, 2.5f, 1.0f}, WrapCase{WrapMode::Loop, -0.5f, 3.0f},
                                           WrapCase{WrapMode::PingPong, 2.5f, 3.0f},
                                           WrapCase{WrapMode::PingPong, 3.5f, 1.0f},
                                           WrapCase{WrapMode::PingPong, -0.5f, 1.0f}),
                         wrapCaseName);

TEST(AnimationCurveTest, AddKeyKeepsOrderRejectsDuplicatesAndSmooths) {
  AnimationCurve c;
  // The result is the index where the key landed. The second key has an earlier time and so also
  // gets 0, pushing the first one up.
  EXPECT_EQ(c.addKey(2.0f, 4.0f), 0);
  EXPECT_EQ(c.addKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.addKey(1.0f, 1.0f), 1);
  // A second key at time 1 is refused with -1, and the value 1 stays.
  EXPECT_EQ(c.addKey(1.0f, 9.0f), -1);
  ASSERT_EQ(c.length(), 3u);
  EXPECT_EQ(c[1].time, 1.0f);
  // The middle key's automatic tangent runs parallel to its neighbours' chord; ends are flat.
  EXPECT_FLOAT_EQ(c[1].inTangent, 2.0f);
  // The neighbours are (0, 0) and (2, 4), so the chord's slope is 4 / 2 = 2.
  EXPECT_FLOAT_EQ(c[1].outTangent, 2.0f);
  EXPECT_EQ(c[0].outTangent, 0.0f);
  EXPECT_EQ(c[2].inTangent, 0.0f);
  // Full weight flattens the tangent that addKey had set to 2.
  c.smoothTangents(1, 1.0f);
  EXPECT_EQ(c[1].outTangent, 0.0f);
  // Time 3 lies past the key at 2, so the moved key changes places with it and its new index is
  // returned. Indices held from before a move may be stale.
  EXPECT_EQ(c.moveKey(1, Keyframe(3.0f, 5.0f)), 2);
  EXPECT_EQ(c[2].value, 5.0f);
  EXPECT_EQ(c.moveKey(0, Keyframe(2.0f, 0.0f)), -1);  // time taken: unchanged
  EXPECT_EQ(c.length(), 3u);
  EXPECT_EQ(c[0].time, 0.0f);
}

TEST(AnimationCurveTest, GearTorqueShapeHoldsPastItsLastKey) {
  // Shaped like a first-gear torque curve: rises, peaks, falls to zero at the gear's top speed.
  AnimationCurve gear{Keyframe(0.0f, 2.0f), Keyframe(8.0f, 2.5f), Keyframe(40.0f, 0.0f)};
  gear.postWrapMode = WrapMode::Once;
  EXPECT_FLOAT_EQ(gear.evaluate(8.0f), 2.5f);
  EXPECT_GT(gear.evaluate(4.0f), 2.0f);
  EXPECT_LT(gear.evaluate(4.0f), 2.5f);
  EXPECT_GT(gear.evaluate(20.0f), 0.0f);
  // Once holds the last key's value, so twice the top speed still gives zero.
  EXPECT_FLOAT_EQ(gear.evaluate(80.0f), 0.0f);
}

}  // namespace
