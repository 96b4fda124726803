#pragma once

namespace modes {

// One physics step of a rickshaw standing in a pick-up or drop-off zone.
struct FillBarStep {
  float fill = 0.0f;         // 0..1 of the bar
  bool holdVehicle = false;  // keep the rickshaw still (kinematic) this step
  bool complete = false;     // the bar just reached full: release the rickshaw and run the zone's step
};

// The stop-and-wait bar of the carrier zones: it fills by a fixed amount in
// every physics step the rickshaw spends in a zone, holding the rickshaw still
// until the bar is exactly full (125 steps from empty).
class BoardingFillBar {
 public:
  // Fill added per physics step inside a zone.
  static constexpr float kFillPerPhysicsStep = 0.008f;
  static constexpr float kFull = 1.0f;

  static FillBarStep afterStepInside(float fill);
};

}  // namespace modes
