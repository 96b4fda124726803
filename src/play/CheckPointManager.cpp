/*
 * Handles the passing of a checkpoint: contact with a tagged object plays the chime, restarts the
 * particle burst, hides that object and shows the next one in the level's group. The stored level
 * number picks both the chain length and the group, and count is the child index of the checkpoint
 * last shown. A delayed call switches the burst off after a second.
 */
#include "engine/store/ProgressStore.h"
#include "play/CheckPointManager.h"

#include <sstream>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ReferenceCheck.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"

namespace play {

engine::Ref<CheckPointManager> CheckPointManager::instance;

CheckPointManager::CheckPointManager() { bindMethod("CP_particle_Off", &CheckPointManager::CP_particle_Off); }

void CheckPointManager::onFirstFrame() {
  std::ostringstream volume;
  volume << CheckPointSound.volume;
  log().debug("cp value is " + volume.str());
  CheckPointSound.setVolume(progress::checkpointSoundVolume(store()));
  instance = this;
}

void CheckPointManager::onDestroyed() {
  // A newer manager may hold the slot by now, and its entry must stay.
  if (instance.get() == this) instance.reset();
}

void CheckPointManager::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.sceneObject();
  if (!touched.compareTag(kCheckPointTag)) return;
  CheckPointSound.playOneShot(Pick_CP);
  switchObject(CP_particels, true);
  replayBurst();
  invoke("CP_particle_Off", 1.0f);
  touched.setActive(false);
  ++passes_;

  const int level = store().getInt(progress::keys::kLevelNo);
  // Both tables are indexed by level, so the shorter one sets the limit. The pass is already
  // counted here; only the next checkpoint is skipped.
  if (level < 0 || static_cast<std::size_t>(level) >= CheckPointLength.size() ||
      static_cast<std::size_t>(level) >= CheckPoints.size()) {
    log().warning("CheckPointManager: no checkpoint chain for level " + std::to_string(level));
    return;
  }
  // With a chain of 3, count goes 0, 1, 2; the third pass finds 2 < 2 false and shows nothing
  // more.
  if (count < CheckPointLength[static_cast<std::size_t>(level)] - 1) {
    ++count;
    engine::SceneObject* group = CheckPoints[static_cast<std::size_t>(level)].get();
    engine::Transform* next = group ? group->transform().child(static_cast<std::size_t>(count)) : nullptr;
    if (next)
      next->sceneObject().setActive(true);
    else
      log().warning("CheckPointManager: level " + std::to_string(level) + " has no checkpoint " +
                    std::to_string(count));
  }
}

void CheckPointManager::replayBurst() {
  engine::SceneObject* burst = CP_particels.get();
  engine::ParticleSystem* particles = burst ? burst->getComponentInChildren<engine::ParticleSystem>() : nullptr;
  if (!particles) return;
  // Each pass is a fresh burst where the gate is now; a burst switched off
  // with particles still in the air would otherwise bring them back here.
  particles->clear();
  particles->play();
}

void CheckPointManager::CP_particle_Off() { switchObject(CP_particels, false); }

void CheckPointManager::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.requireEntry("CheckPoints", CheckPoints, store().getInt(progress::keys::kLevelNo));
  check.require("CP_particels", CP_particels);
}

}  // namespace play
