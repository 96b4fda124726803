/*
 * Checks 4x4 matrix maths against hand-worked points and against the quaternion code, which serves
 * as a second route to the same answer. One table of placements feeds both the test that builds
 * transforms and the test that inverts them, so a new row there is checked by each. The other
 * tests make their own input and cover storage layout, product order, perspective projection and
 * the view matrix. Only constant data is shared, so no test depends on another having run. Most
 * comparisons allow a tolerance, and exact equality is kept for results that should carry no
 * rounding.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "VectorAsserts.h"

#include <cmath>

namespace engine {
namespace {

using testing_support::near;

// Overloads the vector helper of the same name, so the argument types pick the comparison. The
// scan stops at the first element that is off by more than the tolerance and names it in the
// failure text. The comparison is strict, so a tolerance of 0 still accepts equal elements.
testing::AssertionResult near(const Matrix4x4& actual, const Matrix4x4& expected,
                              float tolerance = 1e-4f) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (std::fabs(actual.get(row, col) - expected.get(row, col)) > tolerance) {
        return testing::AssertionFailure() << "element (" << row << ", " << col << ") is "
                                           << actual.get(row, col) << ", expected "
                                           << expected.get(row, col);
      }
    }
  }
  return testing::AssertionSuccess();
}

struct Placement {
  Vector3 t;
  Vector3 euler;
  Vector3 s;
};

// No row has a zero scale, because the inverse test needs every placement to be invertible. The
// negative x scale in the last row flips the sign of the determinant.
const Placement kPlacements[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{5.0f, -2.0f, 10.0f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{-3.0f, 4.0f, 1.5f}, {30.0f, -45.0f, 10.0f}, {2.0f, 0.5f, 3.0f}},
    {{100.0f, 0.0f, -250.0f}, {-80.0f, 190.0f, 5.0f}, {0.1f, 0.1f, 0.1f}},
    {{1.0f, 2.0f, 3.0f}, {45.0f, 45.0f, 45.0f}, {-1.0f, 1.0f, 1.0f}},  // mirrored
};

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInLastColumn) {
  const Matrix4x4 t = Matrix4x4::translation({1.0f, 2.0f, 3.0f});
  // Element (row, col) lives at m[col * 4 + row], so the x translation at (0, 3) sits at 3 * 4 + 0
  // = 12.
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t.get(0, 3), 1.0f);
  EXPECT_EQ(t.get(3, 0), 0.0f);

  Matrix4x4 a;
  EXPECT_EQ(a, Matrix4x4::identity());
  a.set(1, 2, 7.0f);
  EXPECT_EQ(a.m[2 * 4 + 1], 7.0f);
  EXPECT_EQ(a.transpose().get(2, 1), 7.0f);
  EXPECT_EQ(a.transpose().transpose(), a);
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
  const Vector3 p{1.0f, 0.0f, 0.0f};
  const Matrix4x4 move = Matrix4x4::translation({0.0f, 0.0f, 5.0f});
  const Matrix4x4 turn = Matrix4x4::rotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
  // Turn then move: right becomes back, then moves forward 5.
  EXPECT_TRUE(near((move * turn).multiplyPoint(p), {0.0f, 0.0f, 4.0f}));
  // Move then turn: (1, 0, 5) swings round to (5, 0, -1).
  EXPECT_TRUE(near((turn * move).multiplyPoint(p), {5.0f, 0.0f, -1.0f}));
  // Tolerance 0 demands an exact match, since multiplying by identity only multiplies by 1 and
  // adds zeros.
  EXPECT_TRUE(near(Matrix4x4::identity() * turn, turn, 0.0f));
}

TEST(Matrix4x4, TrsAgreesWithQuaternionRotation) {
  const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.3f, -2.0f, 5.0f}};
  for (const Placement& pl : kPlacements) {
    const Quaternion q = Quaternion::euler(pl.euler);
    const Matrix4x4 m = Matrix4x4::trs(pl.t, q, pl.s);
    for (const Vector3& p : points) {
      // Scale acts first, then rotation, then translation. Swapping the first two would give a
      // different point for the unevenly scaled row.
      const Vector3 expected = pl.t + q * Vector3::scale(pl.s, p);
      EXPECT_TRUE(near(m.multiplyPoint(p), expected));
      EXPECT_TRUE(near(m.multiplyPoint3x4(p), expected));
      // A vector is a direction, so unlike a point it must not pick up the translation.
      EXPECT_TRUE(near(m.multiplyVector(p), q * Vector3::scale(pl.s, p)));
      EXPECT_TRUE(near(Matrix4x4::rotation(q).multiplyVector(p), q * p));
    }
    EXPECT_TRUE(near(m, Matrix4x4::translation(pl.t) * Matrix4x4::rotation(q) *
                            Matrix4x4::scaling(pl.s)));
  }
}

TEST(Matrix4x4, InversesUndoTrs) {
  for (const Placement& pl : kPlacements) {
    const Matrix4x4 m = Matrix4x4::trs(pl.t, Quaternion::euler(pl.euler), pl.s);
    const Matrix4x4 general = m.inverse();
    const Matrix4x4 affine = m.inverseAffine();
    EXPECT_TRUE(near(m * general, Matrix4x4::identity()));
    EXPECT_TRUE(near(general * m, Matrix4x4::identity()));
    EXPECT_TRUE(near(m * affine, Matrix4x4::identity()));
    EXPECT_TRUE(near(affine, general));
    // Far from the origin at a tenth scale, float spacing alone is a few 1e-4.
    const Vector3 p{2.0f, -1.0f, 0.5f};
    // Near 250 neighbouring floats are about 1.5e-5 apart, and undoing the 0.1 scale multiplies
    // that by ten.
    EXPECT_TRUE(near(affine.multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-3f));
  }
}

TEST(Matrix4x4, GeneralInverseHandlesProjectionAndSingular) {
  const Matrix4x4 proj = Matrix4x4::perspective(60.0f, 16.0f / 9.0f, 0.1f, 500.0f);
  EXPECT_TRUE(near(proj * proj.inverse(), Matrix4x4::identity(), 1e-3f));
  // Unprojecting a clip-space point recovers the view-space point.
  const Vector3 viewPoint{1.0f, -2.0f, 30.0f};
  // The divide by w squeezes distant depths together: at z = 30 the depth is already about 0.994,
  // and one float step there is worth roughly 3e-4 in view z. That is why the tolerance is so much
  // wider here.
  EXPECT_TRUE(near(proj.inverse().multiplyPoint(proj.multiplyPoint(viewPoint)), viewPoint, 2e-2f));

  Matrix4x4 dense;
  // The values go in storage order, so the first four form column 0. The bottom row becomes 3, 0,
  // 1, 5 instead of 0, 0, 0, 1, so only a fully general inverse can pass.
  const float values[16] = {2.0f, 1.0f, 0.0f, 3.0f, -1.0f, 4.0f, 2.0f, 0.0f,
                            0.5f, 0.0f, 1.0f, 1.0f, 3.0f,  2.0f, 1.0f, 5.0f};
  for (int i = 0; i < 16; ++i) dense.m[i] = values[i];
  EXPECT_TRUE(near(dense * dense.inverse(), Matrix4x4::identity()));

  const Matrix4x4 flat = Matrix4x4::scaling({1.0f, 0.0f, 1.0f});
  // A zero y scale makes the determinant 0. Both inverses answer that with the zero matrix, not
  // with infinities.
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
  EXPECT_EQ(flat.inverseAffine(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsFrustumToOpenGlClipSpace) {
  const float fov = 90.0f;
  const float aspect = 2.0f;
  const float nearPlane = 0.5f;
  const float farPlane = 100.0f;
  const Matrix4x4 p = Matrix4x4::perspective(fov, aspect, nearPlane, farPlane);
  const float halfHeight = std::tan(fov * 0.5f * kDeg2Rad);  // at distance 1

  struct Case {
    Vector3 view, ndc;
  };
  // With a 90 degree field of view halfHeight is tan(45) = 1, so at distance 10 the top edge is y
  // = 10 and the side edge is x = 2 * 10 = 20.
  const Case cases[] = {
      {{0.0f, 0.0f, nearPlane}, {0.0f, 0.0f, -1.0f}},
      {{0.0f, 0.0f, farPlane}, {0.0f, 0.0f, 1.0f}},
      {{0.0f, halfHeight * 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f}},
      {{aspect * halfHeight * 10.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}},
      {{-aspect * halfHeight * 10.0f, -halfHeight * 10.0f, 10.0f}, {-1.0f, -1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view.z);
    const Vector3 ndc = p.multiplyPoint(c.view);
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
    // An expected z of 0 means the depth is not pinned down, only range-checked below. At distance
    // 10 the real value is about 0.91, because depth is not linear in distance.
    if (c.ndc.z != 0.0f) {
      EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
    }
    EXPECT_GT(ndc.z, -1.0f - 1e-4f);
    EXPECT_LT(ndc.z, 1.0f + 1e-4f);
  }
  // Clip w is +z: the camera looks along +Z, and things behind it get negative w.
  EXPECT_EQ(p.get(3, 2), 1.0f);
  EXPECT_EQ(p.get(3, 3), 0.0f);
  // Depth grows with distance.
  EXPECT_LT(p.multiplyPoint({0.0f, 0.0f, 5.0f}).z, p.multiplyPoint({0.0f, 0.0f, 50.0f}).z);
}

TEST(Matrix4x4, LookAtPutsTargetOnViewForward) {
  struct Case {
    Vector3 eye, target;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{3.0f, 8.0f, -4.0f}, {-1.0f, 0.5f, 6.0f}},
  };
  for (const Case& c : cases) {
    const Matrix4x4 view = Matrix4x4::lookAt(c.eye, c.target, Vector3::up());
    const float distance = Vector3::distance(c.eye, c.target);
    EXPECT_TRUE(near(view.multiplyPoint(c.eye), Vector3::zero()));
    EXPECT_TRUE(near(view.multiplyPoint(c.target), {0.0f, 0.0f, distance}));
    // Something above the eye is up in view space; the view matrix is rigid.
    const Vector3 above = view.multiplyPoint(c.eye + Vector3::up());
    EXPECT_GT(above.y, 0.0f);
    // Rotation and translation keep lengths, so a unit offset stays one unit long. Its x is 0
    // because the view's right axis is perpendicular to the up vector.
    EXPECT_NEAR(above.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);
  }
  // Standing east of the origin looking west, world forward (+Z, north) is on
  // the right of the screen, as in a left-handed world.
  const Matrix4x4 west = Matrix4x4::lookAt({10.0f, 0.0f, 0.0f}, Vector3::zero(), Vector3::up());
  // Here the view's right axis is up x forward = (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), so the point
  // lands at x = 1.
  EXPECT_GT(west.multiplyPoint({0.0f, 0.0f, 1.0f}).x, 0.0f);

  // The view is the inverse of placing a camera with lookRotation.
  const Vector3 eye{3.0f, 8.0f, -4.0f};
  const Vector3 target{-1.0f, 0.5f, 6.0f};
  const Matrix4x4 cameraToWorld =
      Matrix4x4::trs(eye, Quaternion::lookRotation(target - eye), Vector3::one());
  // Both calls leave out the up vector, so this also requires their default up directions to
  // agree.
  EXPECT_TRUE(near(Matrix4x4::lookAt(eye, target), cameraToWorld.inverseAffine()));
}

TEST(Matrix4x4, LookAtDegenerateInputsStayFinite) {
  // In the first case the view direction is parallel to up, and in the second there is no
  // direction at all, so a plain cross product would be zero and could not be normalized.
  const Matrix4x4 cases[] = {
      Matrix4x4::lookAt({0.0f, 10.0f, 0.0f}, Vector3::zero(), Vector3::up()),  // straight down
      Matrix4x4::lookAt({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, Vector3::up()),
  };
  for (const Matrix4x4& m : cases) {
    for (const float e : m.m) ASSERT_TRUE(std::isfinite(e));
  }
  // The origin is 10 units straight below the eye, so it must land on the view axis whichever roll
  // was picked.
  EXPECT_TRUE(near(cases[0].multiplyPoint(Vector3::zero()), {0.0f, 0.0f, 10.0f}));
}

}  // namespace
}  // namespace engine
