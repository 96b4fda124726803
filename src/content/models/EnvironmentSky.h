#pragma once

namespace engine {
class Light;
class Scene;
}  // namespace engine

namespace play {
class SkyBox;
}

namespace content::models {

// The highway's four looks for the environment chosen in the menu: skies,
// ambient light and the colours of the sun and a second, softer light
// (made here), ready for the SkyBox to pick from when the level starts.
play::SkyBox& addEnvironmentSky(engine::Scene& scene, engine::Light& sun);

}  // namespace content::models
