#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Lengths and differences below this are treated as zero: small enough for
// anything a player can see, large enough to swallow float noise from a frame.
inline constexpr float kEpsilon = 1e-5f;

// Bounds take the value's type so clamp(speed, 0, 1) works on a float without
// the caller having to write 0.0f everywhere.
template <typename T>
constexpr T clamp(T v, std::type_identity_t<T> lo, std::type_identity_t<T> hi) {
  return v < lo ? lo : (hi < v ? hi : v);
}

constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// 0 for an empty range so callers never divide by zero when a tuning range collapses.
constexpr float inverseLerp(float a, float b, float v) {
  return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}

constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Never steps past the target, so per-frame callers can stop once the value
// equals it. A negative maxDelta moves away from the target.
constexpr float moveTowards(float current, float target, float maxDelta) {
  const float diff = target - current;
  const float distance = diff < 0.0f ? -diff : diff;
  if (distance <= maxDelta) return target;
  return current + sign(diff) * maxDelta;
}

// Tolerance grows with the magnitude so the check stays meaningful for both a
// wheel's slip ratio and a world coordinate kilometres from the origin.
inline bool approximately(float a, float b) {
  const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= kEpsilon * scale;
}

// Always lands in [0, length): a result that rounds up to length wraps to 0,
// so headings read back as 0 rather than 360.
inline float repeat(float t, float length) {
  const float r = t - std::floor(t / length) * length;
  if (r < 0.0f) return 0.0f;
  return r >= length ? 0.0f : r;
}

inline float pingPong(float t, float length) {
  const float r = repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

// Shortest signed turn from a to b in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// An orbit camera's pitch limit: a pitch that has run one turn past either
// way is brought back first, then held inside [min, max].
inline float clampOrbitAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return clamp(angle, min, max);
}

inline float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

// Critically damped spring, integrated with the usual rational approximation of
// exp(-omega * dt) so it is stable at any frame time. Used for camera follow and
// other values that should settle without ringing. velocity carries state
// between frames; it is the caller's to keep.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // The approximation can step past the target on long frames; stop there
  // instead of bouncing back. Only a real crossing counts, so a value sitting
  // on the target with some velocity left still springs either way.
  const float before = originalTarget - current;
  const float after = originalTarget - output;
  if ((before > 0.0f && after < 0.0f) || (before < 0.0f && after > 0.0f)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace engine
