#pragma once

namespace engine {

// Tyre grip against slip: a rise from (0, 0) to the extremum with zero slope
// there, a smooth step down (or up) to the asymptote, then flat. Values are
// friction coefficients (times the normal load), all scaled by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Coefficient at a slip of either sign.
  float evaluate(float slip) const;
  // The largest coefficient on the curve.
  float peak() const;
};

// The suspension's spring (N/m) and damper (N·s/m) and the rest position it
// aims for, as a share of the travel (0 = fully extended, 1 = fully compressed).
struct SuspensionSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;
};

}  // namespace engine
