#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace play {

// Where the player's rickshaw was a moment into a race.
struct GhostPose {
  float seconds = 0.0f;  // since GO
  engine::Vector3 position;  // metres, world
  engine::Quaternion rotation;
};

// The path of one finished race: the rickshaw's pose sampled every
// kSampleSeconds from GO, the level it was driven on and the time it
// finished in. A ghost rickshaw drives it again by reading poses between the
// samples. Kept as text with a checksum, so a damaged or foreign file is
// refused instead of sending a ghost through the houses.
class GhostTrack {
 public:
  static constexpr float kSampleSeconds = 0.1f;
  static constexpr const char* kFormatLine = "rickshaw-ghost 1";

  GhostTrack() = default;
  explicit GhostTrack(int level) : level_(level) {}

  int level() const { return level_; }
  float finishSeconds() const { return finishSeconds_; }
  void setFinishSeconds(float seconds) { finishSeconds_ = seconds; }
  const std::vector<GhostPose>& samples() const { return samples_; }
  bool empty() const { return samples_.empty(); }

  // Samples come in time order; one earlier than the last is a caller's mistake.
  void add(const GhostPose& pose);
  // The pose at `seconds` since GO: between samples the position runs
  // straight and the rotation turns evenly; before the first and after the
  // last, the rickshaw stands at that end.
  GhostPose poseAt(float seconds) const;

  std::string toText() const;
  // The track in `text`, or nothing with `error` saying what is wrong.
  static std::optional<GhostTrack> fromText(const std::string& text, std::string& error);

  // "M:SS.s", as the player reads a race time.
  static std::string formatTime(float seconds);

 private:
  int level_ = 0;
  float finishSeconds_ = 0.0f;
  std::vector<GhostPose> samples_;
};

}  // namespace play
