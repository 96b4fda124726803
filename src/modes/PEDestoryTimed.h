#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace modes {

// A mark on a passing figure's object and nothing more: tools and scenes find
// the figures that come and go by it.
class PEDestoryTimed : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

}  // namespace modes
