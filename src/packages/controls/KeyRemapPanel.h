#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace packages {

// The keyboard half of the Controls panel: one row per bindable action with
// the key it is on. Clicking a row's key listens for the next key pressed
// and puts the action on it (Escape cancels); the change is saved to the
// player's bindings file at once. Keys that two actions share are marked on
// both rows until the player moves one.
class KeyRemapPanel : public engine::Behaviour {
 public:
  struct Row {
    std::string action;
    engine::Ref<engine::UIImage> face;
    engine::Ref<engine::UIText> key;
  };
  std::vector<Row> rows;
  engine::Ref<engine::UIText> status;
  std::string cancelKey = "escape";
  // Keys the game keeps for itself; pressed while listening they are passed by.
  std::vector<std::string> ignoredKeys;
  engine::Color keyColour = engine::Color::fromHex(0x3B8ED0);
  engine::Color listeningColour = engine::Color::fromHex(0xF4B400);
  engine::Color conflictColour = engine::Color::fromHex(0xC62828);

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onEnabled() override;
  void onFrame() override;
  void onDisabled() override { listening_.reset(); }

  // Waits for the key of row `index`.
  void listen(std::size_t index);
  bool listening() const { return listening_.has_value(); }
  // The row is marked as sharing its key with another action.
  bool marked(std::size_t index) const;

 private:
  void refresh();
  void takeKey(const std::string& key);
  std::optional<std::size_t> listening_;
  std::vector<bool> conflicted_;
};

}  // namespace packages
