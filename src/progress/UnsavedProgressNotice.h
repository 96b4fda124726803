#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace progress {

// A lasting "progress not saved" banner: shown while some change has not
// reached the progress file, with the reason, and gone once a retry saves it.
// It retries on its own every few real seconds, so a disk that got room again
// is used even while the player changes nothing.
class UnsavedProgressNotice : public engine::Behaviour {
 public:
  static constexpr float kRetrySeconds = 3.0f;  // real time

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    banner.remap(map);
    reason.remap(map);
  }

  engine::Ref<engine::SceneObject> banner;
  engine::Ref<engine::UIText> reason;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void show();

  float secondsToRetry_ = kRetrySeconds;
};

}  // namespace progress
