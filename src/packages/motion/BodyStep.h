#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/SceneObject.h"

namespace packages {

// Whether a mover on this object moves a body, and so belongs in the physics
// step: colliders that move between steps would be met where they no longer
// are. Movers ask every frame and every step, so the answer is looked up again
// only after the scene's structure changes.
class BodyMoverCheck {
 public:
  bool operator()(const engine::SceneObject& object) const {
    return body_.get([&object] { return object.getComponent<engine::RigidBody>(); }) != nullptr;
  }

 private:
  engine::KeptLookup<engine::RigidBody> body_;
};

}  // namespace packages
