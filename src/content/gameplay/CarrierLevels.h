#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"

namespace engine {
class Log;
}

namespace content {

// One carrier level. Its route, checkpoints, rewards and hit allowance are
// read as a racing level's are; the drop-off is near the route's end. Distances
// are metres along the route's driving line from its first junction.
struct CarrierLevel {
  RacingLevel course;        // route, checkpoints, timeReward, levelReward, hits
  float parkedAt = 20.0f;    // where the rickshaw waits, by the kerb
  float pickupAt = 0.0f;     // where the passengers wait
  int passengers = 1;        // 1 to 4
  std::int32_t currencyGiven = 0;  // the amount the drop-off message names
  std::int32_t timeLimitSeconds = 0;  // 0: the level has no clock
  bool valid = false;
};

// The carrier levels, one file each: data/levels/carrier_00.json onwards.
struct CarrierLevels {
  std::vector<CarrierLevel> levels;

  static constexpr int kLevelCount = 20;
  // The drop-off stands this far before the route's last junction: mid-block, off the crossing.
  static constexpr float kDropOffBeforeEnd = 45.0f;  // metres
  static constexpr int kMostPassengers = 4;

  int playableCount() const;
  const CarrierLevel* level(int index) const;

  static std::filesystem::path levelFile(const std::filesystem::path& folder, int index);
  static CarrierLevels load(const std::filesystem::path& folder, const TownLayout& town, engine::Log& log);
  // A broken file is logged naming the file and the field and stays invalid.
  static CarrierLevel loadLevel(const std::filesystem::path& file, const TownLayout& town, engine::Log& log);
};

}  // namespace content
