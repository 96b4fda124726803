#pragma once

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace modes {
class GameplayHandlerCarrier;
}

namespace content {

struct GameplayHud;

// The carrier level's own screens, all hidden at start: on the gameplay
// canvas the fade, the zones' fill bar in its frame and the wrong-way sign;
// on a canvas under it (so the win panel covers them) the money message and
// the star panel with its typed message and driver line.
// Wires the handler's fields to them.
void buildCarrierHud(engine::Scene& scene, const GameplayHud& hud, modes::GameplayHandlerCarrier& handler);

}  // namespace content
