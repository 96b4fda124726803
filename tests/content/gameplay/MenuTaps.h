#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/MenuLayout.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "content/gameplay/ScreenTaps.h"

namespace gameplay_testing {

namespace layout = content::menu_layout;

// One line of an input script: a tap on a spot of the 1280x720 screen.
inline std::string tapAt(double at, layout::Spot spot, const char* what) {
  return std::to_string(at) + " tap " + std::to_string(static_cast<int>(spot.x)) + " " +
         std::to_string(static_cast<int>(spot.y)) + "  # " + what + "\n";
}

// A first visit, taps only, as a player on fresh progress makes them: from
// the splash through the menu into level 1 of the mode whose button is `mode`.
inline std::string menuToFirstLevel(layout::Spot mode, const char* modeName) {
  std::string s;
  s += tapAt(2.5, layout::kTitlePlay, "title: Play");
  s += tapAt(3.2, layout::kPrimary, "showroom: Select the free Classic");
  s += tapAt(3.8, layout::kPrimary, "driver: Select");
  s += tapAt(4.3, mode, (std::string("mode: ") + modeName).c_str());
  s += tapAt(4.8, layout::kPrimary, "mode: Next");
  s += tapAt(5.3, {layout::kLevelFirstX, layout::kLevelFirstRowY}, "level 1");
  s += tapAt(5.8, layout::kPrimary, "Play");
  s += tapAt(8.5, layout::kTapToContinue, "loading: Tap to continue");
  s += "9.0 end\n";
  return s;
}

// The win panel's Next, where it sits on the 1280x720 screen.
constexpr layout::Spot kWinNext{830.0f, 510.0f};

// Plays a script from now to its end (at most 30 s), a fixed frame at a time.
inline void playScript(engine::Engine& engine, const std::string& text) {
  std::string error;
  auto script = engine::InputScript::parse(text, error);
  ASSERT_TRUE(script) << error;
  const double from = engine.time().realTimeAsDouble();
  for (int i = 0; i < 60 * 30 && !script->finished(engine.time().realTimeAsDouble() - from); ++i) {
    script->playUntil(engine.time().realTimeAsDouble() - from, engine.input());
    engine.frame(ScreenTaps::kFrame);
  }
}

}  // namespace gameplay_testing
