#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

// Tints of an element's target graphic by state, multiplied into its colour.
struct ColorBlock {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// What buttons, sliders, toggles have in common: the interactable flag, the
// hover and press state the event system keeps on them, and the tint that
// state gives their target graphic. A switched-off behaviour or an inactive
// object takes no pointer at all.
class UISelectable : public Behaviour, public UIPointerHandler {
 public:
  UISelectable() = default;
  UISelectable(const UISelectable& other);
  ~UISelectable() override = default;

  ColorBlock colors;
  // The graphic the state tints; unset means the image (or else the text) on
  // the element's own object.
  Ref<UIGraphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // Interactable, switched on, and its object active in the hierarchy.
  bool isInteractableNow() const;

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  SelectionState state() const;
  Color currentTint() const;
  // The graphic tinted by the state, resolved (see targetGraphic).
  UIGraphic* tintedGraphic() const;

  bool acceptsPointer() const override { return isInteractableNow(); }
  void onPointerEnter(const PointerEvent& event) override;
  void onPointerExit(const PointerEvent& event) override;
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

  void remapReferences(const CloneMap& map) override;
  // A switched-off element forgets its hover and press.
  void onDisabled() override;

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
