/*
 * Schedules the main menu's load for one second after enabling, through an invoke that finds
 * Loading by its bound name.
 */
#include "menu/LoadingSecne.h"

#include "engine/scene/ReferenceCheck.h"
#include "engine/scenes/SceneManager.h"

namespace menu {

namespace {
constexpr int kMainMenuBuildIndex = 1;
}

LoadingSecne::LoadingSecne() { bindMethod("Loading", &LoadingSecne::Loading); }

void LoadingSecne::onEnabled() {
  // An unset picture is skipped, and the load still goes ahead.
  if (Splsh) Splsh->setActive(true);
  invoke("Loading", 1.0f);
}

void LoadingSecne::Loading() {
  scenes().loadSceneAsync(kMainMenuBuildIndex, true);
  cancelInvoke();
}

void LoadingSecne::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("Splsh", Splsh);
}

}  // namespace menu
