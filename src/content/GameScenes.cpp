/*
 * Registers the game's three scenes, wrapping each builder so that the unsaved progress notice is
 * added after the scene's own objects.
 */
#include "content/GameScenes.h"

#include "content/MainMenuScene.h"
#include "content/SplashScene.h"
#include "content/UnsavedProgressNoticeBuilder.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scenes/SceneList.h"

namespace content {

namespace {

// Every scene warns when progress is not reaching the file.
engine::SceneBuilder withUnsavedProgressNotice(void (*build)(engine::Scene&)) {
  // The function pointer is captured by value, so the builder stays valid after this call returns.
  return [build](engine::Scene& scene) {
    build(scene);
    buildUnsavedProgressNotice(scene);
  };
}

}  // namespace

void registerGameScenes(engine::SceneList& list) {
  // The order of these calls must match kSplashScene, kMainMenuScene and kGameplayScene.
  list.add({"Splash"}, withUnsavedProgressNotice(buildSplashScene));
  list.add({"MainMenu"}, withUnsavedProgressNotice(buildMainMenuScene));
  list.add({"Gameplay", "Gameplay1", "GamePlay1"}, withUnsavedProgressNotice(buildGameplayScene));
}

}  // namespace content
