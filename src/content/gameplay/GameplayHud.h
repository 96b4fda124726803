#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace packages {
class PlayerCarCatalog;
}

namespace play {
class ComingSoonNotice;
class GameController;
class PlayerRaceEnd;
}  // namespace play

namespace content {

// The HUD pieces the racing objects are wired to.
struct GameplayHud {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* timer = nullptr;          // carries the UI text and the warning animator
  engine::SceneObject* positionBoard = nullptr;
  std::vector<engine::Ref<engine::UIText>> boardRows;
  std::vector<engine::SceneObject*> countdown;   // "3", "2", "1", "GO!"
  engine::SceneObject* mobileControls = nullptr;
  engine::SceneObject* dashboard = nullptr;       // speed and gear
  engine::SceneObject* coinPop = nullptr;
  engine::UIText* winPosition = nullptr;
  engine::UIText* loosePosition = nullptr;
};

// Builds the canvas with the coin counter, clock, board, countdown, driving
// controls, pause, win, loss and announcement panels, and wires the level
// controller's fields and buttons to them.
GameplayHud buildGameplayHud(engine::Scene& scene, play::GameController& controller,
                             const packages::PlayerCarCatalog& catalogue);
// The card of a mode whose levels are not in the game yet, over the whole
// HUD: it says the notice's message, and a tap anywhere on it, or on its Main
// Menu button, calls the notice's BackToMenu. Inactive until the notice starts.
engine::SceneObject& addComingSoonPanel(const GameplayHud& hud, play::ComingSoonNotice& notice);
// Shortens the position board to the rows a race of that many racers fills.
void fitPositionBoard(const GameplayHud& hud, int racers);

}  // namespace content
