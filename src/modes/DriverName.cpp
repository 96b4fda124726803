#include "modes/DriverName.h"

#include "engine/ui/UIText.h"
#include "engine/ui/WorldLabel.h"

namespace modes {

namespace {

// Whichever way the label object shows text: a floating world label or a UI text.
void showOn(const engine::Ref<engine::SceneObject>& label, const std::string& text) {
  engine::SceneObject* o = label.get();
  if (!o) return;
  if (auto* t = o->getComponent<engine::UIText>()) t->text = text;
  if (auto* w = o->getComponent<engine::WorldLabel>()) w->text = text;
}

}  // namespace

std::string DriverName::rankText(std::int32_t rank) {
  if (rank <= 0) return {};
  const std::int32_t lastTwo = rank % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (rank % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(rank) + suffix;
}

void DriverName::onFrame() {
  showOn(pos, rankText(position));
  showOn(namePos, name);
}

}  // namespace modes
