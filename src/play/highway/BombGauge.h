#pragma once

namespace play {

// The bomb drive's gauge, 0 to 100. Going faster than the arming speed arms
// the bomb; once armed, speed charges the gauge and slowness drains it, and
// an empty gauge explodes. Hard hits drain it by half the impact speed.
class BombGauge {
 public:
  static constexpr float kArmingSpeed = 80.0f;     // km/h; strictly above arms and charges
  static constexpr float kChargePerSecond = 5.0f;  // gauge points
  static constexpr float kDrainPerSecond = 10.0f;  // gauge points
  static constexpr float kFull = 100.0f;

  bool armed() const { return armed_; }
  bool exploded() const { return exploded_; }
  float health() const { return health_; }

  // One frame at `speed` km/h lasting `seconds`; true on the frame it explodes.
  bool tick(float speed, float seconds);
  // A hard hit at `impactSpeed` km/h; true when it explodes.
  bool hit(float impactSpeed);

 private:
  bool settle();

  bool armed_ = false;
  bool exploded_ = false;
  float health_ = kFull;
};

}  // namespace play
