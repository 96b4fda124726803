/*
 * Activates child 0 when it starts, and does nothing if there is none.
 */
#include "modes/randomActive.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace modes {

void randomActive::onFirstFrame() {
  if (engine::Transform* first = transform().child(0)) first->sceneObject().setActive(true);
}

}  // namespace modes
