/*
 * Makes one copy of the coin template at this object's position, unrotated, then lifts it and
 * makes it a child of this object.
 */
#include "modes/coinsInstiant.h"

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"

namespace modes {

void coinsInstiant::onFirstFrame() {
  engine::SceneObject* coinTemplate = coins.get();
  if (!coinTemplate) {
    log().warning("coinsInstiant on \"" + sceneObject().name() + "\": no coin template set");
    return;
  }
  engine::SceneObject& copy = scene().instantiate(*coinTemplate, transform().position(), engine::Quaternion::identity());
  // Switched on explicitly, so the template itself can stay switched off in the scene.
  copy.setActive(true);
  copy.transform().setPosition(copy.transform().position() + engine::Vector3::up() * kLift);
  copy.transform().setParent(&transform());
}

void coinsInstiant::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("coins", coins);
}

}  // namespace modes
