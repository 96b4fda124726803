/*
 * Computes tyre grip from slip size: a parabola, a smoothstep, then a constant, floored at zero.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  const float xe = std::max(extremumSlip, 1e-6f);
  float mu;
  if (s <= xe) {
    const float t = s / xe;
    mu = extremumValue * (2.0f * t - t * t);
  } else if (s < asymptoteSlip) {
    // Here xe < s < asymptoteSlip, so the divisor is positive. With the defaults, slip 0.6 gives u
    // = 0.5 and mu = 0.75.
    const float u = (s - xe) / (asymptoteSlip - xe);
    mu = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
  } else {
    mu = asymptoteValue;
  }
  return std::max(0.0f, mu * stiffness);
}

float WheelFrictionCurve::peak() const { return std::max(0.0f, std::max(extremumValue, asymptoteValue) * stiffness); }

}  // namespace engine
