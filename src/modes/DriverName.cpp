#include "modes/DriverName.h"

#include "engine/ui/UIText.h"
#include "engine/ui/WorldLabel.h"

namespace modes {

// Whichever way the label object shows text: a floating world label or a UI text.
// The faces are asked of the object again when the scene's structure changes
// or the label was pointed at another object.
void DriverName::showOn(const engine::Ref<engine::SceneObject>& label, const KeptFaces& faces, const std::string& text) {
  engine::SceneObject* o = label.get();
  if (!o) return;
  const LabelFaces& found =
      faces.get(o, [o] { return LabelFaces{o->getComponent<engine::UIText>(), o->getComponent<engine::WorldLabel>()}; });
  if (found.text) found.text->text = text;
  if (found.worldLabel) found.worldLabel->text = text;
}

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
  if (position != shownRank_) {
    shownRank_ = position;
    shownRankText_ = rankText(position);
  }
  showOn(pos, posFaces_, shownRankText_);
  showOn(namePos, namePosFaces_, name);
}

}  // namespace modes
