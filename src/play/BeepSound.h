#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace play {

// A warning beep that keeps looping for as long as a scene event says so
// (an alarm zone, a low-fuel warning).
class BeepSound : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { BeepSource.remap(map); }

  engine::Ref<engine::AudioSource> BeepSource;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFrame() override;
  void BeepEnter(bool temp) { isPlay = temp; }
  bool playing() const { return isPlay; }

 private:
  bool isPlay = false;
};

}  // namespace play
