#pragma once

#include <vector>

struct ImDrawList;

namespace engine {

struct UIFonts;
struct WorldLabelItem;

// Draws world labels the way the game's UI looks: the text on a rounded
// plate with a darker lip under it, so it reads over sky, road and paint.
class WorldLabelPainter {
 public:
  static void paint(const std::vector<WorldLabelItem>& items, ImDrawList& list, const UIFonts& fonts);
  static void paintItem(const WorldLabelItem& item, ImDrawList& list, const UIFonts& fonts);
};

}  // namespace engine
