#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace content {

// The computer drivers a race fields, in grid order: a level's opponent k is
// entry k. Read from data/racers.json.
struct RacerRoster {
  struct Opponent {
    std::string name;
    // Metres to the side of the racing line this driver keeps to, so the
    // field spreads over the road instead of queueing on one line.
    float laneOffset = 0.0f;
  };
  std::vector<Opponent> opponents;

  // A race fields at most this many opponents (the grid's spots after the player's).
  static constexpr int kMostOpponents = 5;
  // Widest lane offset a road takes, either side of the line.
  static constexpr float kWidestLaneOffset = 10.0f;  // metres

  // Entry `index`; past the end of a short roster a stand-in "Opponent N"
  // on the racing line, so a race still starts.
  Opponent opponent(int index) const;

  // A broken entry is logged naming the file and the field and keeps its
  // stand-in values, so the drivers after it keep their places.
  static RacerRoster load(const std::filesystem::path& file, engine::Log& log);
};

}  // namespace content
