#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace modes {

// Turns its object slowly about its own vertical axis, backwards of the
// usual way round: a shop's sign on a pole, a fan on a stall.
class AutoMove : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = -10.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFrame() override;
};

}  // namespace modes
