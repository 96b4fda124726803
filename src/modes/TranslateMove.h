#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace modes {

// Turns its object with the steering input, a few degrees either way
// (SteeringTilt has the rule): a charm hung in the cab, a sign that leans.
class TranslateMove : public engine::Behaviour {
 public:
  float speed = 0.0f;  // kept for the scenes that set it; the rule has its own rate
  // The angles last read, in degrees: roll, pitch and yaw (yaw signed).
  float z = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  std::string horizontalAxis = "Horizontal";

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onPhysicsStep() override;
};

}  // namespace modes
