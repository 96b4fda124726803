#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation in our left-handed world. Angles are degrees.
// Euler angles are (pitch about X, yaw about Y, roll about Z) and apply roll
// first, then pitch, then yaw: a rickshaw banks, noses up or down, then turns
// to its heading. Positive pitch noses down, positive yaw turns right.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // (a * b) rotates by b first, then by a.
  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w,
            w * b.w - x * b.x - y * b.y - z * b.z};
  }

  // Expanded q v q* that skips building the conjugate; assumes a unit quaternion.
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
  }

  // Exact component comparison. Rotations computed different ways rarely match
  // bit for bit, and q and -q are the same rotation: use approximatelyEqual().
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  // Zero-length input gives identity so a bad blend cannot poison a transform with NaN.
  Quaternion normalized() const {
    const float n = std::sqrt(dot(*this, *this));
    if (n < kEpsilon) return identity();
    return {x / n, y / n, z / n, w / n};
  }
  Quaternion inverse() const {
    const float n2 = dot(*this, *this);
    if (n2 < kEpsilon * kEpsilon) return identity();
    return {-x / n2, -y / n2, -z / n2, w / n2};
  }

  Vector3 forward() const { return *this * Vector3::forward(); }
  Vector3 right() const { return *this * Vector3::right(); }
  Vector3 up() const { return *this * Vector3::up(); }

  static Quaternion euler(float pitchX, float yawY, float rollZ);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Inverse of euler(); each component in [0, 360). Pitch lands in [0, 90] or
  // [270, 360). Looking straight up or down, roll reads 0 and yaw takes the
  // whole turn about the vertical.
  Vector3 eulerAngles() const;

  static Quaternion angleAxis(float degrees, Vector3 axis);
  // degrees in [0, 360]; a rotation too small to have an axis reports right().
  void toAngleAxis(float& degrees, Vector3& axis) const;

  // +Z along forward and +Y as close to up as possible. Zero forward is identity;
  // forward parallel to up falls back to the shortest turn from +Z.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Opposite vectors turn half way round about the axis nearest to world up, so
  // turning a rickshaw around is a yaw, not a flip onto its roof.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);

  // Degrees in [0, 180] between two orientations.
  static float angle(Quaternion a, Quaternion b);

  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// True when a and b are the same rotation within tolerance per component,
// counting q and -q as equal.
inline bool approximatelyEqual(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  const bool same = std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
                    std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance;
  const bool flipped = std::fabs(a.x + b.x) <= tolerance && std::fabs(a.y + b.y) <= tolerance &&
                       std::fabs(a.z + b.z) <= tolerance && std::fabs(a.w + b.w) <= tolerance;
  return same || flipped;
}

}  // namespace engine
