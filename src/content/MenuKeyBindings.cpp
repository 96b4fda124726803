/*
 * Builds a full-size panel over the Controls panel with one row for each bindable action: its
 * label, a key button and the pad's text. A press on the key button asks KeyRemapPanel to listen
 * for that row's index, so its rows must stay in the order of bindableActions. The open button and
 * Done only switch the panel's active state.
 */
#include <memory>
#include <string>

#include "content/MenuBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "packages/controls/KeyBindings.h"
#include "packages/controls/KeyRemapPanel.h"

namespace content::main_menu {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Spots on the 1280x720 screen, y down.
constexpr int kRowsInFirstColumn = 8;
// Eight rows run from 150 to 150 + 7 * 56 = 542, which leaves the status line at 600 clear.
constexpr float kFirstRowY = 150.0f;
constexpr float kRowPitch = 56.0f;
// Both columns stay inside the 1108 units a 4:3 screen is wide.
constexpr float kColumnX[] = {355.0f, 925.0f};  // centre of each column
// In the left column the label spans 95 to 295, the key 300 to 470 and the pad text 485 to 595.
// The right column's pad text ends at 1165, inside the 4:3 limits of 86 and 1194.
constexpr float kLabelOffset = -160.0f;           // from the column centre
constexpr float kKeyOffset = 30.0f;
constexpr float kPadOffset = 185.0f;
constexpr Vector2 kLabelSize{200.0f, 44.0f};
constexpr Vector2 kKeySize{170.0f, 46.0f};
constexpr Vector2 kPadSize{110.0f, 44.0f};
constexpr float kLabelFont = 22.0f;
constexpr float kPadFont = 18.0f;
constexpr layout::Spot kStatus{640.0f, 600.0f};
constexpr layout::Spot kDone{640.0f, 665.0f};
constexpr layout::Spot kOpen{640.0f, 630.0f};
constexpr Vector2 kOpenSize{380.0f, 76.0f};
// Taken by the screenshot behaviour in every scene, so no action can have it.
constexpr const char* kScreenshotKey = "f9";
const engine::Color kPadText = engine::Color::fromHex(0x9FD3FF);
const engine::Color kBindingsShade = engine::Color::fromHex(0x1B2A5C);

void addRow(SceneObject& panel, packages::KeyRemapPanel& remap, std::size_t index, const packages::BindableAction& action) {
  const int column = static_cast<int>(index) < kRowsInFirstColumn ? 0 : 1;
  const int line = static_cast<int>(index) - column * kRowsInFirstColumn;
  const float x = kColumnX[column];
  const float y = kFirstRowY + kRowPitch * static_cast<float>(line);
  const std::string name = std::string("Binding ") + action.id;
  engine::ui::makeText(panel, name + " Label", at({x + kLabelOffset, y}, kLabelSize), action.label, kLabelFont, kGold,
                       engine::TextAlignment::MiddleLeft);
  // The press may come long after this call, so it holds a checked reference and its own copy of
  // the index.
  engine::Ref<packages::KeyRemapPanel> target = &remap;
  auto& key = engine::ui::makeButton(panel, name, at({x + kKeyOffset, y}, kKeySize), "",
                                     [target, index] {
                                       if (target) target->listen(index);
                                     },
                                     "rounded", remap.keyColour);
  engine::UIText& label = engine::ui::makeText(key.sceneObject(), "Text", engine::ui::Layout::fill(), "", 24.0f);
  label.bold = true;
  engine::ui::makeText(panel, name + " Pad", at({x + kPadOffset, y}, kPadSize), action.pad, kPadFont, kPadText,
                       engine::TextAlignment::MiddleLeft);
  // Pushed once per action, so the position in rows equals the index that listen gets.
  remap.rows.push_back({action.id, key.sceneObject().getComponent<engine::UIImage>(), &label});
}

}  // namespace

// The keyboard and pad layout, over the Controls panel, opened from its
// "Keyboard and pad" button.
void buildKeyBindings(MenuBuilder& b, SceneObject& controls) {
  // Built before the panel so the panel draws over it.
  auto opened = std::make_shared<engine::Ref<SceneObject>>();
  // The holder is still empty here and is filled once the panel exists. Both buttons share it and
  // look inside only when pressed.
  engine::ui::makeButton(controls, "Keyboard And Pad", at(kOpen, kOpenSize), "Keyboard and pad keys",
                         [opened] {
                           if (*opened) (*opened)->setActive(true);
                         },
                         "rounded", kButtonBlue);
  SceneObject& panel = engine::ui::makePanel(controls, "Key Bindings", engine::ui::Layout::fill(), kBindingsShade);
  panel.setActive(false);
  *opened = &panel;
  b.title(panel, "Keyboard and pad", 70.0f);
  auto& remap = panel.addComponent<packages::KeyRemapPanel>();
  remap.ignoredKeys = {kScreenshotKey};
  const auto& actions = packages::bindableActions();
  for (std::size_t i = 0; i < actions.size(); ++i) addRow(panel, remap, i, actions[i]);
  remap.status = &engine::ui::makeText(panel, "Status", at(kStatus, {1100.0f, 40.0f}), "", 24.0f);
  engine::ui::makeButton(panel, "Done", at(kDone, {220.0f, 64.0f}), "Done",
                         [opened] {
                           if (*opened) (*opened)->setActive(false);
                         },
                         "rounded", kButtonGreen);
}

}  // namespace content::main_menu
