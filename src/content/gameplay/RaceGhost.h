#pragma once

namespace engine {
class Scene;
}

namespace content {

// When the level's best race is kept, a see-through rickshaw of catalogue
// model `model` that drives it again from GO: drawn only, with no body,
// collider, lamp light or sound, and no place in the rankings.
void addRaceGhost(engine::Scene& scene, int level, int model);

}  // namespace content
