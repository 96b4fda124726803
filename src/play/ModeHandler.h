#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace play {

// The one thing every mode's handler tells the level controller: which
// vehicle the player is driving. The fuel gauge, the lamps and the hit sounds
// read it without knowing which mode is running.
class ModeHandler : public engine::Behaviour {
 public:
  // The handler of the loaded level; empty before it starts and after its scene goes.
  static engine::Ref<ModeHandler> active;

  // The player's vehicle now, or nothing (before the level has chosen one).
  virtual engine::SceneObject* currentVehicle() const = 0;

 protected:
  // Called by a handler as it starts, and as it goes.
  void becomeActive() { active = this; }
  void stepDown() {
    if (active.get() == this) active.reset();
  }
};

}  // namespace play
