#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float wrapDegrees(float degrees) { return repeat(degrees, 360.0f); }

// Rotation from an orthonormal basis (the images of +X, +Y, +Z). Picks the
// largest diagonal term to divide by so the result stays accurate for turns
// near 180 degrees.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float m00 = r.x, m10 = r.y, m20 = r.z;
  const float m01 = u.x, m11 = u.y, m21 = u.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::euler(float pitchX, float yawY, float rollZ) {
  const float hx = pitchX * kDeg2Rad * 0.5f;
  const float hy = yawY * kDeg2Rad * 0.5f;
  const float hz = rollZ * kDeg2Rad * 0.5f;
  const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Rotation matrix terms we need; with R = Ry * Rx * Rz:
  //   r12 = -sin(pitch), (r10, r11) = cos(pitch) * (sin(roll), cos(roll)).
  const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float r01 = 2.0f * (q.x * q.y - q.w * q.z);
  const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float r20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float r21 = 2.0f * (q.y * q.z + q.w * q.x);

  const float cosPitch = std::hypot(r10, r11);
  const float pitch = std::atan2(-r12, cosPitch);
  // Within float noise of straight up or down, roll and yaw turn about the same
  // axis; give it all to yaw.
  const float roll = cosPitch > 1e-5f ? std::atan2(r10, r11) : 0.0f;
  // Yaw from the large terms given roll, rather than from the terms scaled by
  // cos(pitch): the pair then stays consistent however close to vertical we look.
  const float sr = std::sin(roll);
  const float cr = std::cos(roll);
  const float yaw = std::atan2(sr * r21 - cr * r20, cr * r00 - sr * r01);

  return {wrapDegrees(pitch * kRad2Deg), wrapDegrees(yaw * kRad2Deg), wrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  const Vector3 v{q.x, q.y, q.z};
  const float s = v.magnitude();
  degrees = 2.0f * std::atan2(s, q.w) * kRad2Deg;
  axis = s > 1e-6f ? v / s : Vector3::right();
  if (s <= 1e-6f) degrees = 0.0f;
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::cross(up, f);
  const float rLength = r.magnitude();
  if (rLength < kEpsilon) return fromToRotation(Vector3::forward(), f);
  r /= rLength;
  const Vector3 u = Vector3::cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const Vector3 c = Vector3::cross(a, b);
  const float s = c.magnitude();
  const float d = Vector3::dot(a, b);
  if (s < 1e-6f) {
    if (d > 0.0f) return identity();
    Vector3 axis = Vector3::projectOnPlane(Vector3::up(), a).normalized();
    if (axis == Vector3::zero()) axis = Vector3::projectOnPlane(Vector3::right(), a).normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  return angleAxis(std::atan2(s, d) * kRad2Deg, c / s);
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  const Quaternion r = a.normalized().inverse() * b.normalized();
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = clamp01(t);
  if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Nearly equal: sin(theta) is too small to divide by, and the arc is so short
  // a straight blend is indistinguishable.
  if (d < 0.9995f) {
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                    wa * a.w + wb * b.w}
      .normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float total = angle(from, to);
  // Hand back the target itself once within reach so callers can stop on equality.
  if (total == 0.0f || maxDegreesDelta >= total) return to;
  return slerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

}  // namespace engine
