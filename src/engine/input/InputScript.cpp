#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {
namespace {

// A tap holds long enough for a frame to see the key or pointer down.
constexpr double kTapSeconds = 0.05;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view nextWord(std::string_view& rest) {
  rest = trim(rest);
  auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

bool toNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  std::string copy(word);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  InputScript script;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + std::string(line) + "\")";
      return std::nullopt;
    };
    std::string_view rest = line;
    double t = 0.0;
    if (!toNumber(nextWord(rest), t) || t < 0.0) return fail("expected a time in seconds, 0 or more");
    std::string_view verb = nextWord(rest);
    Event e;
    e.time = t;
    e.line = lineNo;
    auto point = [&](Event& ev) {
      double x = 0.0, y = 0.0;
      if (!toNumber(nextWord(rest), x) || !toNumber(nextWord(rest), y) || !trim(rest).empty()) return false;
      ev.point = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (verb == "key") {
      std::string_view action = nextWord(rest);
      std::string name(trim(rest));
      if (name.empty()) return fail("expected a key name");
      e.name = name;
      if (action == "down") {
        e.kind = Event::Kind::KeyDown;
      } else if (action == "up") {
        e.kind = Event::Kind::KeyUp;
      } else if (action == "tap") {
        e.kind = Event::Kind::KeyDown;
        Event up = e;
        up.kind = Event::Kind::KeyUp;
        up.time = t + kTapSeconds;
        script.events_.push_back(e);
        e = up;
      } else {
        return fail("expected key down, key up or key tap");
      }
    } else if (verb == "hold") {
      double duration = 0.0;
      if (!toNumber(nextWord(rest), duration) || duration < 0.0) return fail("expected a hold duration in seconds");
      std::string name(trim(rest));
      if (name.empty()) return fail("expected a key name");
      e.kind = Event::Kind::KeyDown;
      e.name = name;
      Event up = e;
      up.kind = Event::Kind::KeyUp;
      up.time = t + duration;
      script.events_.push_back(e);
      e = up;
    } else if (verb == "pointer") {
      std::string_view action = nextWord(rest);
      if (action == "down") e.kind = Event::Kind::PointerDown;
      else if (action == "up") e.kind = Event::Kind::PointerUp;
      else if (action == "move") e.kind = Event::Kind::PointerMove;
      else return fail("expected pointer down, up or move");
      if (!point(e)) return fail("expected two numbers, x and y");
    } else if (verb == "tap") {
      e.kind = Event::Kind::PointerDown;
      if (!point(e)) return fail("expected two numbers, x and y");
      Event up = e;
      up.kind = Event::Kind::PointerUp;
      up.time = t + kTapSeconds;
      script.events_.push_back(e);
      e = up;
    } else if (verb == "axis") {
      std::string name(nextWord(rest));
      double value = 0.0;
      if (name.empty() || !toNumber(nextWord(rest), value) || !trim(rest).empty())
        return fail("expected an axis name and a value");
      e.kind = Event::Kind::Axis;
      e.name = name;
      e.value = static_cast<float>(std::clamp(value, -1.0, 1.0));
    } else if (verb == "end") {
      if (!trim(rest).empty()) return fail("nothing may follow end");
      e.kind = Event::Kind::End;
    } else {
      return fail("unknown event \"" + std::string(verb) + "\"");
    }
    script.events_.push_back(e);
  }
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

void InputScript::playUntil(double now, Input& input) {
  while (next_ < events_.size() && events_[next_].time <= now) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::KeyDown: input.pressKey(e.name); break;
      case Event::Kind::KeyUp: input.releaseKey(e.name); break;
      case Event::Kind::PointerDown: input.pressPointer(e.point); break;
      case Event::Kind::PointerUp: input.releasePointer(e.point); break;
      case Event::Kind::PointerMove: input.movePointer(e.point); break;
      case Event::Kind::Axis: input.setAxis(e.name, e.value); break;
      case Event::Kind::End: ended_ = true; break;
    }
  }
}

bool InputScript::finished(double now) const { return ended_ || (next_ >= events_.size() && now >= length()); }

double InputScript::length() const { return events_.empty() ? 0.0 : events_.back().time; }

}  // namespace engine
