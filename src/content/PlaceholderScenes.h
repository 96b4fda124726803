#pragma once

namespace engine {
class Scene;
}

namespace content {

// Stand-ins until the menu and the levels are built: the menu applies its
// start rules and offers the gameplay scene; the gameplay scene shows the
// chosen keys and goes back to "MainMenu" on Escape.
void buildPlaceholderMainMenu(engine::Scene& scene);
void buildPlaceholderGameplay(engine::Scene& scene);

}  // namespace content
