/*
 * Turns a live session into a replay file and a replay file back into a runnable session. While
 * recording, the input appends events to a buffer the recorder owns, and each frame hands that
 * buffer to the writer and empties it. For playback, openReplay() checks each recorded option and
 * progress value before it builds the player, so one bad value refuses the whole replay. Writing
 * and reading go in pairs: a name added to recordedOptions() also needs its branch in
 * restoreOption().
 */
#include "app/ReplaySession.h"

#include <charconv>

#include "app/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/ProgressStore.h"

namespace app {

namespace {

// The whole text has to be the number: "1.5" gives 1 but stops at the point, short of the end, and
// is refused. So are an empty text, a leading space and a number too large for the type. The
// parsers below keep the same rule for their own types.
bool parseInt(const std::string& text, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseLong(const std::string& text, long& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseDouble(const std::string& text, double& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseFloat(const std::string& text, float& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// With no precision given, to_chars writes the shortest text that reads back as the same float, so
// 0.1f becomes "0.1" and parseFloat() restores it without rounding.
std::string text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

using StoredValue = engine::ProgressStore::Value;

// A recorded value as the store holds it; false when the text is no such value.
bool storedValue(const Replay::ProgressValue& recorded, StoredValue& out) {
  if (recorded.kind == "string") {
    out.emplace<std::string>(recorded.value);
    return true;
  }
  if (recorded.kind == "int") {
    int value = 0;
    if (!parseInt(recorded.value, value)) return false;
    out.emplace<std::int32_t>(value);
    return true;
  }
  float value = 0.0f;
  if (!parseFloat(recorded.value, value)) return false;
  out.emplace<float>(value);
  return true;
}

// The kind is kept beside the text because the text alone can't tell the types apart: the int 100
// and the float 100 both become "100".
Replay::ProgressValue recordedValue(const std::string& key, const StoredValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return {"int", key, std::to_string(*i)};
  if (const auto* f = std::get_if<float>(&value)) return {"float", key, text(*f)};
  return {"string", key, std::get<std::string>(value)};
}

std::string text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Puts one recorded option into `o`; false when the name or value is none the game records.
bool restoreOption(const std::string& name, const std::string& value, Options& o) {
  int number = 0;
  if (name == "mode") {
    if (value != "racing" && value != "carrier" && value != "environment") return false;
    o.mode = value;
    return true;
  }
  if (name == "play-mode") {
    if (value != "one-way" && value != "two-way" && value != "time-attack" && value != "bomb") return false;
    o.playMode = value;
    return true;
  }
  if (name == "script") {
    // Its inputs are in the replay; the name still says the run ended with the script.
    o.script = value;
    return !value.empty();
  }
  if (name == "seconds") {
    double seconds = 0.0;
    if (!parseDouble(value, seconds)) return false;
    o.seconds = seconds;
    return true;
  }
  if (name == "frames") {
    long frames = 0;
    if (!parseLong(value, frames)) return false;
    o.frames = frames;
    return true;
  }
  if (name == "autopilot" || name == "fullscreen") {
    if (value != "0" && value != "1") return false;
    (name == "autopilot" ? o.autopilot : o.fullscreen) = value == "1";
    return true;
  }
  // The names left all take whole numbers. The value is parsed before the name is looked at, so an
  // unknown name fails either here or at the end of the chain.
  if (!parseInt(value, number)) return false;
  if (name == "level") o.level = number;
  else if (name == "vehicle") o.vehicle = number;
  else if (name == "driver") o.driver = number;
  else if (name == "width") o.width = number;
  else if (name == "height") o.height = number;
  else return false;
  return true;
}

}  // namespace

// Optionals that are not set are left out, so in playback they stay as Options starts them; the
// two flags and the window size are written every time.
std::vector<std::pair<std::string, std::string>> recordedOptions(const Options& o) {
  std::vector<std::pair<std::string, std::string>> out;
  if (o.mode) out.emplace_back("mode", *o.mode);
  if (o.level) out.emplace_back("level", std::to_string(*o.level));
  if (o.vehicle) out.emplace_back("vehicle", std::to_string(*o.vehicle));
  if (o.driver) out.emplace_back("driver", std::to_string(*o.driver));
  if (o.playMode) out.emplace_back("play-mode", *o.playMode);
  out.emplace_back("autopilot", o.autopilot ? "1" : "0");
  if (o.script) out.emplace_back("script", o.script->filename().string());
  if (o.seconds) out.emplace_back("seconds", text(*o.seconds));
  if (o.frames) out.emplace_back("frames", std::to_string(*o.frames));
  out.emplace_back("width", std::to_string(o.width));
  out.emplace_back("height", std::to_string(o.height));
  out.emplace_back("fullscreen", o.fullscreen ? "1" : "0");
  return out;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::open(const std::filesystem::path& file, engine::Log& log) {
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file, log));
  if (!recorder->writer_.open(file)) {
    log.error("Replay " + file.string() + " cannot be written; the game does not start: name a file in a folder it can write to");
    return nullptr;
  }
  return recorder;
}

ReplayRecorder::~ReplayRecorder() { finish(); }

void ReplayRecorder::keepStartingProgress(const engine::ProgressStore& store) {
  startingProgress_.clear();
  for (const auto& [key, value] : store.entries()) startingProgress_.push_back(recordedValue(key, value));
}

void ReplayRecorder::start(const Options& options) {
  if (started_) return;
  started_ = true;
  writer_.writeHeader(gameVersion(), recordedOptions(options), startingProgress_);
}

// The input holds a pointer to events_ until frame() or finish() detaches it, so it must stay
// alive that long. Clearing first drops what a listen() with no frame() after it had gathered.
void ReplayRecorder::listen(engine::Input& input) {
  events_.clear();
  input.setEventSink(&events_);
  listening_ = &input;
}

void ReplayRecorder::stopListening() {
  if (listening_) listening_->setEventSink(nullptr);
  listening_ = nullptr;
}

void ReplayRecorder::frame(engine::Input& input, float seconds) {
  stopListening();
  input.setEventSink(nullptr);
  writer_.writeFrame(events_, seconds);
  events_.clear();
}

void ReplayRecorder::finish() {
  stopListening();
  // The writer is closed once the file is finished, so the destructor's call after an explicit
  // finish() writes and logs nothing more.
  if (!writer_.isOpen()) return;
  // A session that ends before start() still gets a header, with the starting progress but no
  // options.
  if (!started_) writer_.writeHeader(gameVersion(), {}, startingProgress_);
  if (writer_.finish()) log_.info("Replay recorded: " + file_.string());
  else log_.error("Replay " + file_.string() + " could not be written whole");
}

void ReplaySession::restoreStartingProgress(engine::ProgressStore& store) const {
  // The batch needs a named variable: a temporary would be gone before the first value is set,
  // while this one lasts until the function returns.
  const auto together = store.batch();
  for (const auto& [key, value] : startingProgress) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    else store.setString(key, std::get<std::string>(value));
  }
}

// The caller must have seen finished() return false first, since the index is used as it is.
float ReplayPlayer::playFrame(engine::Input& input) {
  const Replay::Frame& frame = replay_.frames[next_++];
  for (const auto& event : frame.events) input.apply(event);
  return frame.seconds;
}

// commandLine.replay must be set, as it is dereferenced at once.
std::optional<ReplaySession> openReplay(const Options& commandLine, engine::Log& log) {
  std::string error;
  std::optional<Replay> replay = loadReplay(*commandLine.replay, gameVersion(), error);
  if (!replay) {
    log.error(error);
    return std::nullopt;
  }
  ReplaySession session;
  Options& o = session.options;
  // Just these five come from the command line. Any other option given there is dropped, and one
  // the recording lacks too keeps its default from Options.
  o.headless = commandLine.headless;
  o.dataDir = commandLine.dataDir;
  o.screenshotDir = commandLine.screenshotDir;
  o.assetsDir = commandLine.assetsDir;
  o.vsync = commandLine.vsync;
  // Options are applied in file order, so a name recorded twice ends with its last value.
  for (const auto& [name, value] : replay->options)
    if (!restoreOption(name, value, o)) {
      log.error("Replay " + commandLine.replay->string() + " is damaged: option \"" + name + "\" has no use for \"" +
                value + "\"; not played");
      return std::nullopt;
    }
  for (const auto& recorded : replay->progress) {
    StoredValue value;
    if (!storedValue(recorded, value)) {
      log.error("Replay " + commandLine.replay->string() + " is damaged: progress key \"" + recorded.key +
                "\" holds no " + recorded.kind + "; not played");
      return std::nullopt;
    }
    session.startingProgress.emplace_back(recorded.key, std::move(value));
  }
  // Log the frame count before the next statement moves the replay into the player.
  log.info("Playing replay " + commandLine.replay->string() + ": " + std::to_string(replay->frames.size()) + " frames");
  session.player = std::make_unique<ReplayPlayer>(std::move(*replay));
  return session;
}

}  // namespace app
