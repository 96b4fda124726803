#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a wheel touches the ground and how it grips there.
struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  // Suspension force pressing the wheel down (N), the wheel's load.
  float force = 0.0f;
  // (v_forward − ω·r) / max(|v_forward|, |ω·r|, 1 m/s): negative while
  // driving, positive while braking.
  float forwardSlip = 0.0f;
  // Slip angle, atan2(v_sideways, max(|v_forward|, 1 m/s)), in radians.
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;
};

}  // namespace engine
