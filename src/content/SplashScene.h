/*
 * Declares the function that fills a scene with the splash.
 */
#pragma once

namespace engine {
class Scene;
}

namespace content {

void buildSplashScene(engine::Scene& scene);

}  // namespace content
