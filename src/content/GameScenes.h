#pragma once

namespace engine {
class SceneList;
}

namespace content {

// Build indices of the game's scenes.
inline constexpr int kSplashScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kGameplayScene = 2;

// Fills the scene list in build order: the splash, "MainMenu", and the
// gameplay scene that answers to "Gameplay1" and "GamePlay1".
void registerGameScenes(engine::SceneList& list);

}  // namespace content
