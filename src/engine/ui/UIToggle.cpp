/*
 * Holds an on/off state, shows it by enabling a graphic, and keeps a group to one choice. Clicks,
 * setters and the group itself all change the state through apply().
 */
#include "engine/ui/UIToggle.h"

#include "engine/ui/UIToggleGroup.h"

namespace engine {

void UIToggle::apply(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  updateGraphic();
  // The others go off before this toggle's own listeners run, so those already see the group
  // settled. Turning off never calls the group, which ends the recursion.
  if (on)
    if (UIToggleGroup* g = group_.get()) g->turnOthersOff(*this);
  if (changed && notify) onValueChanged.invoke(isOn_);
}

void UIToggle::setIsOn(bool on) { apply(on, true); }
void UIToggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

bool UIToggle::toggle() {
  if (!isInteractableNow()) return false;
  // Only this path honours the group's hold; setIsOn(false) still switches the toggle off.
  if (isOn_)
    if (UIToggleGroup* g = group_.get(); g && !g->allowSwitchOff) return false;
  setIsOn(!isOn_);
  return true;
}

void UIToggle::setGroup(UIToggleGroup* group) {
  group_ = group;
  if (isOn_ && group) group->turnOthersOff(*this);
}

void UIToggle::onPointerClick(const PointerEvent&) { toggle(); }

void UIToggle::updateGraphic() {
  if (UIGraphic* g = graphic.get()) g->setEnabled(isOn_);
}

void UIToggle::remapReferences(const CloneMap& map) {
  UISelectable::remapReferences(map);
  onValueChanged.remapReferences(map);
  graphic.remap(map);
  group_.remap(map);
}

}  // namespace engine
