#pragma once

#include <algorithm>

namespace modes {

// The rule of a prop that turns with the steering input: it turns at a fixed
// rate while the input is held, only so far either way, and holds its turn
// when the input is let go.
struct SteeringTilt {
  static constexpr float kDegreesPerSecond = 30.0f;  // at full input
  static constexpr float kLimitDegrees = 4.0f;       // either way

  // The yaw after `seconds` with `axis` (-1 to 1) held, from `yawDegrees`
  // (signed, -180 to 180).
  static constexpr float nextYaw(float yawDegrees, float axis, float seconds) {
    return std::clamp(yawDegrees + axis * kDegreesPerSecond * seconds, -kLimitDegrees, kLimitDegrees);
  }
};

}  // namespace modes
