/*
 * Finds its members by searching the scene on each call, so there is no list to maintain when
 * toggles join, leave or are destroyed.
 */
#include "engine/ui/UIToggleGroup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UIToggle.h"

namespace engine {

std::vector<UIToggle*> UIToggleGroup::toggles() const {
  std::vector<UIToggle*> out;
  if (!attached()) return out;
  for (UIToggle* t : scene().findObjectsOfType<UIToggle>(true))
    if (t->group() == this) out.push_back(t);
  return out;
}

std::vector<UIToggle*> UIToggleGroup::activeToggles() const {
  std::vector<UIToggle*> out;
  for (UIToggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void UIToggleGroup::setAllTogglesOff() {
  // Goes straight to apply(), so allowSwitchOff doesn't prevent it.
  for (UIToggle* t : toggles()) t->apply(false, true);
}

void UIToggleGroup::turnOthersOff(const UIToggle& keep) {
  // Notifies even when the toggle being kept was set without notification.
  for (UIToggle* t : toggles())
    if (t != &keep && t->isOn()) t->apply(false, true);
}

}  // namespace engine
