#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// The stand's top is the rickshaw's ground, this high over the plaza.
inline constexpr float kStandTopMetres = 0.155f;

// The showroom's set: a sunny plaza with a round turning stand, a row of
// pastel shop fronts and palms behind it, the sun and a soft fill light.
// The stand is turned so the rickshaw on it shows its front three-quarters
// to the camera. The camera object (when given) gets a camera component if
// it has none, so the stage is seen from where the menu put its camera.
void dressShowroom(engine::Scene& scene, engine::SceneObject& stand, engine::SceneObject& turntable,
                   engine::SceneObject* cameraObject = nullptr);

}  // namespace content::models
