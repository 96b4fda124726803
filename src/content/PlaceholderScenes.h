#pragma once

namespace engine {
class Scene;
}

namespace content {

// Stand-in for the levels until they are built: shows the keys the menu
// chose and goes back to "MainMenu" on Escape.
void buildPlaceholderGameplay(engine::Scene& scene);

}  // namespace content
