/*
 * Pins down the scalar helpers for blending, clamping, stepping, wrapping, angles and smoothing,
 * mostly with tables of inputs and expected results. The cases concentrate on the edges: empty
 * ranges, negative input, steps larger than the distance left, and angles on either side of zero.
 * Smoothing is the one helper here with state between calls, held in a velocity that the caller
 * owns and passes in again each time.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathUtil, LerpClampsTAndUnclampedExtrapolates) {
  struct Case {
    float a, b, t, clamped, unclamped;
  };
  // In the last case the free blend gives 10 + (-20) * 2 = -30, while the clamped one stops at the
  // end value -10.
  const Case cases[] = {
      {0.0f, 10.0f, 0.0f, 0.0f, 0.0f},     {0.0f, 10.0f, 1.0f, 10.0f, 10.0f},
      {0.0f, 10.0f, 0.25f, 2.5f, 2.5f},    {0.0f, 10.0f, 1.5f, 10.0f, 15.0f},
      {0.0f, 10.0f, -0.5f, 0.0f, -5.0f},   {10.0f, -10.0f, 0.75f, -5.0f, -5.0f},
      {10.0f, -10.0f, 2.0f, -10.0f, -30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.t);
    EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.clamped);
    EXPECT_FLOAT_EQ(lerpUnclamped(c.a, c.b, c.t), c.unclamped);
  }
}

TEST(MathUtil, InverseLerpIsClampedAndSafeOnEmptyRange) {
  struct Case {
    float a, b, v, expected;
  };
  // A falling range works as well: (2.5 - 10) / (0 - 10) = 0.75. When both ends are equal the
  // answer is 0 for any value, so there is no division by a zero width.
  const Case cases[] = {
      {0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, 15.0f, 1.0f}, {0.0f, 10.0f, -5.0f, 0.0f},
      {10.0f, 0.0f, 2.5f, 0.75f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " v=" << c.v);
    EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.v), c.expected);
  }
}

TEST(MathUtil, ClampTakesBoundsInTheValueType) {
  // The value alone sets the type, and the whole-number bounds are converted to it. Otherwise a
  // float with int bounds would not compile or would lose its fraction.
  EXPECT_FLOAT_EQ(clamp(1.5f, 0, 1), 1.0f);
  EXPECT_FLOAT_EQ(clamp(-0.5f, 0, 1), 0.0f);
  EXPECT_EQ(clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(clamp01(0.3f), 0.3f);
}

TEST(MathUtil, MoveTowardsStepsWithoutOvershooting) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f},    // ordinary step up
      {10.0f, 0.0f, 3.0f, 7.0f},    // ordinary step down
      {-5.0f, -8.0f, 1.0f, -6.0f},  // negative values moving more negative
      {0.0f, 10.0f, 10.0f, 10.0f},  // step exactly the distance lands on it
      {0.0f, 10.0f, 25.0f, 10.0f},  // bigger step stops at the target
      {-5.0f, -8.0f, 5.0f, -8.0f},
      {2.0f, 2.0f, 1.0f, 2.0f},     // already there
      {2.0f, 2.0f, 0.0f, 2.0f},
      {0.0f, 10.0f, 0.0f, 0.0f},    // no step allowed
      {0.0f, 10.0f, -2.0f, -2.0f},  // negative step backs away
      {10.0f, 0.0f, -2.0f, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(MathUtil, MoveTowardsRepeatedlyLandsExactlyOnTarget) {
  // Steps that do not divide the distance must still end exactly on the target
  // and never pass it, from either side.
  for (const float target : {7.3f, -7.3f}) {
    float v = 0.0f;
    int steps = 0;
    // Comparing floats exactly is intended, as the final step must return the target itself. The
    // limit of 100 ends the loop if that ever fails.
    while (v != target && steps < 100) {
      const float next = moveTowards(v, target, 0.7f);
      EXPECT_LE(std::fabs(target - next), std::fabs(target - v));
      // The factor flips the sign for the negative target, so one check covers both directions.
      EXPECT_GE((target - next) * (target > 0.0f ? 1.0f : -1.0f), 0.0f) << "passed the target";
      v = next;
      ++steps;
    }
    EXPECT_EQ(v, target);
    // 7.3 / 0.7 is about 10.4, so ten full steps and a shortened one are needed.
    EXPECT_EQ(steps, 11);
  }
}

TEST(MathUtil, RepeatWrapsIntoHalfOpenRange) {
  struct Case {
    float t, length, expected;
  };
  // Negative input wraps upwards, -10 becoming 350, where the standard fmod would keep the sign
  // and give -10. A whole multiple of the length reads 0, never the length.
  const Case cases[] = {
      {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {720.0f, 360.0f, 0.0f},
      {-360.0f, 360.0f, 0.0f}, {5.5f, 2.0f, 1.5f},       {-0.5f, 2.0f, 1.5f},
      {0.0f, 360.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " mod " << c.length);
    EXPECT_NEAR(repeat(c.t, c.length), c.expected, 1e-4f);
  }
  // Slightly below zero would round to exactly 360; it must read as 0.
  const float tiny = repeat(-1e-6f, 360.0f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(MathUtil, PingPongBouncesBetweenZeroAndLength) {
  struct Case {
    float t, expected;
  };
  // With a length of 2 the pattern repeats every 4: 3 is on the way back and reads 4 - 3 = 1, and
  // 5.5 is 1.5 into the second round.
  const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f},
                        {4.0f, 0.0f}, {5.5f, 1.5f}, {-1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(pingPong(c.t, 2.0f), c.expected, 1e-5f);
  }
}

TEST(MathUtil, DeltaAngleTakesShortestWayAcrossZero) {
  struct Case {
    float a, b, expected;
  };
  // From 350 to 10 the plain difference is -340, and adding a full turn gives 20. A half turn
  // reads as +180 in both directions, and 181 becomes -179.
  const Case cases[] = {
      {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
      {180.0f, 0.0f, 180.0f},  {0.0f, 720.0f, 0.0f},    {-10.0f, 370.0f, 20.0f},
      {90.0f, -90.0f, 180.0f}, {0.0f, 181.0f, -179.0f}, {720.0f, 45.0f, 45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
    const float d = deltaAngle(c.a, c.b);
    EXPECT_NEAR(d, c.expected, 1e-4f);
    // Strict here and inclusive below, so that a half turn has a single answer.
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(MathUtil, AngleBlendsCrossZeroTheShortWay) {
  // Compared through deltaAngle because the blend may come out as 0 or as 360, which are the same
  // direction.
  EXPECT_NEAR(deltaAngle(0.0f, lerpAngle(350.0f, 10.0f, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(deltaAngle(0.0f, lerpAngle(350.0f, 10.0f, 2.0f)), 10.0f, 1e-4f);  // t clamps
  EXPECT_NEAR(deltaAngle(0.0f, moveTowardsAngle(350.0f, 10.0f, 5.0f)), 355.0f - 360.0f, 1e-4f);
  // The short way is 20 degrees, less than the step of 30, so it lands on the target.
  EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_FLOAT_EQ(moveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathUtil, ApproximatelyScalesToleranceWithMagnitude) {
  struct Case {
    float a, b;
    bool expected;
  };
  // A difference of 1 passes at a million, where it is one part in a million, but 0.001 fails next
  // to 1.
  const Case cases[] = {
      {0.1f + 0.2f, 0.3f, true}, {0.0f, 1e-6f, true},     {0.0f, 1e-3f, false},
      {1.0f, 1.001f, false},     {1e6f, 1e6f + 1.0f, true}, {1e6f, 1e6f + 100.0f, false},
      {-5.0f, 5.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " ~ " << c.b);
    EXPECT_EQ(approximately(c.a, c.b), c.expected);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(approximately(c.b, c.a), c.expected);
  }
}

TEST(MathUtil, SignTreatsZeroAsPositive) {
  EXPECT_EQ(sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as positive too.
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(-1e-30f), -1.0f);
  EXPECT_EQ(sign(3.0f), 1.0f);
}

TEST(MathUtil, SmoothDampSettlesWithoutOvershoot) {
  // From a usual frame to one of 2 seconds, far longer than the smoothing time of 0.3, where a
  // careless step would overshoot.
  for (const float dt : {1.0f / 60.0f, 0.1f, 2.0f}) {
    SCOPED_TRACE(dt);
    float v = 0.0f;
    float velocity = 0.0f;
    float previous = v;
    for (int i = 0; i < 2000; ++i) {
      // The velocity is updated by each call and must be kept between frames, or the motion would
      // start from rest every time.
      v = smoothDamp(v, 10.0f, velocity, 0.3f, dt);
      EXPECT_LE(v, 10.0f);
      EXPECT_GE(v, previous) << "a critically damped spring from rest never turns back";
      previous = v;
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }
}

TEST(MathUtil, SmoothDampStopsOnTargetInsteadOfPassingIt) {
  // Arriving fast would carry the spring past the target; it stops dead there.
  for (const float start : {0.0f, 20.0f}) {
    SCOPED_TRACE(start);
    // Aimed at the target from either side. At 200 a second, 0.1 seconds would cover 20, twice the
    // distance of 10.
    float velocity = start < 10.0f ? 200.0f : -200.0f;
    const float v = smoothDamp(start, 10.0f, velocity, 0.3f, 0.1f);
    EXPECT_EQ(v, 10.0f);
    // Cleared as well, so that the next call does not push the value off the target.
    EXPECT_EQ(velocity, 0.0f);
  }
}

TEST(MathUtil, SmoothDampRespectsMaxSpeedAndZeroFrame) {
  float velocity = 0.0f;
  float v = 0.0f;
  const float dt = 0.1f;
  for (int i = 0; i < 20; ++i) {
    const float next = smoothDamp(v, 1000.0f, velocity, 0.5f, dt, 5.0f);
    // At most 5 * 0.1 = 0.5 per call, however far the target is, with a small margin for rounding.
    EXPECT_LE(next - v, 5.0f * dt + 1e-4f);
    v = next;
  }
  EXPECT_GT(v, 0.0f);

  float still = 0.0f;
  const float held = smoothDamp(3.0f, 10.0f, still, 0.3f, 0.0f);
  EXPECT_FLOAT_EQ(held, 3.0f);
  // A velocity worked out by dividing by a frame time of zero would be NaN and spoil each later
  // call.
  EXPECT_FALSE(std::isnan(still));
}

}  // namespace
}  // namespace engine
