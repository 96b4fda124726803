/*
 * Runs a scene load as a routine whose activation waits for the player. LoadScene starts the
 * routine, which keeps the operation in asyncOperation and refreshes the display each frame until
 * the load is done. TabToContinue allows activation on that same operation, which lets the loop
 * end.
 */
#include "menu/SceneLoader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scenes/SceneManager.h"

namespace menu {

SceneLoader::SceneLoader() { bindMethod("TabToContinue", &SceneLoader::TabToContinue); }

void SceneLoader::remapReferences(const engine::CloneMap& map) {
  progressBar.remap(map);
  fillImageBar.remap(map);
  fillImageBar1.remap(map);
  tapToContinueBtn.remap(map);
}

void SceneLoader::LoadScene(const std::string& name) {
  if (asyncOperation && !asyncOperation->isDone()) {
    log().info("Loading already under way; " + name + " waits its turn");
    return;
  }
  sceneName = name;
  startRoutine("LoadingRoutine", LoadingRoutine());
}

void SceneLoader::TabToContinue() {
  // A tap before the routine has created the operation does nothing.
  if (asyncOperation) asyncOperation->setAllowSceneActivation(true);
}

engine::Routine SceneLoader::LoadingRoutine() {
  co_await engine::waitSeconds(1.2);
  asyncOperation = scenes().loadSceneAsync(sceneName, false);
  log().debug(std::to_string(asyncOperation->progress()));
  while (!asyncOperation->isDone()) {
    const float progress = asyncOperation->progress();
    // Each part of the display may be unset; it is then skipped while the load carries on.
    if (fillImageBar) fillImageBar->setFillAmount(progress);
    if (fillImageBar1) fillImageBar1->setFillAmount(progress);
    // Rounded down, so the label does not run ahead of the load: 0.456 shows as 45%.
    totalProgress = std::floor(progress * 100.0f);
    if (progressBar) progressBar->text = std::to_string(static_cast<int>(totalProgress)) + "%";
    // The threshold lies below 1 because the held load needs this button's tap before it can
    // finish.
    if (progress >= 0.9f && tapToContinueBtn) tapToContinueBtn->setActive(true);
    co_await engine::nextFrame();
  }
}

void SceneLoader::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("progressBar", progressBar);
  check.require("fillImageBar", fillImageBar);
  check.require("fillImageBar1", fillImageBar1);
  check.require("tapToContinueBtn", tapToContinueBtn);
}

}  // namespace menu
