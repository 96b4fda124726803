#include "content/GameScenes.h"

#include "content/MainMenuScene.h"
#include "content/SplashScene.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scenes/SceneList.h"

namespace content {

void registerGameScenes(engine::SceneList& list) {
  list.add({"Splash"}, buildSplashScene);
  list.add({"MainMenu"}, buildMainMenuScene);
  list.add({"Gameplay", "Gameplay1", "GamePlay1"}, buildGameplayScene);
}

}  // namespace content
