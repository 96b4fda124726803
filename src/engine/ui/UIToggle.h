#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIToggleGroup;

// An on/off switch; a click flips it. In a group, turning one on turns the
// others off, and the one that is on stays on when clicked unless the group
// allows switching all off.
class UIToggle : public UISelectable {
 public:
  UIEvent<bool> onValueChanged;
  // Shown while on (the check mark); optional.
  Ref<UIGraphic> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // What a click does; false when not interactable now or held on by its group.
  bool toggle();

  UIToggleGroup* group() const { return group_.get(); }
  // Joining a group while on turns the group's other toggles off.
  void setGroup(UIToggleGroup* group);

  UIPointerEvents handledEvents() const override { return UIPointerEvents::Hover | UIPointerEvents::Press; }
  void onPointerClick(const PointerEvent& event) override;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const CloneMap& map) override;

 private:
  friend class UIToggleGroup;
  void apply(bool on, bool notify);
  void updateGraphic();

  bool isOn_ = false;
  Ref<UIToggleGroup> group_;
};

}  // namespace engine
