#pragma once

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {
class SceneObject;
}

namespace modes {
class GameplayHandlerCarrier;
}

namespace content {

struct GameplayHud;

// The carrier level's own screens on the gameplay canvas, all hidden at
// start: the fade, the zones' fill bar in its frame, the money message, the
// star panel with its typed message and driver line, and the wrong-way sign.
// Wires the handler's fields to them.
void buildCarrierHud(const GameplayHud& hud, modes::GameplayHandlerCarrier& handler);

}  // namespace content
