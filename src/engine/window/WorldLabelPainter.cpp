/*
 * Turns label placements given in screen pixels into ImGui draw commands: a darker lip, the plate
 * over it, a text shadow, then the text. Later commands cover earlier ones, so the order of the
 * calls makes the layering. Padding, lip and shadow follow the label's pixel size, with a floor of
 * one pixel for the lip and the shadow.
 */
#include "engine/window/WorldLabelPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldLabelList.h"
#include "engine/window/PaintColour.h"
#include "engine/window/UIPainter.h"

namespace engine {
namespace {

// Plate proportions, as fractions of the text height.
constexpr float kPadX = 0.55f;
constexpr float kPadY = 0.18f;
constexpr float kLip = 0.12f;
constexpr float kShadow = 0.06f;
constexpr float kMinLipPixels = 1.0f;
constexpr float kLipShade = 0.55f;    // the lip is the plate this much as bright
constexpr float kPlateAlpha = 0.86f;  // the plate lets a little world through
constexpr float kShadowAlpha = 0.45f;

using paint::faded;
using paint::packed;
using paint::scaled;

}  // namespace

void WorldLabelPainter::paint(const std::vector<WorldLabelItem>& items, ImDrawList& list, const UIFonts& fonts) {
  for (const WorldLabelItem& item : items) paintItem(item, list, fonts);
}

void WorldLabelPainter::paintItem(const WorldLabelItem& item, ImDrawList& l, const UIFonts& fonts) {
  const WorldLabel& label = *item.label;
  const WorldLabelPlacement& at = item.placement;
  if (at.alpha <= 0.0f || at.pixelSize <= 0.0f) return;
  // A bold label falls back to the regular font when there is no bold one, and to ImGui's current
  // font when that is missing too.
  ImFont* font = label.bold && fonts.bold ? fonts.bold : fonts.regular;
  if (!font) font = ImGui::GetFont();
  const float size = at.pixelSize;
  const ImVec2 text = font->CalcTextSizeA(size, 1.0e9f, 0.0f, label.text.c_str());
  // At size 20 with text measuring 100 by 20, halfWidth is round(50 + 11) = 61, height is round(20
  // + 7.2) = 27 and lip is round(2.4) = 2.
  const float halfWidth = std::round(text.x * 0.5f + size * kPadX);
  const float height = std::round(text.y + 2.0f * size * kPadY);
  const float lip = std::max(kMinLipPixels, std::round(size * kLip));
  const float cx = std::round(at.anchor.x);
  // The plate is raised by the lip's depth so that the lip's lower edge, not the plate's, lands on
  // the anchor.
  const float bottom = std::round(at.anchor.y) - lip;
  const ImVec2 mn{cx - halfWidth, bottom - height};
  const ImVec2 mx{cx + halfWidth, bottom};
  const float radius = height * 0.5f;
  const float plateAlpha = kPlateAlpha * at.alpha;
  l.AddRectFilled({mn.x, mn.y + lip}, {mx.x, mx.y + lip}, packed(faded(scaled(label.plateColor, kLipShade), plateAlpha)),
                  radius);
  l.AddRectFilled(mn, mx, packed(faded(label.plateColor, plateAlpha)), radius);
  const ImVec2 pos{std::round(cx - text.x * 0.5f), std::round(mn.y + (height - text.y) * 0.5f)};
  const float shadow = std::max(1.0f, std::round(size * kShadow));
  const char* begin = label.text.c_str();
  const char* end = begin + label.text.size();
  l.AddText(font, size, {pos.x, pos.y + shadow}, packed(Color{0.0f, 0.0f, 0.0f, kShadowAlpha * at.alpha}), begin, end);
  l.AddText(font, size, pos, packed(faded(label.color, at.alpha)), begin, end);
}

}  // namespace engine
