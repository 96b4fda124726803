/*
 * Repeats a one-way trip: the start is recorded once, frames or physics steps bring the object
 * closer, and arrival puts it back at that start.
 */
#include "modes/moveTowards.h"

#include "engine/core/Time.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Transform.h"
#include "packages/motion/BodyStep.h"

namespace modes {

using engine::Vector3;

void moveTowards::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("target", target); }

void moveTowards::onFirstFrame() { pos = transform().position(); }

void moveTowards::onFrame() {
  if (!movesABody_(sceneObject())) advance();
}

void moveTowards::onPhysicsStep() {
  if (movesABody_(sceneObject())) advance();
}

void moveTowards::advance() {
  const engine::SceneObject* goal = target.get();
  if (!goal) return;
  engine::Transform& t = transform();
  const Vector3 goalAt = goal->transform().position();
  t.setPosition(Vector3::moveTowards(t.position(), goalAt, time * Behaviour::time().deltaTime()));
  // The limit is a squared distance, so 1e-10 means within 0.00001 m. It can be this tight because
  // the last step lands on the goal itself.
  if ((t.position() - goalAt).sqrMagnitude() < kArrivedSqrDistance) t.setPosition(pos);
}

}  // namespace modes
