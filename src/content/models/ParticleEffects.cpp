#include "content/models/ParticleEffects.h"

#include "engine/core/Assert.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace content::models {

using engine::SceneObject;

namespace {

// About the height of the canopy, so the burst opens where the gate glows.
constexpr float kBurstHeight = 1.4f;  // metres above the rickshaw's feet
// The burst fans out sideways and up rather than all round: the chase camera
// drives through the spot a moment later and sees it open around the road.
constexpr float kBurstPitch = -90.0f;   // degrees: its axis straight up
constexpr float kBurstSpread = 80.0f;   // degrees from straight up
constexpr float kBurstSpeed = 9.0f;     // metres per second
constexpr float kBurstFall = 3.0f;      // metres per second squared: sparks sink back
constexpr float kBurstSize = 0.16f;     // metres across at the start
// Where the fountains stand, in the camera's frame: ahead, below the middle
// of the view and out to the sides, so they frame the rickshaw. Far enough
// ahead that the camera, still rolling on for a moment after the finish,
// does not drive into the first of the confetti.
constexpr float kConfettiAhead = 12.0f;  // metres
constexpr float kConfettiBelow = 1.5f;   // metres
constexpr float kConfettiAside = 7.0f;   // metres: clear of the win panel in the middle
// Flakes big enough to read from that far off.
constexpr float kConfettiStartSize = 0.32f;  // metres across
constexpr float kConfettiEndSize = 0.24f;    // metres across
// Nearly straight up (negative pitch raises the nose), leaning into the view.
constexpr float kConfettiPitch = -80.0f;  // degrees
constexpr float kConfettiLean = 10.0f;    // degrees towards the middle

engine::ParticleSettings preset(const char* name) {
  auto settings = engine::ParticleSettings::preset(name);
  RICKSHAW_ASSERT(settings.has_value(), "the particle preset is one the engine knows");
  return settings.value_or(engine::ParticleSettings{});
}

void addFountain(engine::Scene& scene, SceneObject& group, const char* name, float side) {
  SceneObject& fountain = scene.createObject(name, &group.transform());
  fountain.transform().setLocalPosition({side * kConfettiAside, -kConfettiBelow, kConfettiAhead});
  fountain.transform().setLocalEulerAngles({kConfettiPitch, -side * kConfettiLean, 0.0f});
  engine::ParticleSettings confetti = preset("celebration");
  confetti.startSize = kConfettiStartSize;
  confetti.endSize = kConfettiEndSize;
  fountain.addComponent<engine::ParticleSystem>(confetti);
}

}  // namespace

SceneObject& addCheckpointBurst(engine::Scene& scene, SceneObject& rickshaw) {
  SceneObject& burst = scene.createObject("CP Particles", &rickshaw.transform());
  burst.setActive(false);
  burst.transform().setLocalPosition({0.0f, kBurstHeight, 0.0f});
  burst.transform().setLocalEulerAngles({kBurstPitch, 0.0f, 0.0f});
  engine::ParticleSettings ring = preset("checkpoint");
  ring.spreadDegrees = kBurstSpread;
  ring.speed = kBurstSpeed;
  ring.gravity = kBurstFall;
  ring.startSize = kBurstSize;
  burst.addComponent<engine::ParticleSystem>(ring);
  return burst;
}

SceneObject& addWinConfetti(engine::Scene& scene, SceneObject& camera) {
  SceneObject& group = scene.createObject("Win Confetti", &camera.transform());
  group.setActive(false);
  addFountain(scene, group, "Confetti Left", -1.0f);
  addFountain(scene, group, "Confetti Right", 1.0f);
  return group;
}

namespace {
constexpr int kBlastSparks = 160;
constexpr float kBlastSpeed = 11.0f;       // metres per second
constexpr float kBlastLifetime = 1.1f;     // seconds
constexpr float kBlastStartSize = 0.9f;    // metres across
constexpr float kBlastEndSize = 0.3f;      // metres across
constexpr float kBlastHeight = 1.0f;       // metres above the rickshaw's feet
}  // namespace

SceneObject& addExplosionTemplate(engine::Scene& scene) {
  SceneObject& blast = scene.createObject("Explosion");
  SceneObject& fire = scene.createObject("Fire", &blast.transform());
  fire.transform().setLocalPosition({0.0f, kBlastHeight, 0.0f});
  fire.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  engine::ParticleSettings settings = preset("sparks");
  settings.burst = kBlastSparks;
  settings.speed = kBlastSpeed;
  settings.lifetime = kBlastLifetime;
  settings.spreadDegrees = 180.0f;
  settings.gravity = 2.0f;
  settings.startSize = kBlastStartSize;
  settings.endSize = kBlastEndSize;
  settings.playOnAwake = true;
  fire.addComponent<engine::ParticleSystem>(settings);
  blast.setActive(false);
  return blast;
}

}  // namespace content::models
