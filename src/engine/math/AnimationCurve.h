#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes leaving it to the
// left (in) and to the right (out).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// What a curve does before its first key and after its last.
enum class WrapMode {
  Clamp,     // hold the end value
  Once,      // hold the end value (as Clamp)
  Loop,      // repeat the keys
  PingPong,  // repeat the keys back and forth
};

// A keyframed curve, cubic Hermite between keys. Vehicle torque curves and
// other tuning tables are built from these.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys keep the tangents they carry (flat for Keyframe(time, value)).
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  // Inserts in time order and returns the key's index; -1 when a key already
  // sits at that time. The two-value form gives the new key and its
  // neighbours smooth automatic tangents.
  int addKey(const Keyframe& key);
  int addKey(float time, float value);
  // Replaces key index (re-sorted); returns its new index, or -1 for a bad index.
  int moveKey(int index, const Keyframe& key);
  void removeKey(int index);
  void clear() { keys_.clear(); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  const Keyframe& operator[](std::size_t i) const { return keys_[i]; }

  // Automatic smooth tangents at one key, or at every key: the slope of the
  // line through the neighbouring keys (flat at the ends), blended towards
  // flat by weight 0..1.
  void smoothTangents(int index, float weight = 0.0f);
  void smoothAllTangents();

  float evaluate(float time) const;

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // Straight ramps, handy for defaults and tests.
  static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve constant(float timeStart, float timeEnd, float value);

 private:
  float wrapTime(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
