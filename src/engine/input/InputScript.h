#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Input;

// A timed list of key, pointer and axis events played into the game, so a run
// without a person can click through menus and drive. One event a line:
//
//   <seconds> key down <name>        <seconds> key up <name>
//   <seconds> key tap <name>         <seconds> hold <duration> <name>
//   <seconds> pointer down|up|move <x> <y>
//   <seconds> tap <x> <y>            <seconds> axis <name> <value>
//   <seconds> end
//
// Seconds are real seconds from the start of the run, written as plain
// decimals, at most a day; '#' starts a comment. Points are pixels of the
// 1280x720 reference screen, scaled to the real screen as they are played.
// Key and axis names must be ones the game knows; axis values run -1..1.
class InputScript {
 public:
  static constexpr Vector2 kReferenceScreen{1280.0f, 720.0f};  // pixels
  static constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
  struct Event {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Axis, End };
    double time = 0.0;
    Kind kind = Kind::End;
    std::string name;  // key or axis
    Vector2 point;
    float value = 0.0f;
    int line = 0;
  };

  // Parse errors name the line and what was wrong with it.
  static std::optional<InputScript> parse(std::string_view text, std::string& error);
  static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

  // Plays every event due by now into the input.
  void playUntil(double now, Input& input);
  // The screen the points land on, in pixels (the reference screen until set).
  void setScreenSize(Vector2 pixels) { screen_ = pixels; }
  bool finished(double now) const;
  // The time of the last event (or of "end").
  double length() const;
  const std::vector<Event>& events() const { return events_; }

 private:
  Vector2 onScreen(Vector2 reference) const;

  std::vector<Event> events_;  // sorted by time, stable
  std::size_t next_ = 0;
  Vector2 screen_ = kReferenceScreen;
  bool ended_ = false;
};

}  // namespace engine
