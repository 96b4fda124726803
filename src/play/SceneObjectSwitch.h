#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace play {

// Panels, texts and groups are switched on and off by handles that may be
// empty in a cut-down scene; an empty handle is simply skipped.
inline void switchObject(const engine::Ref<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->setActive(on);
}

}  // namespace play
