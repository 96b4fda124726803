#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace packages {

// A trigger zone where computer drivers slow to a set speed: a blind corner,
// a narrow lane, a crowded junction. Drivers read it as they enter and drop
// the limit as they leave.
class Kestro_AIBrakeZone : public engine::Component {
 public:
  float targetSpeed = 50.0f;  // in the vehicle controller's speed unit

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

}  // namespace packages
