/*
 * Sets which level buttons can be pressed from a stored unlock counter, and stores the level
 * chosen. LevelLockopen closes the whole list before reopening the front of it, so a repeat call
 * also closes levels that a smaller counter no longer covers.
 */
#include "menu/LevelSelectionController.h"

#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIButton.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"

namespace menu {
namespace {

void setOpen(engine::SceneObject& button, bool open) {
  if (auto* b = button.getComponent<engine::UIButton>()) b->setInteractable(open);
  // The first child serves as the lock, active just while the button is closed.
  if (engine::Transform* lock = button.transform().child(0)) lock->sceneObject().setActive(!open);
}

}  // namespace

void LevelSelectionController::LevelLockopen() {
  for (const auto& button : btns)
    if (button) setOpen(*button, false);
  const std::string_view counter = progress::unlockCounterKeyForMode(store().getInt(progress::keys::kModeNo));
  // A mode without a counter key leaves the whole list closed.
  if (counter.empty()) return;
  const int n = store().getInt(counter);
  // A counter of 3 opens buttons 0, 1 and 2; a counter larger than the list stops at its end.
  for (int a = 0; a < n && a < static_cast<int>(btns.size()); ++a)
    if (const auto& button = btns[static_cast<std::size_t>(a)]) setOpen(*button, true);
}

void LevelSelectionController::LevelSelection(int index) { store().setInt(progress::keys::kLevelNo, index); }

void LevelSelectionController::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.requireEach("btns", btns);
}

}  // namespace menu
