#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

// World space is left-handed: +X right, +Y up, +Z forward. With the ordinary
// component formula for cross(), cross(forward, right) is up, so a positive
// angle about an axis turns clockwise as seen from the axis tip looking back at
// the origin: a positive yaw about up turns forward to the right, seen from above.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }

  // Exact comparison; use approximately() on the components for computed values.
  constexpr bool operator==(const Vector3&) const = default;

  // Indexed by branch rather than pointer arithmetic over the members, which
  // the language does not promise is contiguous.
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }

  // Vectors too short to carry a direction come back as zero rather than as a
  // noisy unit vector, so a parked rickshaw has no heading instead of a random one.
  Vector3 normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : zero();
  }
  void normalize() { *this = normalized(); }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }

  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
  }

  // A negative maxDistanceDelta moves away from the target.
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 diff = target - current;
    const float dist = diff.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + diff * (maxDistanceDelta / dist);
  }

  static Vector3 clampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
  }

  static constexpr Vector3 project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < kEpsilon * kEpsilon) return zero();
    return onNormal * (dot(v, onNormal) / sqr);
  }
  static constexpr Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
  }
  // normal is expected to be unit length.
  static constexpr Vector3 reflect(Vector3 inDirection, Vector3 normal) {
    return inDirection - normal * (2.0f * dot(normal, inDirection));
  }

  // Degrees in [0, 180]. atan2 of |cross| and dot keeps small angles accurate
  // where acos of the dot would round them to zero.
  static float angle(Vector3 a, Vector3 b) {
    if (a.sqrMagnitude() < kEpsilon * kEpsilon || b.sqrMagnitude() < kEpsilon * kEpsilon) {
      return 0.0f;
    }
    return std::atan2(cross(a, b).magnitude(), dot(a, b)) * kRad2Deg;
  }
  // Same sign as the rotation about axis that would turn from into to: turning
  // forward to the right about up is positive.
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return angle(from, to) * sign(dot(axis, cross(from, to)));
  }
};

}  // namespace engine
