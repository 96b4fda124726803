#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace modes {

// Two seconds after it starts, moves its object to the "Light" layer, the
// layer of things that only light or decorate the scene.
class layerchange : public engine::Behaviour {
 public:
  static constexpr float kDelay = 2.0f;  // seconds of game time
  static constexpr const char* kLayerName = "Light";

  layerchange();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFirstFrame() override;
  void invokelayer();
};

}  // namespace modes
