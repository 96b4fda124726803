/*
 * Checks quaternion rotations by what they do to known directions, and by comparing each operation
 * with another way of reaching the same orientation. Euler angles come first, since later tests
 * use them to build inputs and expected results; reading them back is checked by rebuilding the
 * rotation, because different angle triples can name the same one. The rest covers axis-angle
 * form, composition, inverses, aiming, blending, and stepping towards a target. Comparisons mostly
 * go through a helper that ignores the overall sign, as q and -q turn things identically.
 * Degenerate input must give a finite, usable rotation.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "VectorAsserts.h"

#include <cmath>

namespace engine {
namespace {

using testing_support::near;

// Leans on approximatelyEqual accepting q and -q as equal, which AxesAndEqualityHelpers checks.
// Comparing components directly would reject correct results that merely came out with the
// opposite sign.
testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  if (approximatelyEqual(a, b, tolerance)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                     << ") is not the rotation (" << b.x << ", " << b.y << ", "
                                     << b.z << ", " << b.w << ")";
}

bool isFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Flipping all four signs leaves the rotation unchanged, so this makes an input that looks
// different but must behave the same.
Quaternion negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(Quaternion, EulerAxesTurnTheWayTheGameExpects) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},  // positive yaw turns right
      {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},   // positive pitch noses down
      {{0.0f, 0.0f, 90.0f}, Vector3::up(), Vector3::left()},
      {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
      {{0.0f, 180.0f, 0.0f}, Vector3::right(), Vector3::left()},
      // Order: roll first, then pitch, then yaw. Roll takes up to left, yaw then
      // takes left to forward; yaw applied first would leave up alone.
      {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
      // Pitch takes up to forward, then yaw takes forward to right.
      {{90.0f, 90.0f, 0.0f}, Vector3::up(), Vector3::right()},
      // Roll takes right to up, pitch takes up to forward, yaw takes forward to right.
      {{90.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    // The product rotates the vector, so each row checks the sense of a turn and not merely its
    // size.
    EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.input, c.expected));
  }
}

TEST(Quaternion, EulerComposesYawPitchRollFromSingleAxes) {
  // Each row is pitch, yaw, roll in degrees, matching the argument order of euler. The product
  // below picks a[1] first because yaw is the outermost turn.
  const float angles[][3] = {{30.0f, 60.0f, -45.0f}, {-80.0f, 200.0f, 15.0f}, {120.0f, -10.0f, 300.0f}};
  for (const auto& a : angles) {
    const Quaternion expected = Quaternion::angleAxis(a[1], Vector3::up()) *
                                Quaternion::angleAxis(a[0], Vector3::right()) *
                                Quaternion::angleAxis(a[2], Vector3::forward());
    EXPECT_TRUE(sameRotation(Quaternion::euler(a[0], a[1], a[2]), expected));
  }
}

// Each angle must come back in the half-open range from 0 up to but not including 360. Whole turns
// are dropped, so a yaw of 725 reads as 725 - 720 = 5 and a roll of -400 as -400 + 720 = 320.
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 input, expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{0.0f, -10.0f, 0.0f}, {0.0f, 350.0f, 0.0f}},
      {{-10.0f, 0.0f, 0.0f}, {350.0f, 0.0f, 0.0f}},
      {{0.0f, 0.0f, -45.0f}, {0.0f, 0.0f, 315.0f}},
      {{0.0f, 370.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
      {{30.0f, 725.0f, -400.0f}, {30.0f, 5.0f, 320.0f}},
      {{-60.0f, -170.0f, 190.0f}, {300.0f, 190.0f, 190.0f}},
      {{45.0f, 180.0f, 0.0f}, {45.0f, 180.0f, 0.0f}},
      {{89.0f, 45.0f, 10.0f}, {89.0f, 45.0f, 10.0f}},
      {{-89.5f, 300.0f, 359.0f}, {270.5f, 300.0f, 359.0f}},
      {{360.0f, -360.0f, 720.0f}, {0.0f, 0.0f, 0.0f}},
      {{0.0f, 359.999f, 0.0f}, {0.0f, 359.999f, 0.0f}},
      // Past vertical, the same rotation is named with pitch back under 90.
      {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
    const Quaternion q = Quaternion::euler(c.input);
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Comparing through deltaAngle measures the gap around the circle, so 359.999 against an
      // expected 0 counts as 0.001 off and not 359.999.
      EXPECT_NEAR(deltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f) << "component " << i;
    }
    // The rebuilt rotation is the stronger check: it catches three plausible angles that do not
    // belong together.
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), q, 2e-5f));
  }
}

TEST(Quaternion, EulerAnglesRoundTripOverWholeRange) {
  // A coarse sweep with odd steps so no case sits on a tidy angle.
  for (float pitch = -170.0f; pitch <= 180.0f; pitch += 37.0f) {
    // The steps are whole numbers, which floats add exactly, so the sweep visits 10 pitches, 15
    // yaws and 9 rolls, 1350 poses in all.
    for (float yaw = -350.0f; yaw <= 400.0f; yaw += 53.0f) {
      for (float roll = -180.0f; roll <= 180.0f; roll += 41.0f) {
        const Quaternion q = Quaternion::euler(pitch, yaw, roll);
        const Vector3 e = q.eulerAngles();
        // Only the rotation is compared, because pitches beyond 90 legitimately read back as other
        // angles: -170 returns as 350 with yaw and roll each half a turn away. The assert ends the
        // test at the first bad pose and prints it.
        ASSERT_TRUE(sameRotation(Quaternion::euler(e), q, 2e-5f))
            << pitch << ", " << yaw << ", " << roll;
      }
    }
  }
}

// At a pitch of 90 yaw and roll turn about the same vertical line, so only their difference
// survives: yaw 30 with roll 20 is the same pose as yaw 10 with roll 0. At -90 it is their sum.
// The cases therefore list an expected pitch only, and the rest is judged by rebuilding the
// rotation.
TEST(Quaternion, EulerAnglesStayRobustLookingStraightUpOrDown) {
  struct Case {
    Vector3 input;
    float pitch;
  };
  const Case cases[] = {
      {{90.0f, 30.0f, 0.0f}, 90.0f},     {{-90.0f, 200.0f, 0.0f}, 270.0f},
      {{90.0f, 30.0f, 20.0f}, 90.0f},    {{-90.0f, -40.0f, 75.0f}, 270.0f},
      {{89.99f, 10.0f, 5.0f}, 89.99f},   {{-89.999f, 123.0f, -7.0f}, 270.001f},
      {{90.001f, 0.0f, 0.0f}, 89.999f},  {{270.0f, 15.0f, 15.0f}, 270.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
    const Quaternion q = Quaternion::euler(c.input);
    const Vector3 e = q.eulerAngles();
    // Finiteness is asserted first so that a NaN is reported as such and does not surface as a
    // puzzling angle mismatch.
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    EXPECT_NEAR(deltaAngle(e.x, c.pitch), 0.0f, 2e-3f);
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), q, 2e-5f));
    EXPECT_TRUE(near(Quaternion::euler(e).forward(), q.forward(), 1e-4f));
  }
  // With no roll the heading survives intact, which is what a camera pitched to
  // look straight down relies on.
  const Vector3 e = Quaternion::euler(90.0f, 30.0f, 0.0f).eulerAngles();
  // Any pair with yaw - roll = 30 would describe this pose. Requiring 30 and 0 fixes the choice:
  // at vertical, the whole turn goes into yaw.
  EXPECT_NEAR(e.y, 30.0f, 1e-3f);
  EXPECT_NEAR(deltaAngle(e.z, 0.0f), 0.0f, 1e-3f);
}

// The axis comes back at unit length whatever length went in. An angle above 180 keeps its value,
// so 270 about right must not return as 90 about left.
TEST(Quaternion, AngleAxisRoundTrips) {
  struct Case {
    float degrees;
    Vector3 axis;
  };
  const Case cases[] = {
      {90.0f, Vector3::up()}, {30.0f, {1.0f, 1.0f, 0.0f}}, {270.0f, Vector3::right()},
      {179.0f, {0.0f, -2.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::angleAxis(c.degrees, c.axis).toAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, c.degrees, 1e-3f);
    EXPECT_TRUE(near(axis, c.axis.normalized(), 1e-5f));
  }
  // Starting from -1 shows that the call really writes the angle, even when there is no turn to
  // report.
  float degrees = -1.0f;
  Vector3 axis;
  Quaternion::identity().toAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  // Identity has no axis of its own, yet callers still get a unit vector they can use without a
  // special case.
  EXPECT_FLOAT_EQ(axis.magnitude(), 1.0f);
  // A zero axis cannot be normalized, so the requested 45 degrees are dropped and no turn results.
  EXPECT_EQ(Quaternion::angleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
  const Quaternion yaw = Quaternion::angleAxis(90.0f, Vector3::up());
  const Quaternion pitch = Quaternion::angleAxis(90.0f, Vector3::right());
  // Pitch first sends forward to down, which yaw leaves alone.
  EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), Vector3::down()));
  // Yaw first sends forward to right, which pitch leaves alone.
  EXPECT_TRUE(near((pitch * yaw) * Vector3::forward(), Vector3::right()));
  const Vector3 v{0.3f, -1.2f, 2.0f};
  // The vector lies on none of the axes, so a swapped order or a lost component would show.
  EXPECT_TRUE(near((yaw * pitch) * v, yaw * (pitch * v)));
}

TEST(Quaternion, InverseUndoesRotation) {
  const Quaternion q = Quaternion::euler(25.0f, -130.0f, 60.0f);
  EXPECT_TRUE(sameRotation(q * q.inverse(), Quaternion::identity()));
  EXPECT_TRUE(sameRotation(q.inverse() * q, Quaternion::identity()));
  const Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(near(q.inverse() * (q * v), v, 1e-5f));

  // A scaled quaternion still inverts as a quaternion.
  const Quaternion big{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
  // A quaternion times its conjugate gives its squared length, here 3 * 3 = 9, so the true inverse
  // must also divide by 9.
  EXPECT_TRUE(sameRotation(big * big.inverse(), Quaternion::identity()));
  EXPECT_TRUE(sameRotation(big.normalized(), q));
  // There is no direction to keep in an all-zero quaternion, so normalizing falls back to identity
  // and avoids dividing by zero.
  EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 0.0f}).normalized(), Quaternion::identity());
}

TEST(Quaternion, LookRotationFacesDirectionAndKeepsUp) {
  struct Case {
    Vector3 forward, up;
  };
  // Several directions are not unit length and several ups are not perpendicular to them. For
  // forward (1, 1, 1) the up (0, 1, 0) loses its forward part and becomes (-1/3, 2/3, -1/3) before
  // normalizing.
  const Case cases[] = {
      {Vector3::forward(), Vector3::up()}, {Vector3::right(), Vector3::up()},
      {Vector3::back(), Vector3::up()},    {{1.0f, 1.0f, 1.0f}, Vector3::up()},
      {{0.0f, -3.0f, 1.0f}, Vector3::up()}, {{2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
      {Vector3::forward(), Vector3::right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    const Vector3 f = c.forward.normalized();
    EXPECT_TRUE(near(q.forward(), f));
    // Up is the requested up with its forward part removed.
    EXPECT_TRUE(near(q.up(), Vector3::projectOnPlane(c.up, f).normalized()));
    // In these left-handed axes up x forward gives right, so the operand order matters: swapping
    // them would give left.
    EXPECT_TRUE(near(q.right(), Vector3::cross(q.up(), q.forward())));
  }
  // A level heading is a pure yaw: lookRotation agrees with euler.
  EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::right()),
                           Quaternion::euler(0.0f, 90.0f, 0.0f)));
}

TEST(Quaternion, LookRotationDegenerateInputsStayFinite) {
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  // Each pair is a forward and an up that are parallel, opposite or, in the last row, missing an
  // up, so their cross product is zero and some other right axis must be chosen. Forward must
  // still be honoured exactly as asked.
  const Vector3 parallel[][2] = {
      {Vector3::up(), Vector3::up()},
      {Vector3::down(), Vector3::up()},
      {{0.0f, 5.0f, 0.0f}, Vector3::up()},
      {Vector3::forward(), Vector3::forward()},
      {Vector3::back(), Vector3::forward()},
      {Vector3::right(), Vector3::zero()},
  };
  for (const auto& c : parallel) {
    const Quaternion q = Quaternion::lookRotation(c[0], c[1]);
    ASSERT_TRUE(isFinite(q));
    EXPECT_TRUE(near(q.forward(), c[0].normalized()));
    EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
  }
  // Looking straight up is just the camera pitched back, not spun about.
  EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::up()).right(), Vector3::right()));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case {
    Vector3 from, to;
  };
  // The opposite pairs are the hard ones: their cross product is zero, and any perpendicular axis
  // gives a valid half turn. Lengths differ too, as in 4 against 2, and must not affect the
  // result.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {Vector3::up(), {1.0f, 2.0f, 3.0f}},
      {{0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 2.0f}}, {{1.0f, -1.0f, 0.5f}, {-3.0f, 0.2f, 0.1f}},
      {Vector3::forward(), Vector3::back()},  {Vector3::up(), Vector3::down()},
      {Vector3::right(), Vector3::left()},    {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z);
    const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    ASSERT_TRUE(isFinite(q));
    EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
    // Both sides are normalized because a rotation keeps length and could never turn a vector of
    // length 4 into one of length 2.
    EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized()));
    // Shortest turn: the angle rotated is the angle between the vectors.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), Vector3::angle(c.from, c.to), 1e-3f);
  }
  // Turning round on level ground is a yaw, so up stays up.
  EXPECT_TRUE(near(Quaternion::fromToRotation(Vector3::forward(), Vector3::back()).up(),
                   Vector3::up()));
  // A zero vector has no direction to turn from, so the answer is no turn at all.
  EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, SlerpFollowsShortestArc) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.0f), a));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 1.0f), b));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0.0f, 45.0f, 0.0f)));
  // A quarter of the way is a quarter of the angle, 90 / 4 = 22.5, which holds only if the blend
  // moves at constant speed.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.25f), Quaternion::euler(0.0f, 22.5f, 0.0f)));
  // t is clamped for slerp but not for slerpUnclamped.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2.0f), b));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1.0f), a));
  EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2.0f),
                           Quaternion::euler(0.0f, 180.0f, 0.0f)));

  // -b is the same orientation as b; the blend must not take the long way.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, negated(b), 0.5f), Quaternion::slerp(a, b, 0.5f)));
  // A heading of 270 is -90 away, so half way is -45, not 135.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, Quaternion::euler(0.0f, 270.0f, 0.0f), 0.5f),
                           Quaternion::euler(0.0f, -45.0f, 0.0f)));

  // Nearly equal inputs take the straight-blend path and stay unit length.
  const Quaternion c = Quaternion::euler(0.0f, 0.001f, 0.0f);
  const Quaternion mid = Quaternion::slerp(a, c, 0.5f);
  ASSERT_TRUE(isFinite(mid));
  EXPECT_NEAR(Quaternion::dot(mid, mid), 1.0f, 1e-6f);
  // Equal inputs have no angle between them, so the usual division by its sine would be 0 / 0.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, a, 0.3f), a));
}

TEST(Quaternion, LerpIsNormalizedShortestAndClamped) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::euler(0.0f, 90.0f, 0.0f);
  const Quaternion mid = Quaternion::lerp(a, b, 0.5f);
  EXPECT_NEAR(Quaternion::dot(mid, mid), 1.0f, 1e-6f);
  // Halfway by symmetry even though the blend is not constant speed.
  EXPECT_TRUE(sameRotation(mid, Quaternion::euler(0.0f, 45.0f, 0.0f)));
  // Negating one end must not change the midpoint, so the sign has to be matched before blending.
  // Away from the middle lerp and slerp part: at 0.25 a normalized straight blend of these ends
  // reaches about 21.6 degrees, not 22.5.
  EXPECT_TRUE(sameRotation(Quaternion::lerp(a, negated(b), 0.5f), mid));
  EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 5.0f), b));
}

TEST(Quaternion, AngleBetweenOrientations) {
  const Quaternion id = Quaternion::identity();
  EXPECT_NEAR(Quaternion::angle(id, Quaternion::euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
  // The result is the shortest turn, between 0 and 180 degrees, so 270 counts as 360 - 270 = 90.
  EXPECT_NEAR(Quaternion::angle(id, Quaternion::euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(id, Quaternion::euler(180.0f, 0.0f, 0.0f)), 180.0f, 1e-3f);
  const Quaternion q = Quaternion::euler(10.0f, 20.0f, 30.0f);
  EXPECT_NEAR(Quaternion::angle(q, negated(q)), 0.0f, 1e-3f);
  // The cosine of half this angle is only about 1e-7 below 1, barely two float steps. An arccosine
  // of it would yield roughly 0.040 or 0.056, outside the tolerance, so the angle needs a method
  // that stays precise near zero.
  EXPECT_NEAR(Quaternion::angle(q, Quaternion::angleAxis(0.05f, Vector3::up()) * q), 0.05f, 2e-3f);
}

TEST(Quaternion, RotateTowardsStepsAndLandsExactly) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::euler(0.0f, 100.0f, 0.0f);
  Quaternion q = from;
  int steps = 0;
  // The cap of 20 ends the loop if a step ever stops making progress, so a broken step fails the
  // count below and does not hang the run.
  while (Quaternion::angle(q, to) > 1e-3f && steps < 20) {
    const float before = Quaternion::angle(q, to);
    q = Quaternion::rotateTowards(q, to, 30.0f);
    // The gaps run 100, 70, 40, 10, 0: three full steps of 30 and a last one that covers just the
    // 10 left.
    EXPECT_NEAR(before - Quaternion::angle(q, to), before < 30.0f ? before : 30.0f, 1e-2f);
    ++steps;
  }
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(q, to) << "the last step lands on the target itself";
  EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 500.0f), to));
}

TEST(Quaternion, AxesAndEqualityHelpers) {
  const Quaternion q = Quaternion::euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(near(q.forward(), Vector3::right()));
  EXPECT_TRUE(near(q.right(), Vector3::back()));
  EXPECT_TRUE(near(q.up(), Vector3::up()));

  EXPECT_TRUE(approximatelyEqual(q, negated(q)));
  EXPECT_FALSE(approximatelyEqual(q, Quaternion::identity()));
  // These two lines bracket the default tolerance: a tenth of a degree must count as different, a
  // ten-thousandth as the same.
  EXPECT_FALSE(approximatelyEqual(q, Quaternion::euler(0.0f, 90.1f, 0.0f)));
  EXPECT_TRUE(approximatelyEqual(q, Quaternion::euler(0.0f, 90.0001f, 0.0f)));
}

}  // namespace
}  // namespace engine
