#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace modes {

// Shows the first of its object's children when it starts: a set of looks
// built switched off, of which the first is the one to wear.
class randomActive : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFirstFrame() override;
};

}  // namespace modes
