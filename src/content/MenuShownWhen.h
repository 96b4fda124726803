#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"

namespace content {

// Shows a control only while a condition of the menu holds, every frame, so a
// control that means nothing for what the panel shows (a video count on a
// rickshaw already owned) is never offered. It sits on the panel, not on the
// control, since a hidden control runs no frames of its own.
class MenuShownWhen : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  std::function<bool(const MenuShownWhen&)> when;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override { check.require("target", target); }
  void onEnabled() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh() {
    if (engine::SceneObject* shown = target.get()) shown->setActive(when && when(*this));
  }
};

}  // namespace content
