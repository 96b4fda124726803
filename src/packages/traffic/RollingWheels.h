#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace packages {

// Turns a vehicle's wheels as far as the vehicle rolls, for vehicles moved
// by game code rather than by wheel colliders (traffic). Each wheel turns
// about its own x axis, which must be its axle. A jump further than
// `teleportDistance` (a vehicle put somewhere anew) turns nothing.
class RollingWheels : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> wheels;
  float wheelRadius = 0.3f;        // metres
  float teleportDistance = 10.0f;  // metres in one frame

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  void onEnabled() override;
  void onFrame() override;

  // Degrees turned so far, forwards positive.
  float turnedDegrees() const { return turned_; }

 private:
  engine::Vector3 last_;
  float turned_ = 0.0f;
};

}  // namespace packages
