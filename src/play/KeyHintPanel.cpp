/*
 * Readies the panel in onEnabled: first its position, then the row texts, taken from the current
 * vehicle settings. Nothing is refreshed while the panel stays shown.
 */
#include "play/KeyHintPanel.h"

#include <string>

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "play/KeyHints.h"

namespace play {

void KeyHintPanel::remapReferences(const engine::CloneMap& map) {
  for (Row& row : rows) {
    row.action.remap(map);
    row.keys.remap(map);
    row.pad.remap(map);
  }
}

void KeyHintPanel::listRequiredReferences(engine::ReferenceCheck& check) const {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string at = "rows[" + std::to_string(i) + "].";
    // The pad text is not required, so a row may go without one; the write in onEnabled skips it.
    check.require(at + "action", rows[i].action);
    check.require(at + "keys", rows[i].keys);
  }
}

void KeyHintPanel::keepOnScreen() {
  auto* rect = sceneObject().getComponent<engine::UIRect>();
  if (!rect || !rect->canvas()) return;
  // The built height is saved once and restored before measuring, so lifts from earlier showings
  // do not add up.
  if (!builtY_) builtY_ = rect->anchoredPosition.y;
  rect->anchoredPosition.y = *builtY_;
  // Canvas units, y up from the bottom of the screen.
  const float below = rect->canvasRect().yMin();
  // With the lower edge at -6 and a margin of 4, the panel moves up by 10.
  if (below < screenMargin) rect->anchoredPosition.y += screenMargin - below;
}

void KeyHintPanel::onEnabled() {
  keepOnScreen();
  const std::vector<KeyHint> hints = drivingKeyHints(service<packages::VehicleSettings>());
  const auto write = [](const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (text) text->text = value;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const KeyHint blank;
    const KeyHint& hint = i < hints.size() ? hints[i] : blank;
    write(rows[i].action, hint.action);
    write(rows[i].keys, hint.keys);
    write(rows[i].pad, hint.pad);
  }
}

}  // namespace play
