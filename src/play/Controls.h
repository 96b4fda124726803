#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace play {

// Receives the control-scheme buttons ("tilt", "LftRigjtBtns"). The scheme
// itself is switched by the level controller and the scene dressing; this
// keeps the buttons' wiring whole and changes nothing.
class Controls : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFirstFrame() override { Button("LftRigjtBtns"); }
  void Button(const std::string& control);
};

}  // namespace play
