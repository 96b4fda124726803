/*
 * Two-component float vector used by value: arithmetic returns a new vector, and the compound
 * operators assign the result of the plain ones, so both forms agree. Length-based helpers build
 * on magnitude(), and lerp() clamps its factor before handing over to lerpUnclamped(). Dividing by
 * a scalar is unchecked, so the helpers that divide by a length test it first.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

// Screen positions, UI layout and the ground-plane (x, z) of the map.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }

  // Exact comparison; use approximately() on the components for computed values.
  constexpr bool operator==(const Vector2&) const = default;

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }

  // A length at or below kEpsilon gives zero(), so callers must be ready for a result that is not
  // unit length.
  Vector2 normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : zero();
  }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t outside [0, 1] extrapolates: from 2 to 10 with t = 1.5 gives 14.
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
  }
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 diff = target - current;
    const float dist = diff.magnitude();
    // Returning target itself lets callers stop on equality, and the zero test guards the division
    // when the step is negative. From (0, 0) towards (3, 4) with a step of 2, dist is 5 and the
    // result is (1.2, 1.6).
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + diff * (maxDistanceDelta / dist);
  }
};

}  // namespace engine
