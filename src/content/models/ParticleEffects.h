#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// A fan of light thrown up and out of a checkpoint gate as a rickshaw goes
// through: an inactive object at `rickshaw`'s canopy whose particles stay
// behind in the gate. The checkpoint manager sets it off at each pass.
engine::SceneObject& addCheckpointBurst(engine::Scene& scene, engine::SceneObject& rickshaw);

// Two confetti fountains at the foot of the view of `camera`, one each side,
// rising into the picture: inactive until a won race switches them on.
// The bomb's blast: a big one-off ball of fire, an inactive template that is
// copied where the bomb goes off.
engine::SceneObject& addExplosionTemplate(engine::Scene& scene);
engine::SceneObject& addWinConfetti(engine::Scene& scene, engine::SceneObject& camera);

}  // namespace content::models
