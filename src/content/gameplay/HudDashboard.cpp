/*
 * Builds two parts of the driving screen from UI objects: a panel whose texts are handed to a
 * Speedometer, and a key hint panel hung below the pause panel. addDashboard lays out the texts
 * with their starting values, stores pointers to them in the Speedometer on the same panel, and
 * returns that component so the caller can connect it further.
 */
#include "content/gameplay/HudDashboard.h"

#include "content/KeyHintPanelBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIText.h"
#include "play/Speedometer.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

const Color kDashFace{0.07f, 0.10f, 0.20f, 0.78f};
const Color kGearFace = Color::fromHex(0xF4B400);
const Color kGearText = Color::fromHex(0x1F2A44);
const Color kUnitsText = Color::fromHex(0x9FD3FF);
constexpr engine::Vector2 kDashSize{240.0f, 130.0f};
constexpr float kDashBottom = 22.0f;
constexpr engine::Vector2 kGearSize{64.0f, 64.0f};

// Canvas units on the 1280x720 reference: the pause panel's lower edge sits
// 130 units above the bottom of the screen.
constexpr engine::Vector2 kPauseHintsSize{1100.0f, 119.0f};  // fits a 4:3 screen (1108 units wide)
// The gap of 2 and the height of 119 use 121 of the 130 units under the pause panel, leaving 9
// above the screen's edge.
constexpr float kPauseHintsBelow = 2.0f;
// Room for five rows: 5 x 21 plus padding of 7 above and below is the panel's 119.
constexpr KeyHintGrid kPauseHintsGrid{.columns = 3, .rowHeight = 21.0f, .padding = 7.0f};

}  // namespace

play::Speedometer& addDashboard(SceneObject& canvas) {
  SceneObject& dash = ui::makePanel(canvas, "Dashboard", ui::Layout::anchored({0.5f, 0.0f}, kDashSize, {0.0f, kDashBottom}),
                                    kDashFace, "rounded");
  auto& meter = dash.addComponent<play::Speedometer>();
  // Speed and units share the left 60% of the panel, 0.6 x 240 = 144 units, leaving 96 for the 64
  // unit gear badge.
  engine::UIText& speed = ui::makeText(dash, "Speed", ui::Layout::stretch({0.0f, 0.3f}, {0.6f, 1.0f}), "0", 60.0f,
                                       Color::white(), engine::TextAlignment::MiddleRight);
  speed.bold = true;
  speed.wrap = false;
  meter.speedText = &speed;
  meter.unitsText = &ui::makeText(dash, "Units", ui::Layout::stretch({0.0f, 0.05f}, {0.6f, 0.35f}), "km/h", 22.0f, kUnitsText,
                                  engine::TextAlignment::MiddleRight);
  SceneObject& badge = ui::makePanel(dash, "Gear Badge", ui::Layout::anchored({1.0f, 0.5f}, kGearSize, {-18.0f, 0.0f}), kGearFace,
                                     "rounded");
  engine::UIText& gear = ui::makeText(badge, "Gear", ui::Layout::fill(), "N", 44.0f, kGearText);
  gear.bold = true;
  meter.gearText = &gear;
  return meter;
}

void addPauseKeyHints(SceneObject& pausePanel) {
  // Hung under the panel's lower edge: its top at the panel's bottom.
  ui::Layout below;
  below.anchorMin = below.anchorMax = {0.5f, 0.0f};
  below.pivot = {0.5f, 1.0f};
  below.position = {0.0f, -kPauseHintsBelow};
  below.size = kPauseHintsSize;
  buildKeyHintPanel(pausePanel, below, kPauseHintsGrid);
}

}  // namespace content
