/*
 * Measures a racer's straight-line distance to the finish each frame until it comes within the
 * finish radius. That frame silences its sounds, records its place and schedules the stop; from
 * then on the distance keeps its last value.
 */
#include "modes/checkDistancewaypoint.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"

namespace modes {

// invoke finds the method by this name, so the two strings must match.
checkDistancewaypoint::checkDistancewaypoint() { bindMethod("RigidTrue", &checkDistancewaypoint::RigidTrue); }

void checkDistancewaypoint::onFirstFrame() {
  if (engine::Transform* sounds = transform().find("All Audio Sources")) audioObj = &sounds->sceneObject();
}

void checkDistancewaypoint::onFrame() {
  if (distanceCheck) return;
  auto* handler = GameplayHandlerRacing::instance.get();
  engine::SceneObject* finish = handler ? handler->currentFinish() : nullptr;
  if (!finish) return;
  distance = engine::Vector3::distance(transform().position(), finish->transform().position());
  if (distance <= kFinishRadius) {
    if (engine::SceneObject* sounds = audioObj.get()) sounds->setActive(false);
    // Copies the place held at this moment, so later changes to position leave posEnd alone.
    if (auto* label = sceneObject().getComponent<DriverName>()) label->posEnd = label->position;
    invoke("RigidTrue", kStopDelay);
    distanceCheck = true;
  }
}

// The pending check keeps a coin from being destroyed twice.
void checkDistancewaypoint::onTriggerEnter(engine::Collider& other) {
  // Opponents sweep coins off the road; only the player's touch pays.
  if (sceneObject().compareTag("Ai") && other.sceneObject().compareTag("coins") && !other.sceneObject().destroyPending()) scene().destroy(other.sceneObject());
}

void checkDistancewaypoint::RigidTrue() {
  if (auto* body = sceneObject().getComponent<engine::RigidBody>()) body->setIsKinematic(true);
}

}  // namespace modes
