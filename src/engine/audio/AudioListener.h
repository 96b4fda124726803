#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the camera: positional sources are heard
// from here. The listener's volume and pause are on the AudioSystem.
class AudioListener : public Behaviour {
 public:
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
  void onEnabled() override { apply(); }
  void onFrameEnd() override { apply(); }

 private:
  void apply();
};

}  // namespace engine
