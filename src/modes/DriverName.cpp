#include "modes/DriverName.h"

#include "engine/ui/UIText.h"

namespace modes {

namespace {
void showOn(const engine::Ref<engine::SceneObject>& label, const std::string& text) {
  if (engine::SceneObject* o = label.get())
    if (auto* t = o->getComponent<engine::UIText>()) t->text = text;
}
}  // namespace

void DriverName::onFrame() {
  showOn(pos, std::to_string(position));
  showOn(namePos, name);
}

}  // namespace modes
