#pragma once

#include "engine/ui/UIBuilders.h"

namespace engine {
class SceneObject;
}

namespace play {
class KeyHintPanel;
}

namespace content {

struct KeyHintGrid {
  int columns = 2;
  float rowHeight = 28.0f;  // canvas units; the text scales with it
  float padding = 14.0f;    // canvas units round the rows
};

// A rounded panel listing the driving keys and pad controls in columns of
// rows (action, keys, pad), filled by play::KeyHintPanel when shown.
play::KeyHintPanel& buildKeyHintPanel(engine::SceneObject& parent, const engine::ui::Layout& layout, const KeyHintGrid& grid);

}  // namespace content
