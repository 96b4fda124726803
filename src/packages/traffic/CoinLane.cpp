/*
 * Picks a lane for a coin row by dropping lanes that run against the player or hold traffic, then
 * indexing the rest by a 0..1 choice.
 */
#include "packages/traffic/CoinLane.h"

#include <algorithm>
#include <vector>

namespace packages {

int coinLane(std::span<const Lane> lanes, std::span<const LaneUser> traffic, float playerZ, float rowStartZ,
             float rowEndZ, float choice) {
  std::vector<int> open;
  const float from = std::min(playerZ, rowStartZ);
  for (std::size_t l = 0; l < lanes.size(); ++l) {
    if (lanes[l].direction <= 0) continue;
    const bool taken = std::any_of(traffic.begin(), traffic.end(), [&](const LaneUser& user) {
      return user.lane == static_cast<int>(l) && user.z >= from && user.z <= rowEndZ + kCoinRowMargin;
    });
    if (!taken) open.push_back(static_cast<int>(l));
  }
  if (open.empty()) return -1;
  // With 3 open lanes, 0.5 gives index 1; a choice of 1 gives 3, which min brings back to 2.
  const auto index = static_cast<std::size_t>(std::clamp(choice, 0.0f, 1.0f) * static_cast<float>(open.size()));
  return open[std::min(index, open.size() - 1)];
}

}  // namespace packages
