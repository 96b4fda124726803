#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"

namespace play {

// Fills a panel's rows with the driving keys each time it is shown, so keys
// bound anew since the last showing read right. Row i shows hint i; rows past
// the last hint are left blank.
class KeyHintPanel : public engine::Behaviour {
 public:
  struct Row {
    engine::Ref<engine::UIText> action;
    engine::Ref<engine::UIText> keys;
    engine::Ref<engine::UIText> pad;
  };
  std::vector<Row> rows;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onEnabled() override;
};

}  // namespace play
