/*
 * Moves and turns an object at constant rates along its own axes. The same check in both callbacks
 * picks the physics step for an object with a rigid body and the frame otherwise.
 */
#include "packages/motion/SpinMover.h"

#include "engine/core/Time.h"
#include "packages/motion/BodyStep.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace packages {

void SpinMover::onFrame() {
  if (onlyForLooks && !framesDrawn()) return;
  if (!movesABody_(sceneObject())) advance(time().deltaTime());
}

void SpinMover::onPhysicsStep() {
  if (movesABody_(sceneObject())) advance(time().deltaTime());
}

void SpinMover::advance(float seconds) {
  engine::Transform& t = transform();
  // Moving comes before turning, so the move follows the heading from before this step's turn.
  t.translate(metresPerSecond * seconds, engine::Space::Self);
  t.rotate(degreesPerSecond * seconds, engine::Space::Self);
}

}  // namespace packages
