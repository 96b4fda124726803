#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace menu {

// The splash: shows the splash picture, then opens the main menu a second later.
class LoadingSecne : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Splsh;

  LoadingSecne();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { Splsh.remap(map); }

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onEnabled() override;
  void Loading();
};

}  // namespace menu
