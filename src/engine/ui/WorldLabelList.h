#pragma once

#include <vector>

#include "engine/ui/WorldLabelPlacement.h"

namespace engine {

class Camera;
class Scene;
class SceneObject;
class WorldLabel;

// One world label to draw, placed on screen.
struct WorldLabelItem {
  SceneObject* object = nullptr;
  const WorldLabel* label = nullptr;
  WorldLabelPlacement placement;
};

// The camera world labels are seen through: of the enabled cameras, the one
// covering most of the screen, and of those the one drawn last (highest
// depth), as that is the picture on screen. Nullptr when there is none.
const Camera* labelCamera(const Scene& scene);

// Every showing world label of the scene's active objects, farthest first so
// nearer ones are drawn over them. Drawn under the canvases: a panel always
// covers a name tag.
std::vector<WorldLabelItem> collectWorldLabels(const Scene& scene);

}  // namespace engine
