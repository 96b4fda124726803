#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace play {

// Stands in for a mode whose levels are not in the game yet: says so on a
// panel and takes the player back to the main menu after a few seconds, or at
// once on a tap, so the level never sits there looking frozen.
class ComingSoonNotice : public engine::Behaviour {
 public:
  ComingSoonNotice();

  engine::Ref<engine::SceneObject> panel;
  // What the panel says, e.g. "Carrier mode is coming soon".
  std::string message;
  float secondsShown = kSecondsShown;  // game seconds before it goes back by itself

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { panel.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;

  // The panel's tap: back to the menu, once.
  void BackToMenu();

  static constexpr float kSecondsShown = 5.0f;

 private:
  bool leaving_ = false;
};

}  // namespace play
