#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Scene;
struct UIDrawItem;

// The faces the UI is written in; either may be missing (ImGui's own font
// stands in).
struct UIFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

// Draws the scene's world labels (WorldLabelPainter) and then its canvases
// into an ImGui draw list, back to front, in the game's chunky phone style:
// rounded plates with a darker lip under buttons,
// a glow on the button under the pointer, a pressed button sunk a little,
// icons drawn by IconPainter, and labels kept readable on their plates. The
// UI model stays unaware of any of this; it only says what is where.
class UIPainter {
 public:
  static void paint(const Scene& scene, ImDrawList& list, const UIFonts& fonts);
  static void paintItem(const UIDrawItem& item, ImDrawList& list, const UIFonts& fonts);

  // Lines of a text as laid out in a box of the given width (no width: only
  // the text's own line breaks), for the font at the given pixel size.
  static std::vector<std::string_view> layoutLines(ImFont& font, float pixelSize, std::string_view text,
                                                   float wrapWidth);
  // Perceived brightness 0..1, for picking a label colour that reads.
  static float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};

}  // namespace engine
