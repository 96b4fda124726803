/*
 * Checks the vector types with small hand-worked inputs, mostly on three components, with a few
 * matching checks on two. The axis and angle tests fix the left-handed convention, in which a
 * positive angle about up turns forward to the right. Others cover splitting, reflecting,
 * stepping, blending and plain arithmetic. Exact equality is used where a result must be returned
 * untouched or the numbers carry no rounding, and a tolerance elsewhere. Zero-length input recurs
 * throughout, since it must give a defined result and not a division by zero.
 */
#include <gtest/gtest.h>

#include "VectorAsserts.h"

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

using testing_support::near;

// The components follow the usual formula: (1, 2, 3) x (4, 5, 6) = (12 - 15, 12 - 6, 5 - 8) = (-3,
// 6, -3). Left-handedness comes from which way the named axes point, not from a changed sign.
TEST(Vector3, CrossFollowsLeftHandedAxes) {
  struct Case {
    Vector3 a, b, expected;
  };
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up()},
      {Vector3::right(), Vector3::up(), Vector3::forward()},
      {Vector3::up(), Vector3::forward(), Vector3::right()},
      {Vector3::right(), Vector3::forward(), Vector3::down()},
      {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(Vector3::cross(c.a, c.b), c.expected));
    EXPECT_TRUE(near(Vector3::cross(c.b, c.a), -c.expected));
  }
}

TEST(Vector3, NormalizedKeepsDirectionAndDropsTinyVectors) {
  const Vector3 n = Vector3{3.0f, 0.0f, 4.0f}.normalized();
  EXPECT_TRUE(near(n, {0.6f, 0.0f, 0.8f}));
  EXPECT_FLOAT_EQ(n.magnitude(), 1.0f);

  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  // This pair brackets the cutoff: a length of 1e-6 is treated as zero, while 1e-4 still yields a
  // full unit vector. Callers cannot assume a normalized result has length 1.
  EXPECT_EQ((Vector3{1e-6f, 0.0f, 0.0f}).normalized(), Vector3::zero());
  EXPECT_TRUE(near(Vector3{1e-4f, 0.0f, 0.0f}.normalized(), Vector3::right()));

  Vector3 v{0.0f, -2.0f, 0.0f};
  v.normalize();
  EXPECT_EQ(v, Vector3::down());
  Vector3 z;
  z.normalize();
  EXPECT_EQ(z, Vector3::zero());

  EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
  EXPECT_FLOAT_EQ((Vector2{-3.0f, 4.0f}).normalized().x, -0.6f);
}

TEST(Vector3, AngleIsUnsignedAndAccurateForSmallAngles) {
  struct Case {
    Vector3 a, b;
    float degrees;
  };
  // The cosine of 0.01 degrees is about 1 - 1.5e-8, which rounds to exactly 1 in float. An
  // arccosine of the dot product would return 0 and miss the 1e-3 tolerance.
  const float small = 0.01f * kDeg2Rad;
  // Lengths do not matter, as the 2 against 5 row shows, and a zero vector on either side gives 0
  // degrees.
  const Case cases[] = {
      {Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::forward(), Vector3::back(), 180.0f},
      {Vector3::forward(), {1.0f, 0.0f, 1.0f}, 45.0f},
      {{2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 0.0f},
      {Vector3::forward(), {std::sin(small), 0.0f, std::cos(small)}, 0.01f},
      {Vector3::zero(), Vector3::up(), 0.0f},
      {Vector3::up(), Vector3::zero(), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(Vector3::angle(c.a, c.b), c.degrees, 1e-3f);
  }
}

TEST(Vector3, SignedAngleMatchesRotationSense) {
  // Turning forward to the right about up is the same sense as a positive yaw.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
              1e-4f);
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
              1e-4f);
  // The same turn seen from the opposite axis changes sign, so the axis decides which way counts
  // as positive.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f,
              1e-4f);
  // Positive pitch noses forward down.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::down(), Vector3::right()), 90.0f,
              1e-4f);
}

TEST(Vector3, ProjectionSplitsVectorIntoParts) {
  const Vector3 v{3.0f, 4.0f, -2.0f};
  const Vector3 normal{0.0f, 2.0f, 0.0f};  // deliberately not unit length
  // The normal has length 2, so the dot product 8 must be divided by the squared length 4: 8 / 4 *
  // (0, 2, 0) = (0, 4, 0). Without that division y would be 16.
  const Vector3 along = Vector3::project(v, normal);
  const Vector3 across = Vector3::projectOnPlane(v, normal);
  EXPECT_TRUE(near(along, {0.0f, 4.0f, 0.0f}));
  EXPECT_TRUE(near(across, {3.0f, 0.0f, -2.0f}));
  EXPECT_TRUE(near(along + across, v));
  // With a zero normal nothing lies along it and the whole vector lies across it, so the two parts
  // still add up to v.
  EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::projectOnPlane(v, Vector3::zero()), v);
}

TEST(Vector3, ReflectBouncesOffSurface) {
  EXPECT_TRUE(near(Vector3::reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(near(Vector3::reflect(Vector3::forward(), Vector3::back()), Vector3::back()));
  const Vector3 n = Vector3{1.0f, 1.0f, 0.0f}.normalized();
  // The dot product is about -0.707, so 2 * 0.707 * n = (1, 1, 0) is added to (-1, 0, 0), giving
  // straight up.
  EXPECT_TRUE(near(Vector3::reflect(Vector3::left(), n), Vector3::up()));
}

TEST(Vector3, MoveTowardsStopsOnTarget) {
  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // The second row has a distance of exactly maxDelta, the fourth has no distance to divide by,
  // and the last has a negative delta, which moves away from the target and is not clamped.
  const Case cases[] = {
      {Vector3::zero(), {10.0f, 0.0f, 0.0f}, 4.0f, {4.0f, 0.0f, 0.0f}},
      {Vector3::zero(), {3.0f, 0.0f, 4.0f}, 5.0f, {3.0f, 0.0f, 4.0f}},
      {Vector3::zero(), {3.0f, 0.0f, 4.0f}, 50.0f, {3.0f, 0.0f, 4.0f}},
      {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 1.0f, {1.0f, 1.0f, 1.0f}},
      {Vector3::zero(), {0.0f, 0.0f, -8.0f}, 2.0f, {0.0f, 0.0f, -2.0f}},
      {Vector3::zero(), {0.0f, 0.0f, 8.0f}, -2.0f, {0.0f, 0.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(Vector3::moveTowards(c.current, c.target, c.maxDelta), c.expected));
  }
  // Landing is exact, not merely close, so callers can compare against the target.
  EXPECT_EQ(Vector3::moveTowards(Vector3::zero(), {3.0f, 0.0f, 4.0f}, 5.0f),
            (Vector3{3.0f, 0.0f, 4.0f}));
  // 1 + (1e-8 - 1) rounds to 0 in float, so only returning the target itself lands.
  EXPECT_EQ(Vector3::moveTowards(Vector3::right(), {1e-8f, 0.0f, 0.0f}, 1.0f),
            (Vector3{1e-8f, 0.0f, 0.0f}));
  EXPECT_EQ(Vector2::moveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 6.0f), (Vector2{3.0f, 4.0f}));
  // The distance is 5, so a step of 2.5 goes half way and y is 4 / 2 = 2.
  EXPECT_FLOAT_EQ(Vector2::moveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f).y, 2.0f);
}

TEST(Vector3, LerpClampsButUnclampedExtrapolates) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{2.0f, -4.0f, 8.0f};
  EXPECT_EQ(Vector3::lerp(a, b, 0.5f), (Vector3{1.0f, -2.0f, 4.0f}));
  // Parameters outside 0 to 1 are pulled back to the ends, and the end value itself is expected,
  // with no rounding.
  EXPECT_EQ(Vector3::lerp(a, b, 3.0f), b);
  EXPECT_EQ(Vector3::lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::lerpUnclamped(a, b, 1.5f), (Vector3{3.0f, -6.0f, 12.0f}));
  EXPECT_EQ(Vector2::lerp({0.0f, 0.0f}, {2.0f, 2.0f}, 2.0f), (Vector2{2.0f, 2.0f}));
}

TEST(Vector3, ClampMagnitudeOnlyShortens) {
  // The length is 10, so halving every component brings it to the limit of 5 without changing
  // direction.
  EXPECT_TRUE(near(Vector3::clampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
  EXPECT_EQ(Vector3::clampMagnitude({0.0f, 1.0f, 1.0f}, 5.0f), (Vector3{0.0f, 1.0f, 1.0f}));
}

TEST(Vector3, ComponentWiseHelpers) {
  const Vector3 a{1.0f, -2.0f, 3.0f};
  const Vector3 b{-1.0f, 5.0f, 3.0f};
  EXPECT_EQ(Vector3::min(a, b), (Vector3{-1.0f, -2.0f, 3.0f}));
  EXPECT_EQ(Vector3::max(a, b), (Vector3{1.0f, 5.0f, 3.0f}));
  EXPECT_EQ(Vector3::scale(a, b), (Vector3{-1.0f, -10.0f, 9.0f}));
  EXPECT_FLOAT_EQ(Vector3::dot(a, b), -2.0f);
  // The components differ by 2, -7 and 0, which gives 4 + 49 under the root.
  EXPECT_FLOAT_EQ(Vector3::distance(a, b), std::sqrt(4.0f + 49.0f));

  Vector3 v = a;
  v[0] = 7.0f;
  v[2] += 1.0f;
  EXPECT_EQ(v, (Vector3{7.0f, -2.0f, 4.0f}));
  // Reading through a const reference selects the read-only form of the index operator, while the
  // writes above need the one that returns a reference.
  const Vector3& cv = v;
  EXPECT_EQ(cv[1], -2.0f);
}

TEST(Vector3, OperatorsWorkOnBothSides) {
  Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_EQ(v / 2.0f, (Vector3{0.5f, 1.0f, 1.5f}));
  v += {1.0f, 1.0f, 1.0f};
  v -= {0.0f, 0.0f, 4.0f};
  v *= 2.0f;
  v /= 4.0f;
  // The steps run (2, 3, 4), (2, 3, 0), (4, 6, 0) and finally (1, 1.5, 0), all exact in float, so
  // plain equality is enough.
  EXPECT_EQ(v, (Vector3{1.0f, 1.5f, 0.0f}));
  EXPECT_NE(v, -v);

  Vector2 w{1.0f, -1.0f};
  w *= 3.0f;
  EXPECT_EQ(2.0f * w - w, w);
  EXPECT_FLOAT_EQ(Vector2::dot(w, Vector2::right()), 3.0f);
  EXPECT_FLOAT_EQ(Vector2::distance(Vector2::zero(), {3.0f, 4.0f}), 5.0f);
  EXPECT_EQ(Vector2::scale({2.0f, 3.0f}, {4.0f, -1.0f}), (Vector2{8.0f, -3.0f}));
}

}  // namespace
}  // namespace engine
