#pragma once

namespace play {

// The time-attack drive's clock: it counts down and, on the frame it runs
// out, says so once.
class TimeAttackClock {
 public:
  static constexpr float kStartSeconds = 90.0f;

  explicit TimeAttackClock(float seconds = kStartSeconds) : secondsLeft_(seconds) {}

  float secondsLeft() const { return secondsLeft_; }
  // Advances by `seconds`; true on the step that empties the clock.
  bool tick(float seconds) {
    if (expired_) return false;
    secondsLeft_ -= seconds;
    if (secondsLeft_ >= 0.0f) return false;
    secondsLeft_ = 0.0f;
    expired_ = true;
    return true;
  }
  bool expired() const { return expired_; }

 private:
  float secondsLeft_;
  bool expired_ = false;
};

}  // namespace play
