#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace packages {

// Whether a mover on this object moves a body, and so belongs in the physics
// step: colliders that move between steps would be met where they no longer are.
inline bool movesABody(const engine::SceneObject& object) { return object.getComponent<engine::RigidBody>() != nullptr; }

}  // namespace packages
