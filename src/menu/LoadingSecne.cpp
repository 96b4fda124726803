#include "menu/LoadingSecne.h"

#include "engine/scenes/SceneManager.h"

namespace menu {

namespace {
constexpr int kMainMenuBuildIndex = 1;
}

LoadingSecne::LoadingSecne() { bindMethod("Loading", &LoadingSecne::Loading); }

void LoadingSecne::onEnabled() {
  if (Splsh) Splsh->setActive(true);
  invoke("Loading", 1.0f);
}

void LoadingSecne::Loading() {
  scenes().loadSceneAsync(kMainMenuBuildIndex, true);
  cancelInvoke();
}

}  // namespace menu
