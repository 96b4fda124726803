#pragma once

#include <cstdint>

namespace play {

// The environment mode's health bar. The bar is a fill from 0 to 1 and the
// number shown beside it is that fill in tenths, rounded half to even. A
// drive starts with three tenths; each crash step takes a tenth; a refill
// (bought or rewarded) gives two tenths, not three.
class HealthMeter {
 public:
  static constexpr float kStartFill = 0.3f;
  static constexpr float kCrashStep = 0.1f;
  static constexpr float kRefillFill = 0.2f;

  float fill() const { return fill_; }
  std::int32_t number() const { return numberFor(fill_); }
  bool empty() const { return number() <= 0; }

  void start() { fill_ = kStartFill; }
  // One crash step; the fill never goes below 0.
  void crash();
  void refill() { fill_ = kRefillFill; }

  // The number a fill shows: fill x 10, rounded to the nearest whole, halves
  // to the even neighbour.
  static std::int32_t numberFor(float fill);

 private:
  float fill_ = kStartFill;
};

}  // namespace play
