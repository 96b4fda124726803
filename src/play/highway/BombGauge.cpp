#include "play/highway/BombGauge.h"

#include <algorithm>

namespace play {

namespace {
constexpr float kHitShare = 0.5f;  // of the impact speed, in gauge points per km/h
}

bool BombGauge::tick(float speed, float seconds) {
  if (exploded_) return false;
  if (speed > kArmingSpeed) {
    // The frame that arms it only arms it.
    if (armed_) health_ += kChargePerSecond * seconds;
    armed_ = true;
  } else if (armed_) {
    health_ -= kDrainPerSecond * seconds;
  }
  return settle();
}

bool BombGauge::hit(float impactSpeed) {
  if (exploded_) return false;
  health_ -= impactSpeed * kHitShare;
  return settle();
}

bool BombGauge::settle() {
  health_ = std::clamp(health_, 0.0f, kFull);
  if (health_ > 0.0f) return false;
  exploded_ = true;
  return true;
}

}  // namespace play
