/*
 * Lays out a grid of hint rows with empty texts and hands those texts to a KeyHintPanel.
 * buildKeyHintPanel works out the column width once and adds a row for each of the kMostKeyHints
 * slots; addRow turns the slot's index into a place, and cell makes its three texts. Rows run down
 * one column before the next begins.
 */
#include "content/KeyHintPanelBuilder.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "play/KeyHintPanel.h"
#include "play/KeyHints.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

const Color kPanelFace{0.07f, 0.10f, 0.20f, 0.92f};
const Color kActionColour = Color::fromHex(0xFFD34D);
const Color kPadColour = Color::fromHex(0x9FD3FF);
constexpr float kColumnGap = 28.0f;
constexpr float kFontShare = 0.7f;  // of the row height
// Shares of a column's width: what to do, the keys, the pad control.
constexpr float kActionShare = 0.36f;
// The pad control takes the rest of the width, 0.26.
constexpr float kKeysShare = 0.38f;

// from and to are shares of the row's width, so the cells follow the column when it changes.
// Wrapping is off to keep each text on its one line.
engine::Ref<engine::UIText> cell(SceneObject& row, const std::string& name, float from, float to, float font, Color colour) {
  engine::UIText& text = ui::makeText(row, name, ui::Layout::stretch({from, 0.0f}, {to, 1.0f}), "", font, colour,
                                      engine::TextAlignment::MiddleLeft);
  text.wrap = false;
  return &text;
}

// Rounds up so that leftover hints still get a line: 13 hints in 2 columns would need 7. The
// column count must be at least 1, as it is the divisor.
int rowsPerColumn(const KeyHintGrid& grid) { return (play::kMostKeyHints + grid.columns - 1) / grid.columns; }

play::KeyHintPanel::Row addRow(SceneObject& panel, int index, float columnWidth, const KeyHintGrid& grid) {
  const int column = index / rowsPerColumn(grid);
  const int line = index % rowsPerColumn(grid);
  const float rowHeight = grid.rowHeight;
  const float x = grid.padding + static_cast<float>(column) * (columnWidth + kColumnGap);
  // Negative because rows hang from the panel's top left corner and y runs up.
  const float y = -grid.padding - static_cast<float>(line) * rowHeight;
  SceneObject& row = ui::makePanel(panel, "Hint " + std::to_string(index),
                                   ui::Layout::anchored({0.0f, 1.0f}, {columnWidth, rowHeight}, {x, y}));
  const float font = rowHeight * kFontShare;
  play::KeyHintPanel::Row texts;
  texts.action = cell(row, "Action", 0.0f, kActionShare, font, kActionColour);
  texts.keys = cell(row, "Keys", kActionShare, kActionShare + kKeysShare, font, Color::white());
  texts.keys->bold = true;
  texts.pad = cell(row, "Pad", kActionShare + kKeysShare, 1.0f, font, kPadColour);
  return texts;
}

}  // namespace

play::KeyHintPanel& buildKeyHintPanel(SceneObject& parent, const ui::Layout& layout, const KeyHintGrid& grid) {
  SceneObject& panel = ui::makePanel(parent, "Key Hints", layout, kPanelFace, "rounded");
  auto& hints = panel.addComponent<play::KeyHintPanel>();
  const auto columns = static_cast<float>(grid.columns);
  // Uses layout.size.x, so the layout must carry a real width and not only stretch anchors. A
  // width of 1040 with padding 10 and 2 columns gives (1040 - 20 - 28) / 2 = 496.
  const float columnWidth = (layout.size.x - 2.0f * grid.padding - kColumnGap * (columns - 1.0f)) / columns;
  for (int i = 0; i < play::kMostKeyHints; ++i) hints.rows.push_back(addRow(panel, i, columnWidth, grid));
  return hints;
}

}  // namespace content
