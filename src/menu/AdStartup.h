#pragma once

#include "engine/scene/Behaviour.h"

namespace menu {

// Starts the ad service when its scene loads.
class AdStartup : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onCreated() override;
};

}  // namespace menu
