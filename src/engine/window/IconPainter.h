#pragma once

#include <string>
#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace engine {

// The game's icons, drawn with ImGui paths rather than loaded from art:
// coin, lock, star, music and sound (on and off), arrows, day and night,
// tags, dots, knobs, check marks and a little rickshaw. Each fits the square
// centred in the given box, in one colour (ImGui's packed ABGR) with darker
// or lighter details worked out from it.
class IconPainter {
 public:
  // Sprite names as scenes write them; "music-on" and "music_on" are the same icon.
  static std::string normalise(std::string_view sprite);
  static bool knows(std::string_view sprite);
  // False (and nothing drawn) for a name that is not an icon.
  static bool draw(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, unsigned int color);
};

}  // namespace engine
