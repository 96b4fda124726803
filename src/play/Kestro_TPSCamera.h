#pragma once

#include "engine/scene/Behaviour.h"

namespace play {

// Marks the third-person driving camera of a level, so the mode handlers and
// the camera selector can find it among the scene's cameras.
class Kestro_TPSCamera : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

}  // namespace play
