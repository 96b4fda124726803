/*
 * Moves the object from just one of two callbacks, the frame or the physics step, depending on
 * what the body check says about the object.
 */
#include "modes/moveToward.h"

#include "engine/core/Time.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Transform.h"
#include "packages/motion/BodyStep.h"

namespace modes {

void moveToward::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("target", target); }

void moveToward::onFrame() {
  if (!movesABody_(sceneObject())) advance();
}

void moveToward::onPhysicsStep() {
  if (movesABody_(sceneObject())) advance();
}

void moveToward::advance() {
  const engine::SceneObject* goal = target.get();
  if (!goal) return;
  engine::Transform& t = transform();
  // At 3 metres per second, a 0.02 s step moves it at most 0.06 m.
  t.setPosition(engine::Vector3::moveTowards(t.position(), goal->transform().position(), time * Behaviour::time().deltaTime()));
}

}  // namespace modes
