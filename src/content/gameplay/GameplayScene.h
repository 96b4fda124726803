#pragma once

namespace engine {
class Scene;
}

namespace content {

// The gameplay scene ("Gameplay1" / "GamePlay1", build index 2): the town,
// the level controller with its HUD and panels, and then the chosen mode's
// own objects from that mode's scene builder (for racing: the level with the
// player's rickshaw and the opponents). What mode, level and rickshaw are
// read from the saved choices as the scene is built.
void buildGameplayScene(engine::Scene& scene);

}  // namespace content
