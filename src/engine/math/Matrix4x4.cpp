/*
 * Builds rotation, placement, projection and view matrices and inverts them. Points are treated as
 * columns, so translation sits in the last column, which is m[12] to m[14] in storage. The camera
 * looks along +z: lookAt puts the forward axis in the third row, and perspective copies that depth
 * into w for the divide. Both inverses return the zero matrix when there is nothing to invert.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::rotation(Quaternion q) {
  // The formulas below hold only for a unit quaternion; another length would add scale or skew.
  q = q.normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Only the upper 3x3 is written below, so the last row and column rely on a default matrix being
  // the identity.
  Matrix4x4 r;
  r.set(0, 0, 1.0f - 2.0f * (yy + zz));
  r.set(0, 1, 2.0f * (xy - wz));
  r.set(0, 2, 2.0f * (xz + wy));
  r.set(1, 0, 2.0f * (xy + wz));
  r.set(1, 1, 1.0f - 2.0f * (xx + zz));
  r.set(1, 2, 2.0f * (yz - wx));
  r.set(2, 0, 2.0f * (xz - wy));
  r.set(2, 1, 2.0f * (yz + wx));
  r.set(2, 2, 1.0f - 2.0f * (xx + yy));
  return r;
}

Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out = rotation(r);
  // Scaling the columns, not the rows, applies the scale along the object's own axes before it is
  // rotated.
  for (int row = 0; row < 3; ++row) {
    out.set(row, 0, out.get(row, 0) * s.x);
    out.set(row, 1, out.get(row, 1) * s.y);
    out.set(row, 2, out.get(row, 2) * s.z);
  }
  out.m[12] = t.x;
  out.m[13] = t.y;
  out.m[14] = t.z;
  return out;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactors built from the 2x2 determinants of the top two and bottom two
  // rows, which shares most of the work between the sixteen entries.
  auto a = [this](int row, int col) { return get(row, col); };
  const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);

  // Each 2x2 determinant from the top rows meets the one from the bottom rows that uses the other
  // two columns. For a diagonal of 2s, s0 and c5 are 4, det is 16, and the first entry becomes 2 *
  // 4 / 16 = 0.5.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float k = 1.0f / det;

  Matrix4x4 r;
  r.set(0, 0, (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k);
  r.set(0, 1, (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k);
  r.set(0, 2, (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k);
  r.set(0, 3, (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k);
  r.set(1, 0, (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k);
  r.set(1, 1, (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k);
  r.set(1, 2, (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k);
  r.set(1, 3, (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k);
  r.set(2, 0, (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k);
  r.set(2, 1, (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k);
  r.set(2, 2, (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k);
  r.set(2, 3, (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k);
  r.set(3, 0, (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k);
  r.set(3, 1, (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k);
  r.set(3, 2, (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k);
  r.set(3, 3, (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k);
  return r;
}

// Takes the last row to be 0, 0, 0, 1 without reading it, so a projection matrix needs inverse()
// instead.
Matrix4x4 Matrix4x4::inverseAffine() const {
  auto a = [this](int row, int col) { return get(row, col); };
  // Cofactors of the upper 3x3.
  const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  // The cofactor's minus sign is folded in by swapping the two products. The cofactors of row 0 go
  // into column 0 of the result, since the inverse uses them transposed.
  const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float k = 1.0f / det;

  Matrix4x4 r;
  r.set(0, 0, c00 * k);
  r.set(1, 0, c01 * k);
  r.set(2, 0, c02 * k);
  r.set(0, 1, (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * k);
  r.set(1, 1, (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k);
  r.set(2, 1, (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * k);
  r.set(0, 2, (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * k);
  r.set(1, 2, (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * k);
  r.set(2, 2, (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * k);

  const Vector3 t{m[12], m[13], m[14]};
  // Needs the finished 3x3 above: undoing p' = M p + t gives M^-1 p' - M^-1 t. A scale of 2 with a
  // translation of 6 yields a scale of 0.5 and a translation of -3.
  const Vector3 back = r.multiplyVector(t);
  r.m[12] = -back.x;
  r.m[13] = -back.y;
  r.m[14] = -back.z;
  return r;
}

Matrix4x4 Matrix4x4::perspective(float fovYDegrees, float aspect, float nearPlane,
                                 float farPlane) {
  // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives more,
  // which magnifies.
  const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  Matrix4x4 r = zero();
  r.set(0, 0, f / aspect);
  r.set(1, 1, f);
  // Together with the next entry this maps near to -1 and far to 1 after the divide by w. With
  // planes 1 and 3 the entries are 2 and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
  r.set(2, 2, (farPlane + nearPlane) / depth);
  r.set(2, 3, -2.0f * farPlane * nearPlane / depth);
  r.set(3, 2, 1.0f);
  return r;
}

Matrix4x4 Matrix4x4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // The view matrix is the inverse of the camera's own placement; for a pure
  // rotation plus translation that is the transposed rotation and the eye
  // moved back through it.
  const Quaternion q = Quaternion::lookRotation(target - eye, up);
  const Vector3 axes[3] = {q.right(), q.up(), q.forward()};
  Matrix4x4 r;
  for (int row = 0; row < 3; ++row) {
    r.set(row, 0, axes[row].x);
    r.set(row, 1, axes[row].y);
    r.set(row, 2, axes[row].z);
    // Puts the eye at the origin of view space. An eye at z = -10 looking along +z gets +10 here,
    // so the world origin lies 10 in front.
    r.set(row, 3, -Vector3::dot(axes[row], eye));
  }
  return r;
}

}  // namespace engine
