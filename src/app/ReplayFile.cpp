/*
 * Reads and writes recorded sessions as lines of text: a magic line, the version, options and
 * stored progress, then inputs and runs of frames, and last an end line with the frame count and a
 * checksum. ReplayWriter needs open, writeHeader, writeFrame for each frame and then finish, in
 * that order. parseReplay takes the same lines back and refuses the whole replay at the first
 * problem. Both sides must hash the same bytes and agree that inputs stand above the frame they
 * belong to, so a change to one needs the matching change to the other.
 */
#include "app/ReplayFile.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

constexpr std::string_view kMagic = "rickshaw replay 1";
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// A day at 120 frames a second: more is a damaged count, not a session.
constexpr long kMostFrames = 24L * 60L * 60L * 120L;

// Takes the hash so far, so text can be fed in pieces: hashing "ab" and then "c" gives the same as
// "abc". The cast keeps bytes from 0x80 up from being sign-extended into the upper bits.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

// Without a precision, to_chars writes the shortest text that reads back as exactly the same
// float, and it ignores the locale. Replayed frame lengths and pointer positions therefore equal
// the recorded ones bit for bit.
std::string number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string hex(std::uint64_t value) {
  // 16 digits and the closing null.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

// Accepts only text that is a number from end to end: "12" passes, while "12x", " 12" and an empty
// text fail.
template <typename T>
bool parseWhole(std::string_view text, T& value, int base = 10) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The last test refuses nan, the one value that differs from itself.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value == value;
}

// The word at the front of `rest`, which loses it and the space after it.
std::string_view word(std::string_view& rest) {
  const std::size_t space = rest.find(' ');
  const std::string_view front = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return front;
}

// Keys and texts may hold spaces, '%' or line breaks; a line holds none of them raw.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || c == '%' || byte == 0x7f) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes escaped: "a%20b" becomes "a b". Nothing comes back when a '%' lacks two hex digits after
// it.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // Both digits must lie inside the text: in "a%2" the '%' is at 1, and 1 + 2 reaches the size
    // of 3, so it is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    if (!parseWhole(text.substr(i + 1, 2), value, 16)) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// Must stay in step with parseEvent. Names stand last on their line because the parser takes all
// the remaining text as the name, spaces included.
std::string eventLine(const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  const std::string point = number(e.point.x) + " " + number(e.point.y);
  switch (e.kind) {
    case Kind::KeyDown: return "key down " + e.name;
    case Kind::KeyUp: return "key up " + e.name;
    case Kind::ReleaseAll: return "release all";
    case Kind::PointerMove: return "pointer move " + point;
    case Kind::PointerDown: return "pointer down " + point;
    case Kind::PointerUp: return "pointer up " + point;
    case Kind::Scroll: return "scroll " + number(e.value);
    case Kind::Axis: return "axis " + number(e.value) + " " + e.name;
  }
  return {};
}

// An input line; false when it is none.
bool parseEvent(std::string_view line, engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  std::string_view rest = line;
  const std::string_view device = word(rest);
  if (device == "key") {
    const std::string_view way = word(rest);
    if ((way != "down" && way != "up") || rest.empty()) return false;
    e = {way == "down" ? Kind::KeyDown : Kind::KeyUp, std::string(rest), {}, 0.0f};
    return true;
  }
  if (device == "release") {
    e = {Kind::ReleaseAll, {}, {}, 0.0f};
    // The event is filled in even when the answer is false; the caller drops it then.
    return rest == "all";
  }
  if (device == "pointer") {
    const std::string_view way = word(rest);
    const std::string_view x = word(rest);
    engine::Vector2 p;
    if (!parseFloat(x, p.x) || !parseFloat(rest, p.y)) return false;
    if (way == "move") e = {Kind::PointerMove, {}, p, 0.0f};
    else if (way == "down") e = {Kind::PointerDown, {}, p, 0.0f};
    else if (way == "up") e = {Kind::PointerUp, {}, p, 0.0f};
    else return false;
    return true;
  }
  if (device == "scroll") {
    e = {Kind::Scroll, {}, {}, 0.0f};
    return parseFloat(rest, e.value);
  }
  if (device == "axis") {
    e = {Kind::Axis, {}, {}, 0.0f};
    // The order matters: word first cuts the number off rest, and what is left must be a name.
    if (!parseFloat(word(rest), e.value) || rest.empty()) return false;
    e.name = std::string(rest);
    return true;
  }
  return false;
}

// The pieces are views into text, which must outlive them. A closing line break adds no empty
// line, so "a\nb\n" gives two lines, but a blank line in between is kept as an empty piece.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Empty when the end line closes the replay above it; else what is wrong.
std::string endLineProblem(std::string_view rest, std::uint64_t checksum, long framesAbove, bool lastLine) {
  long frames = 0;
  std::uint64_t sum = 0;
  // The first word call removes the count from rest, so the second parse sees only the checksum.
  if (!parseWhole(word(rest), frames) || !parseWhole(rest, sum, 16))
    return "is damaged at its end line: not \"end FRAMES CHECKSUM\"";
  if (sum != checksum) return "is damaged: its contents do not match their checksum";
  if (frames != framesAbove)
    return "is damaged: it names " + std::to_string(frames) + " frames and holds " + std::to_string(framesAbove);
  if (!lastLine) return "is damaged: text after the end line";
  return {};
}

}  // namespace

// The version is compared before anything below it is read, so a replay from another version is
// reported as that and not as damaged. On failure error holds the end of a sentence, which
// loadReplay puts after the file's name.
std::optional<Replay> parseReplay(std::string_view text, std::string_view expectedVersion, std::string& error) {
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.empty() || lines[0] != kMagic) {
    error = "is not a Rickshaw replay";
    return std::nullopt;
  }
  Replay replay;
  if (lines.size() < 2 || lines[1].substr(0, 8) != "version ") {
    error = "is damaged at line 2: no game version";
    return std::nullopt;
  }
  replay.version = std::string(lines[1].substr(8));
  if (replay.version != expectedVersion) {
    error = "was recorded by rickshaw " + replay.version + "; this is rickshaw " + std::string(expectedVersion);
    return std::nullopt;
  }
  // Each line is hashed with its line break, just as ReplayWriter::line does it.
  std::uint64_t checksum = fnv1a(fnv1a(kFnvOffset, lines[0]), "\n");
  checksum = fnv1a(fnv1a(checksum, lines[1]), "\n");
  // Inputs read since the last frames line; they wait here for the frame that follows them.
  std::vector<engine::InputEvent> pending;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::string where = "is damaged at line " + std::to_string(i + 1) + ": ";
    std::string_view rest = line;
    const std::string_view head = word(rest);
    if (head == "end") {
      // The end line is handled before the checksum is updated, since it carries the sum of the
      // lines above it only. Inputs still pending have no frame to go to.
      error = pending.empty() ? endLineProblem(rest, checksum, static_cast<long>(replay.frames.size()), i + 1 == lines.size())
                              : "is damaged: inputs after its last frame";
      if (!error.empty()) return std::nullopt;
      return replay;
    }
    checksum = fnv1a(fnv1a(checksum, line), "\n");
    if (head == "option") {
      const std::string_view name = word(rest);
      if (name.empty()) {
        error = where + "an option without a name";
        return std::nullopt;
      }
      replay.options.emplace_back(std::string(name), std::string(rest));
    } else if (head == "progress") {
      const std::string_view kind = word(rest);
      const auto key = unescaped(word(rest));
      // An empty value is valid: its line ends in the space after the key, and rest is then empty.
      const auto value = unescaped(rest);
      if ((kind != "int" && kind != "float" && kind != "string") || !key || key->empty() || !value) {
        error = where + "not \"progress int|float|string KEY VALUE\"";
        return std::nullopt;
      }
      replay.progress.push_back({std::string(kind), *key, *value});
    } else if (head == "frames") {
      long count = 0;
      float seconds = 0.0f;
      // The cap covers the whole replay, 10,368,000 frames, and subtracting those already held
      // avoids an overflowing sum. It is tested before frames are added, so a damaged count cannot
      // make the list grow without bound.
      if (!parseWhole(word(rest), count) || count < 1 || count > kMostFrames - static_cast<long>(replay.frames.size()) ||
          !parseFloat(rest, seconds) || seconds < 0.0f || seconds > kLongestReplayFrameSeconds) {
        error = where + "not \"frames COUNT SECONDS\" with a count of 1 or more and a frame's length";
        return std::nullopt;
      }
      // The inputs belong to the first frame of the run alone: a key line followed by "frames 3
      // 0.02" gives one frame with the key and two without inputs. The clear puts the moved-from
      // list back into a known empty state.
      replay.frames.push_back({seconds, std::move(pending)});
      pending.clear();
      for (long f = 1; f < count; ++f) replay.frames.push_back({seconds, {}});
    } else {
      engine::InputEvent event;
      if (!parseEvent(line, event)) {
        error = where + "\"" + std::string(line.substr(0, 40)) + "\" is no input this game records";
        return std::nullopt;
      }
      pending.push_back(std::move(event));
    }
  }
  error = "ends before its end line: the recording stopped early";
  return std::nullopt;
}

std::optional<Replay> loadReplay(const std::filesystem::path& file, std::string_view expectedVersion,
                                 std::string& error) {
  // Binary mode keeps line breaks untranslated, as the checksum needs.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "Replay " + file.string() + " cannot be read; not played";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  // The temporary string lives until this statement ends, and the Replay holds copies, so no view
  // is left dangling.
  auto replay = parseReplay(text.str(), expectedVersion, why);
  if (!replay) error = "Replay " + file.string() + " " + why + "; not played";
  return replay;
}

bool ReplayWriter::open(const std::filesystem::path& file) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  checksum_ = kFnvOffset;
  frames_ = runLength_ = 0;
  return out_.is_open();
}

// The header, inputs and frame runs all go through here, which keeps the checksum equal to what
// was written.
void ReplayWriter::line(const std::string& text) {
  checksum_ = fnv1a(fnv1a(checksum_, text), "\n");
  out_ << text << '\n';
}

void ReplayWriter::writeHeader(std::string_view version,
                               const std::vector<std::pair<std::string, std::string>>& options,
                               const std::vector<Replay::ProgressValue>& progress) {
  line(std::string(kMagic));
  line("version " + std::string(version));
  for (const auto& [name, value] : options) line("option " + name + " " + value);
  for (const auto& p : progress) line("progress " + p.kind + " " + escaped(p.key) + " " + escaped(p.value));
}

// Zeroing the length makes a second call harmless: with no open run it writes nothing.
void ReplayWriter::flushRun() {
  if (runLength_ > 0) line("frames " + std::to_string(runLength_) + " " + number(runSeconds_));
  runLength_ = 0;
}

// Joins equal frames without inputs into one run. With three frames of 0.02 s and a key press on
// the second, the second writes "frames 1 0.02" and its key line, the third joins it, and the next
// flush writes "frames 2 0.02".
void ReplayWriter::writeFrame(const std::vector<engine::InputEvent>& events, float seconds) {
  ++frames_;
  if (events.empty() && runLength_ > 0 && seconds == runSeconds_) {
    ++runLength_;
    return;
  }
  // The earlier run must be written before these inputs, or the parser would give them to its
  // first frame.
  flushRun();
  for (const auto& e : events) line(eventLine(e));
  runLength_ = 1;
  runSeconds_ = seconds;
}

// Writes the open run first, so that the checksum covers it. The end line goes straight to the
// stream because it must not count in its own sum. Stream errors stick, so the last test also
// reports a write that failed earlier; a second call returns false, as the file is closed by then.
bool ReplayWriter::finish() {
  if (!out_.is_open()) return false;
  flushRun();
  out_ << "end " << frames_ << ' ' << hex(checksum_) << '\n';
  out_.close();
  return !out_.fail();
}

}  // namespace app
