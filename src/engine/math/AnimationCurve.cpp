/*
 * Keeps a curve as keys sorted by time, no two at the same time, and reads it by wrapping the
 * asked time into the keyed range and blending the two keys around it. Insertions all go through
 * the Keyframe form of addKey, which keeps the order that the binary searches need. Slopes are
 * stored in the keys, so moving or removing one leaves its neighbours' tangents as they were.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  for (const Keyframe& k : keys) addKey(k);
}

int AnimationCurve::addKey(const Keyframe& key) {
  // A NaN time compares false with everything and would break the sorted order.
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::addKey(float time, float value) {
  const int index = addKey(Keyframe(time, value));
  if (index < 0) return index;
  smoothTangents(index);
  // The neighbours' slopes are drawn through the new key, so they have to be worked out again,
  // replacing any tangents set by hand.
  if (index > 0) smoothTangents(index - 1);
  if (index + 1 < static_cast<int>(keys_.size())) smoothTangents(index + 1);
  return index;
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return -1;
  const Keyframe old = keys_[static_cast<std::size_t>(index)];
  // Taken out before the insert, so a key that keeps its own time does not collide with itself.
  keys_.erase(keys_.begin() + index);
  const int placed = addKey(key);
  if (placed < 0) addKey(old);  // the time was taken: leave the curve as it was
  return placed;
}

void AnimationCurve::removeKey(int index) {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::smoothTangents(int index, float weight) {
  const int n = static_cast<int>(keys_.size());
  if (index < 0 || index >= n) return;
  float slope = 0.0f;
  if (index > 0 && index < n - 1) {
    const Keyframe& a = keys_[static_cast<std::size_t>(index - 1)];
    const Keyframe& b = keys_[static_cast<std::size_t>(index + 1)];
    // Keys (0, 0), (1, 5), (2, 4) give the middle one a slope of 4 / 2 = 2; a weight of 0.5 halves
    // it to 1.
    slope = (b.value - a.value) / (b.time - a.time);
  }
  slope *= 1.0f - clamp01(weight);
  Keyframe& k = keys_[static_cast<std::size_t>(index)];
  k.inTangent = slope;
  k.outTangent = slope;
}

void AnimationCurve::smoothAllTangents() {
  for (int i = 0; i < static_cast<int>(keys_.size()); ++i) smoothTangents(i);
}

float AnimationCurve::wrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  if (time < first) {
    if (span <= 0.0f) return first;
    switch (preWrapMode) {
      // Measured from the first key, so the loop also runs backwards: with keys from 1 to 3, time
      // 0 becomes 1 + repeat(-1, 2) = 2.
      case WrapMode::Loop: return first + repeat(time - first, span);
      case WrapMode::PingPong: return first + pingPong(time - first, span);
      case WrapMode::Clamp:
      case WrapMode::Once: return first;
    }
  } else if (time > last) {
    if (span <= 0.0f) return last;
    switch (postWrapMode) {
      case WrapMode::Loop: return first + repeat(time - first, span);
      case WrapMode::PingPong: return first + pingPong(time - first, span);
      case WrapMode::Clamp:
      case WrapMode::Once: return last;
    }
  }
  return time;
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  const float t = wrapTime(time);
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // For a t between the end keys this finds the first key later than t; a t exactly on a key makes
  // that key k0.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  // An infinite tangent is a step: hold the left key's value.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs 0..1 across the segment, hence the dt
  // factors. For linear(0, 0, 2, 4) at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // With equal times the second key is refused by addKey, leaving one key that holds valueStart.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

}  // namespace engine
