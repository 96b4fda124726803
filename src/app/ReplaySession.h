#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "app/ReplayFile.h"

namespace engine {
class Input;
class Log;
class ProgressStore;
}  // namespace engine

namespace app {

// Exit code of a run asked to play a replay it refuses, or to record into a
// file it can't write.
inline constexpr int kBadReplayExit = 2;

// Records a session as it is played: the options it started with, then each
// frame's device inputs and length. The runners call listen() before a
// frame's devices and scripts feed the input and frame() just before the
// engine steps, so inputs behaviours make during a frame are not recorded
// (the playback makes them again).
class ReplayRecorder {
 public:
  // Null, with an error line, when the file can't be written.
  static std::unique_ptr<ReplayRecorder> open(const std::filesystem::path& file, engine::Log& log);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The progress the session starts on, before anything of the run is
  // written to it (a welcome gift, a direct start's choices): a replay
  // starts there too. The last call before start() counts.
  void keepStartingProgress(const engine::ProgressStore& store);
  // The options the session plays with; once, before the first frame.
  void start(const Options& options);
  void listen(engine::Input& input);
  void frame(engine::Input& input, float seconds);
  // Makes the file whole; the destructor does it too.
  void finish();

 private:
  ReplayRecorder(std::filesystem::path file, engine::Log& log) : file_(std::move(file)), log_(log) {}
  void stopListening();

  std::filesystem::path file_;
  engine::Log& log_;
  ReplayWriter writer_;
  std::vector<engine::InputEvent> events_;
  std::vector<Replay::ProgressValue> startingProgress_;
  engine::Input* listening_ = nullptr;
  bool started_ = false;
};

// Plays a replay's frames back into the input, one frame at a time.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
  bool finished() const { return next_ >= replay_.frames.size(); }
  // Applies the next frame's inputs; returns the frame's length in real seconds.
  float playFrame(engine::Input& input);
  std::size_t frameCount() const { return replay_.frames.size(); }

 private:
  Replay replay_;
  std::size_t next_ = 0;
};

// The options a recording names, in the replay's own words.
std::vector<std::pair<std::string, std::string>> recordedOptions(const Options& options);

// The options to play a replay with: what it recorded, and from the command
// line where things go (progress, screenshots, data) and whether a window
// shows; and the progress the session started on. Empty, with an error line
// naming the file, when the replay is refused.
struct ReplaySession {
  Options options;
  std::vector<std::pair<std::string, std::variant<std::int32_t, float, std::string>>> startingProgress;
  std::unique_ptr<ReplayPlayer> player;

  // Writes the recorded starting progress into the store the replay plays on.
  void restoreStartingProgress(engine::ProgressStore& store) const;
};
std::optional<ReplaySession> openReplay(const Options& commandLine, engine::Log& log);

}  // namespace app
