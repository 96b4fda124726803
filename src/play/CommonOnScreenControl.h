#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace play {

// Marks the on-screen controls shared by every scheme; it has no logic.
class CommonOnScreenControl : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

}  // namespace play
