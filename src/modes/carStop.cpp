#include "modes/carStop.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "modes/FlyingAi.h"
#include "packages/motion/SpinMover.h"

namespace modes {

namespace {

constexpr const char* kPlayerTag = "Player";

// The player's rickshaw touches with the colliders of its parts; the tag sits
// on the rickshaw itself, the body they belong to.
bool isPlayer(engine::Collider& other) {
  if (other.sceneObject().compareTag(kPlayerTag)) return true;
  engine::RigidBody* body = other.attachedRigidbody();
  return body && body->sceneObject().compareTag(kPlayerTag);
}

}  // namespace

void carStop::onTriggerStay(engine::Collider& other) {
  if (isPlayer(other)) setVehicleMoving(false);
}

void carStop::onTriggerExit(engine::Collider& other) {
  if (isPlayer(other)) setVehicleMoving(true);
}

void carStop::setVehicleMoving(bool moving) {
  engine::Transform* vehicle = transform().parent();
  if (!vehicle) return;
  if (auto* driver = vehicle->sceneObject().getComponent<FlyingAi>()) driver->setEnabled(moving);
  for (int i = 0; i < kWheelChildren; ++i)
    if (engine::Transform* wheel = vehicle->child(static_cast<std::size_t>(i)))
      if (auto* spin = wheel->sceneObject().getComponent<packages::SpinMover>()) spin->setEnabled(moving);
}

}  // namespace modes
