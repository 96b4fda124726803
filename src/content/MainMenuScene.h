#pragma once

namespace engine {
class Scene;
}

namespace content {

// The "MainMenu" scene: the menu controller with every panel and popup, the
// showroom stand with a model of each catalogue rickshaw, the drivers and the
// menu camera.
void buildMainMenuScene(engine::Scene& scene);

}  // namespace content
