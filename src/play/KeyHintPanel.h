#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"

namespace play {

// Fills a panel's rows with the driving keys each time it is shown, so keys
// bound anew since the last showing read right. Row i shows hint i; rows past
// the last hint are left blank. A panel hung below another (the pause panel)
// would drop off a short, wide screen: when shown it moves up just enough to
// stay whole on the screen.
class KeyHintPanel : public engine::Behaviour {
 public:
  struct Row {
    engine::Ref<engine::UIText> action;
    engine::Ref<engine::UIText> keys;
    engine::Ref<engine::UIText> pad;
  };
  std::vector<Row> rows;
  // Canvas units kept free below the panel's lower edge.
  float screenMargin = 4.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onEnabled() override;

 private:
  void keepOnScreen();
  std::optional<float> builtY_;
};

}  // namespace play
