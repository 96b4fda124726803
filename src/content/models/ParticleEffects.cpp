#include "content/models/ParticleEffects.h"

#include "engine/core/Assert.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace content::models {

using engine::SceneObject;
using engine::Vector3;

namespace {

// About the height of the canopy, so the ring opens where the gate glows.
constexpr float kBurstHeight = 1.4f;  // metres above the rickshaw's feet
// Where the fountains stand, in the camera's frame: ahead, below the middle
// of the view and out to the sides, so they frame the rickshaw.
constexpr float kConfettiAhead = 7.0f;  // metres
constexpr float kConfettiBelow = 2.0f;  // metres
constexpr float kConfettiAside = 3.2f;  // metres
// Nearly straight up (negative pitch raises the nose), leaning into the view.
constexpr float kConfettiPitch = -70.0f;  // degrees
constexpr float kConfettiLean = 12.0f;    // degrees towards the middle

engine::ParticleSettings preset(const char* name) {
  auto settings = engine::ParticleSettings::preset(name);
  RICKSHAW_ASSERT(settings.has_value(), "the particle preset is one the engine knows");
  return settings.value_or(engine::ParticleSettings{});
}

void addFountain(engine::Scene& scene, SceneObject& group, const char* name, float side) {
  SceneObject& fountain = scene.createObject(name, &group.transform());
  fountain.transform().setLocalPosition({side * kConfettiAside, -kConfettiBelow, kConfettiAhead});
  fountain.transform().setLocalEulerAngles({kConfettiPitch, -side * kConfettiLean, 0.0f});
  fountain.addComponent<engine::ParticleSystem>(preset("celebration"));
}

}  // namespace

SceneObject& addCheckpointBurst(engine::Scene& scene, SceneObject& rickshaw) {
  SceneObject& burst = scene.createObject("CP Particles", &rickshaw.transform());
  burst.setActive(false);
  burst.transform().setLocalPosition({0.0f, kBurstHeight, 0.0f});
  burst.addComponent<engine::ParticleSystem>(preset("checkpoint"));
  return burst;
}

SceneObject& addWinConfetti(engine::Scene& scene, SceneObject& camera) {
  SceneObject& group = scene.createObject("Win Confetti", &camera.transform());
  group.setActive(false);
  addFountain(scene, group, "Confetti Left", -1.0f);
  addFountain(scene, group, "Confetti Right", 1.0f);
  return group;
}

}  // namespace content::models
