/*
 * Resolves a ray hit to its scene object, null without a collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* RaycastHit::sceneObject() const { return collider ? &collider->sceneObject() : nullptr; }

}  // namespace engine
