#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "play/LevelAudioChannel.h"

namespace play {

// Shows one checkpoint of the level at a time; each one passed chimes, bursts
// and brings up the next.
class CheckPointManager : public engine::Behaviour {
 public:
  CheckPointManager();

  static engine::Ref<CheckPointManager> instance;

  std::vector<engine::Ref<engine::SceneObject>> CheckPoints;
  std::vector<std::int32_t> CheckPointLength;
  engine::Ref<engine::SceneObject> CP_particels;
  LevelAudioChannel CheckPointSound;
  std::string Pick_CP;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onDestroyed() override;
  void onTriggerEnter(engine::Collider& other) override;
  void CP_particle_Off();

  void setSoundVolume(float volume) { CheckPointSound.setVolume(volume); }
  std::int32_t shownIndex() const { return count; }
  // Checkpoints passed so far, the last one included.
  int passes() const { return passes_; }

  static constexpr const char* kCheckPointTag = "Check_Point";

 private:
  void replayBurst();

  std::int32_t count = 0;
  int passes_ = 0;
};

}  // namespace play
