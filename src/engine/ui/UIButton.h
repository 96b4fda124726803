#pragma once

#include <memory>

#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

// A button: runs its listeners on a click, when interactable and active.
class UIButton : public UISelectable {
 public:
  UIEvent<> onClick;

  // Runs the listeners, as a click would. False (and nothing runs) when the
  // button is not interactable, switched off or inactive.
  bool click();

  UIPointerEvents handledEvents() const override { return UIPointerEvents::Hover | UIPointerEvents::Press; }
  void onPointerClick(const PointerEvent& event) override;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const CloneMap& map) override;
};

}  // namespace engine
