#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/ui/UIText.h"

namespace content {

// Keeps a text in step with what the menu shows while its object is open: a
// popup's question names the rickshaw and price it is about.
class MenuLiveText : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> target;
  std::function<std::string(const MenuLiveText&)> text;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override { check.require("target", target); }
  void onEnabled() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh() {
    if (engine::UIText* shown = target.get(); shown && text) shown->text = text(*this);
  }
};

}  // namespace content
