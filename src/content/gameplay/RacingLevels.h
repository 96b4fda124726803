#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/gameplay/TownLayout.h"

namespace engine {
class Log;
}

namespace content {

// A stretch of road where computer drivers hold a lower speed.
struct BrakeZoneData {
  float at = 0.0f;       // metres along the route where it starts
  float length = 30.0f;  // metres
  float targetSpeed = 25.0f;
};

// One racing level: the route through the town's junctions, the field, the
// pick-ups along the way and what a win pays. Distances are metres along the
// route's racing line from its first junction.
struct RacingLevel {
  std::string file;  // where it was read from, for messages
  bool valid = false;
  std::vector<Junction> route;
  int opponents = 1;
  std::int32_t timeReward = 0;
  std::int32_t levelReward = 0;
  std::int32_t hits = 3;
  std::vector<float> coins;
  std::vector<float> checkpoints;
  // Share of the rickshaw's top speed the opponents drive at: low early, high late.
  float opponentPace = 0.6f;
  std::vector<BrakeZoneData> brakeZones;
};

// The racing levels, one file each: data/levels/racing_00.json onwards.
struct RacingLevels {
  std::vector<RacingLevel> levels;

  // How many levels have data, counted from level 0 up to the first gap.
  int playableCount() const;
  const RacingLevel* level(int index) const;

  static constexpr int kLevelCount = 20;
  static std::filesystem::path levelFile(const std::filesystem::path& folder, int index);
  // Reads every level file; a broken one is logged naming the file and the
  // field and stays invalid, so the game never starts a level that has no route.
  static RacingLevels load(const std::filesystem::path& folder, const TownLayout& town, engine::Log& log);
  static RacingLevel loadLevel(const std::filesystem::path& file, const TownLayout& town, engine::Log& log);
};

}  // namespace content
