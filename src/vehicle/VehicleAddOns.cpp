/*
 * Fits a vehicle root with the sound, damage, visual and telemetry components it does not have
 * yet. The clip library and the vehicle settings come from the engine's services and are created
 * on first use. The spark template is stored in those settings, so later vehicles find it there
 * and reuse it.
 */
#include "vehicle/VehicleAddOns.h"

#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/VehicleSettings.h"
#include "vehicle/CollisionDamage.h"
#include "vehicle/TelemetryOverlay.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleVisuals.h"

namespace vehicle {

void fitVehicleAddOns(engine::SceneObject& vehicle) {
  engine::Engine& eng = vehicle.scene().engine();
  engine::ClipLibrary& clips = eng.services().getOrCreate<engine::ClipLibrary>();

  // Clips are assigned only to a component made here, so a VehicleAudio already on the vehicle
  // keeps its own. The medium clips also serve as the plain on and off loops.
  if (!vehicle.getComponent<VehicleAudio>()) {
    auto& audio = vehicle.addComponent<VehicleAudio>();
    audio.engineStartClip = clips.get("engine start");
    audio.engineClipOn = clips.get("engine medium");
    audio.engineClipOff = clips.get("engine medium off");
    audio.engineClipIdle = clips.get("engine idle");
    audio.hornClip = clips.get("horn");
    audio.engineClipHigh = clips.get("engine high");
    audio.engineClipMed = clips.get("engine medium");
    audio.engineClipLow = clips.get("engine low");
    audio.engineClipHighOff = clips.get("engine high off");
    audio.engineClipMedOff = clips.get("engine medium off");
    audio.engineClipLowOff = clips.get("engine low off");
  }
  if (!vehicle.getComponent<CollisionDamage>()) vehicle.addComponent<CollisionDamage>();
  if (!vehicle.getComponent<VehicleVisuals>()) vehicle.addComponent<VehicleVisuals>();
  if (!vehicle.getComponent<TelemetryOverlay>()) vehicle.addComponent<TelemetryOverlay>();

  packages::VehicleSettings& settings = eng.services().getOrCreate<packages::VehicleSettings>();
  if (!settings.contactParticles) {
    engine::SceneObject& sparkle = vehicle.scene().createObject("Contact Sparkle");
    // The template is switched off before it gets its particle system, and playOnAwake is cleared,
    // so the template itself does not spark.
    sparkle.setActive(false);
    auto& sparks = sparkle.addComponent<engine::ParticleSystem>(*engine::ParticleSettings::preset("sparks"));
    sparks.settings().playOnAwake = false;
    settings.contactParticles = sparkle;
  }
}

}  // namespace vehicle
