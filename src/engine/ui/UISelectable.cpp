/*
 * Turns pointer events and the interactable flag into one selection state and the tint that
 * belongs to it. The handlers only set or clear the hover and press flags; state() works out the
 * answer from them on each call, so nothing has to be refreshed when an object is switched off or
 * made inactive.
 */
#include "engine/ui/UISelectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

// A copy starts neither hovered nor pressed: those belong to the pointer.
UISelectable::UISelectable(const UISelectable& other)
    : Behaviour(other), UIPointerHandler(other), colors(other.colors), targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void UISelectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  // Hover is kept, so an element made interactable again under a resting pointer is highlighted at
  // once, while a press has to start anew.
  if (!interactable) pressed_ = false;
}

bool UISelectable::isInteractableNow() const {
  // attached() comes before sceneObject(), which is only reached once there is an object to ask.
  return interactable_ && enabled() && attached() && !destroyPending() && sceneObject().activeInHierarchy();
}

SelectionState UISelectable::state() const {
  // The order is the priority: an element both hovered and pressed reports Pressed, and Disabled
  // hides both.
  if (!isInteractableNow()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color UISelectable::currentTint() const {
  switch (state()) {
    case SelectionState::Normal: return colors.normal;
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Disabled: return colors.disabled;
  }
  return colors.normal;
}

UIGraphic* UISelectable::tintedGraphic() const {
  if (UIGraphic* graphic = targetGraphic.get()) return graphic;
  if (!attached()) return nullptr;
  if (UIImage* image = sceneObject().getComponent<UIImage>()) return image;
  return sceneObject().getComponent<UIText>();
}

void UISelectable::onPointerEnter(const PointerEvent&) { hovered_ = true; }
void UISelectable::onPointerExit(const PointerEvent&) { hovered_ = false; }
void UISelectable::onPointerDown(const PointerEvent&) {
  if (isInteractableNow()) pressed_ = true;
}
// No interactable check here, so a release also ends a press on an element that has become
// inactive since.
void UISelectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

void UISelectable::onDisabled() {
  hovered_ = false;
  pressed_ = false;
}

void UISelectable::remapReferences(const CloneMap& map) { targetGraphic.remap(map); }

}  // namespace engine
