#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace content {

// Lights the mark of the choice in force, every frame: a press shows at once
// what it chose, and a player coming back to the panel finds the choice still
// marked. The choice itself lives where the game keeps it (a stored key, the
// vehicle settings); this only shows it.
class MenuChoiceMarks : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> marks;
  // The mark to light; one outside the list lights none.
  std::function<int(const MenuChoiceMarks&)> chosen;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void onEnabled() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh();
};

}  // namespace content
