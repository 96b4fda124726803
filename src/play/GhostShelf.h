#pragma once

#include <filesystem>
#include <optional>

#include "play/GhostTrack.h"

namespace engine {
class Log;
}

namespace play {

// The best race of each racing level, kept as a ghost file in the progress
// folder ("ghosts/level_03.ghost"). A game without one (progress kept in
// memory only) keeps no ghosts.
class GhostShelf {
 public:
  explicit GhostShelf(std::filesystem::path progressFolder) : folder_(std::move(progressFolder) / "ghosts") {}

  std::filesystem::path fileFor(int level) const;
  // The kept ghost of `level`; nothing when there is none, and a logged line
  // when the file is damaged, foreign or of another level.
  std::optional<GhostTrack> load(int level, engine::Log& log) const;
  // Keeps `track` when it finished quicker than the kept ghost, or none is
  // kept. The file is written beside the old one and renamed over it, so a
  // crash leaves the old ghost or the new, never half of one. True when kept.
  bool keepIfQuicker(const GhostTrack& track, engine::Log& log) const;

 private:
  bool write(const GhostTrack& track, engine::Log& log) const;

  std::filesystem::path folder_;
};

}  // namespace play
