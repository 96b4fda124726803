/*
 * Turns a text script into timed input events and plays them into an Input as time passes. Parsing
 * takes one line at a time through LineParser, which appends one or two events per line, and then
 * sorts them all by time. The first faulty line ends parsing with an error that numbers and quotes
 * it, so a script is either whole or absent. Afterwards playUntil, called with a growing time,
 * feeds the events now due and moves next_ past them, and finished tells when to stop.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {

// A tap holds long enough for a frame to see the key or pointer down.
constexpr double kTapSeconds = 0.05;
// How much of a faulty line an error quotes: enough to find it, never a wall.
constexpr std::size_t kQuoteChars = 40;

// Lines are split at '\n' and files are read as binary, so a Windows line ending leaves a '\r' to
// strip here.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Takes the first word off rest: from "2.5 key tap w" it returns "2.5" and leaves " key tap w". At
// the end it returns an empty word, which the parsers treat as missing.
std::string_view nextWord(std::string_view& rest) {
  rest = trim(rest);
  auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

// Plain decimals only ("2.5", "-1", "1e3"): no hex, no infinities, no signs
// in front of a time (the caller checks the range).
bool toNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  const char* last = word.data() + word.size();
  // from_chars stops at the first character it can't use, so "2.5s" is refused only because end
  // falls short of last.
  const auto [end, ec] = std::from_chars(word.data(), last, out, std::chars_format::general);
  return ec == std::errc() && end == last && std::isfinite(out);
}

// A short, printable quote of a line: bytes that are not text are shown as
// \xNN, and the quote is cut at a fixed length however the bytes spell.
std::string quote(std::string_view line) {
  std::string out;
  std::size_t i = 0;
  // The length is tested before each byte, so an escape started at 39 characters still completes
  // and the quote can reach 43 before the dots.
  for (; i < line.size() && out.size() < kQuoteChars; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte >= ' ' && byte < 0x7f) {
      out.push_back(static_cast<char>(byte));
    } else {
      constexpr const char* kHex = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xf]);
    }
  }
  if (i < line.size()) out += "...";
  return out;
}

// The far edges count as on the screen: 1280 and 720 are accepted.
bool onReferenceScreen(double x, double y) {
  const auto width = static_cast<double>(InputScript::kReferenceScreen.x);
  const auto height = static_cast<double>(InputScript::kReferenceScreen.y);
  return x >= 0.0 && y >= 0.0 && x <= width && y <= height;
}

// One line's words after its time; each parser answers an error or nothing.
struct LineParser {
  std::string_view rest;
  InputScript::Event event;
  std::vector<InputScript::Event>& out;

  using Event = InputScript::Event;

  // A press now and a release `duration` later.
  std::string pressAndRelease(Event::Kind down, Event::Kind up, double duration) {
    // The line's own time was checked before, but its release can still pass the limit: a tap at
    // 86399.98 s would end at 86400.03 s.
    if (event.time + duration > InputScript::kMaxSeconds) return "the release falls past a day into the run";
    event.kind = down;
    out.push_back(event);
    event.kind = up;
    event.time += duration;
    out.push_back(event);
    return {};
  }

  std::string keyName() {
    // A key name is all that is left of the line, because names such as "left shift" contain a
    // space.
    event.name = std::string(trim(rest));
    if (event.name.empty()) return "expected a key name";
    if (!isKeyName(event.name)) return "unknown key \"" + quote(event.name) + "\"";
    return {};
  }

  std::string point() {
    double x = 0.0, y = 0.0;
    // The || operators run left to right, so x is taken off rest before y, and the last test
    // refuses a third word.
    if (!toNumber(nextWord(rest), x) || !toNumber(nextWord(rest), y) || !trim(rest).empty()) {
      return "expected two numbers, x and y";
    }
    if (!onReferenceScreen(x, y)) return "the point is off the 1280x720 screen";
    event.point = {static_cast<float>(x), static_cast<float>(y)};
    return {};
  }

  std::string key() {
    const std::string_view action = nextWord(rest);
    if (action != "down" && action != "up" && action != "tap") return "expected key down, key up or key tap";
    if (std::string problem = keyName(); !problem.empty()) return problem;
    if (action == "tap") return pressAndRelease(Event::Kind::KeyDown, Event::Kind::KeyUp, kTapSeconds);
    event.kind = action == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    out.push_back(event);
    return {};
  }

  std::string hold() {
    double duration = 0.0;
    // A hold of 0 is allowed: press and release share one time, and Input still reports both.
    if (!toNumber(nextWord(rest), duration) || duration < 0.0) return "expected a hold duration in seconds";
    if (std::string problem = keyName(); !problem.empty()) return problem;
    return pressAndRelease(Event::Kind::KeyDown, Event::Kind::KeyUp, duration);
  }

  std::string pointer() {
    const std::string_view action = nextWord(rest);
    if (action == "down") event.kind = Event::Kind::PointerDown;
    else if (action == "up") event.kind = Event::Kind::PointerUp;
    else if (action == "move") event.kind = Event::Kind::PointerMove;
    else return "expected pointer down, up or move";
    if (std::string problem = point(); !problem.empty()) return problem;
    out.push_back(event);
    return {};
  }

  std::string tap() {
    if (std::string problem = point(); !problem.empty()) return problem;
    return pressAndRelease(Event::Kind::PointerDown, Event::Kind::PointerUp, kTapSeconds);
  }

  std::string axis() {
    event.name = std::string(nextWord(rest));
    double value = 0.0;
    if (event.name.empty() || !toNumber(nextWord(rest), value) || !trim(rest).empty()) {
      return "expected an axis name and a value";
    }
    if (!isAxisName(event.name)) return "unknown axis \"" + quote(event.name) + "\"";
    // Refused here, since setAxis would quietly clamp the value.
    if (value < -1.0 || value > 1.0) return "an axis value runs from -1 to 1";
    event.kind = Event::Kind::Axis;
    event.value = static_cast<float>(value);
    out.push_back(event);
    return {};
  }

  std::string end() {
    if (!trim(rest).empty()) return "nothing may follow end";
    event.kind = Event::Kind::End;
    out.push_back(event);
    return {};
  }

  std::string verb(std::string_view word) {
    if (word == "key") return key();
    if (word == "hold") return hold();
    if (word == "pointer") return pointer();
    if (word == "tap") return tap();
    if (word == "axis") return axis();
    if (word == "end") return end();
    return "unknown event \"" + quote(word) + "\"";
  }
};

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  InputScript script;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // One past the size ends the loop after the last line; a text that ends in '\n' gives one
    // more, empty line, which is skipped.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + quote(line) + "\")";
      return std::nullopt;
    };
    LineParser parser{line, {}, script.events_};
    double t = 0.0;
    if (!toNumber(nextWord(parser.rest), t) || t < 0.0) return fail("expected a time in seconds, 0 or more");
    if (t > kMaxSeconds) return fail("a time past a day (86400 s) into the run");
    parser.event.time = t;
    parser.event.line = lineNo;
    if (std::string problem = parser.verb(nextWord(parser.rest)); !problem.empty()) return fail(problem);
  }
  if (script.events_.empty()) {
    error = "the script has no events (an empty script would end at once)";
    return std::nullopt;
  }
  // Lines may come in any time order, and a hold's release may fall after later lines: "1 hold 2
  // w" ends at 3, behind a line at 2. Stable sorting keeps file order at equal times, so a press
  // stays before its own release in a hold of 0.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "can't read " + file.string();
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto script = parse(buffer.str(), error);
  if (!script) error = file.string() + ", " + error;
  return script;
}

Vector2 InputScript::onScreen(Vector2 reference) const {
  // On a 2560x1440 screen the script point (640, 360) becomes (1280, 720).
  return {reference.x * screen_.x / kReferenceScreen.x, reference.y * screen_.y / kReferenceScreen.y};
}

void InputScript::playUntil(double now, Input& input) {
  // next_ only moves forward, so each event is fed once, and several that fell due since the last
  // call go in together. End only sets a flag; events after it that are already due are still fed.
  while (next_ < events_.size() && events_[next_].time <= now) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::KeyDown: input.pressKey(e.name); break;
      case Event::Kind::KeyUp: input.releaseKey(e.name); break;
      case Event::Kind::PointerDown: input.pressPointer(onScreen(e.point)); break;
      case Event::Kind::PointerUp: input.releasePointer(onScreen(e.point)); break;
      case Event::Kind::PointerMove: input.movePointer(onScreen(e.point)); break;
      case Event::Kind::Axis: input.setAxis(e.name, e.value); break;
      case Event::Kind::End: ended_ = true; break;
    }
  }
}

// Without an end event the script finishes once its last event is played.
bool InputScript::finished(double now) const { return ended_ || (next_ >= events_.size() && now >= length()); }

double InputScript::length() const { return events_.empty() ? 0.0 : events_.back().time; }

}  // namespace engine
