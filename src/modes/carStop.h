#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace modes {

// The stop zone in front of a traffic vehicle: a trigger that is a child of
// the vehicle. While the player stands in it the vehicle's FlyingAi and the
// SpinMovers of its first wheels are off, so it halts with its wheels still;
// the moment the player leaves they are on again and it drives on.
class carStop : public engine::Behaviour {
 public:
  // Children 0 to 2 carry the wheels' SpinMovers, and child 3 may: a
  // three-wheeler's child 3 is its body.
  static constexpr int kWheelChildren = 4;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void setVehicleMoving(bool moving);
};

}  // namespace modes
