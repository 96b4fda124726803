#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace app {

// The longest frame a replay holds. A windowed session that stalls for longer
// (a first frame built on a busy machine) records and plays it as this long.
constexpr float kLongestReplayFrameSeconds = 10.0f;

// A recorded session: the game version and options it was played with, and
// for every frame the device inputs that came before it and its length.
//
//   rickshaw replay 1
//   version 0.1.0
//   option mode racing
//   progress int Currency 100  (the progress it started on; text %-escaped)
//   key down w                 (inputs before the next frame)
//   frames 120 0.016666668     (120 frames of that many real seconds)
//   end 120 9f0c...            (frame count, FNV-1a of everything above)
struct Replay {
  struct ProgressValue {
    std::string kind;  // int, float or string
    std::string key;
    std::string value;
    bool operator==(const ProgressValue&) const = default;
  };
  struct Frame {
    float seconds = 0.0f;
    std::vector<engine::InputEvent> events;
  };
  std::string version;
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<ProgressValue> progress;
  std::vector<Frame> frames;
};

// Reads a replay made by `expectedVersion`; anything else (another program's
// file, another version, a damaged or unfinished recording) is refused with a
// line that names the file and what is wrong.
std::optional<Replay> loadReplay(const std::filesystem::path& file, std::string_view expectedVersion,
                                 std::string& error);
std::optional<Replay> parseReplay(std::string_view text, std::string_view expectedVersion, std::string& error);

// Writes a replay as the session is played, a frame at a time, so a long
// session never waits in memory; the end line makes it whole.
class ReplayWriter {
 public:
  // False when the file can't be written.
  bool open(const std::filesystem::path& file);
  void writeHeader(std::string_view version, const std::vector<std::pair<std::string, std::string>>& options,
                   const std::vector<Replay::ProgressValue>& progress);
  void writeFrame(const std::vector<engine::InputEvent>& events, float seconds);
  // Writes the end line and closes; false when something did not reach the file.
  bool finish();
  bool isOpen() const { return out_.is_open(); }

 private:
  void line(const std::string& text);
  void flushRun();

  std::ofstream out_;
  std::uint64_t checksum_;
  long frames_ = 0;
  // Frames without inputs and of one length are written as one run.
  long runLength_ = 0;
  float runSeconds_ = 0.0f;
};

}  // namespace app
