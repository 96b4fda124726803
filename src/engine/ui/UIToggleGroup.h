#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class UIToggle;

// Toggles that point at the same group act as one choice. Members are the
// toggles of the scene whose group is this one, active or not.
class UIToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  std::vector<UIToggle*> toggles() const;
  std::vector<UIToggle*> activeToggles() const;  // the ones that are on
  bool anyTogglesOn() const { return !activeToggles().empty(); }
  void setAllTogglesOff();

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  friend class UIToggle;
  // Turns every member but the given one off, telling their listeners.
  void turnOthersOff(const UIToggle& keep);
};

}  // namespace engine
