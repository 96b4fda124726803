/*
 * Pointer clicks and direct calls share click(), which checks that the button is interactable
 * before running its listeners.
 */
#include "engine/ui/UIButton.h"

namespace engine {

bool UIButton::click() {
  if (!isInteractableNow()) return false;
  onClick.invoke();
  return true;
}

void UIButton::onPointerClick(const PointerEvent&) { click(); }

void UIButton::remapReferences(const CloneMap& map) {
  UISelectable::remapReferences(map);
  onClick.remapReferences(map);
}

}  // namespace engine
