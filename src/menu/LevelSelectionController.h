#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace menu {

// A level list of its own: opens levels 0 up to (not including) the mode's
// unlock counter, and stores the level a button picks.
class LevelSelectionController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> btns;

  LevelSelectionController() { bindMethod("LevelLockopen", &LevelSelectionController::LevelLockopen); }
  void remapReferences(const engine::CloneMap& map) override {
    for (auto& b : btns) b.remap(map);
  }
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void LevelLockopen();
  void LevelSelection(int index);
};

}  // namespace menu
