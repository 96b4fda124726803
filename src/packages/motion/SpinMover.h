#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "packages/motion/BodyStep.h"

namespace packages {

// Moves and turns its object by fixed amounts per second, in the object's own
// axes: wheels that roll, fans that turn, a boat that drifts. Others switch it
// on and off through its enabled flag. An object with a RigidBody is moved in
// the physics step, so its colliders travel with the simulation; anything
// else only looks, and moves in the frame step.
class SpinMover : public engine::Behaviour {
 public:
  engine::Vector3 metresPerSecond;  // along the object's own x, y, z
  engine::Vector3 degreesPerSecond;  // about the object's own x, y, z
  // Nothing touches or reads the object (a windmill's sails, a wheel's
  // rim): where no frame is drawn it stays as it is.
  bool onlyForLooks = false;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFrame() override;
  void onPhysicsStep() override;

 private:
  BodyMoverCheck movesABody_;  // asked every frame and step
  void advance(float seconds);
};

}  // namespace packages
