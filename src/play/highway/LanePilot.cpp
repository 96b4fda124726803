#include "play/highway/LanePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace play {

namespace {
constexpr float kClear = std::numeric_limits<float>::max();
// Metres: a vehicle this far behind is still beside the rickshaw, and blocks a change.
constexpr float kBesideBehind = -4.0f;
// Metres: a lane must have this much more room to be worth changing into.
constexpr float kWorthChanging = 2.0f;
}

int LanePilot::nearestLane(float x) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(lanes_.size()); ++i)
    if (std::fabs(lanes_[static_cast<std::size_t>(i)] - x) < std::fabs(lanes_[static_cast<std::size_t>(best)] - x))
      best = i;
  return best;
}

float LanePilot::nearestBlock(int lane, const std::vector<RoadThing>& traffic, float lookAhead) const {
  const float centre = lanes_[static_cast<std::size_t>(lane)];
  float nearest = kClear;
  for (const RoadThing& car : traffic)
    if (std::fabs(car.x - centre) < settings_.laneHalfWidth * 2.0f && car.ahead > kBesideBehind && car.ahead < lookAhead)
      nearest = std::min(nearest, car.ahead);
  return nearest;
}

bool LanePilot::coinIn(int lane, const std::vector<RoadThing>& coins) const {
  const float centre = lanes_[static_cast<std::size_t>(lane)];
  for (const RoadThing& coin : coins)
    if (std::fabs(coin.x - centre) < settings_.laneHalfWidth && coin.ahead > 0.0f && coin.ahead < settings_.coinLookAhead)
      return true;
  return false;
}

LanePilot::Choice LanePilot::choose(float ownX, float speed, const std::vector<RoadThing>& traffic,
                                    const std::vector<RoadThing>& coins) {
  if (lanes_.empty()) return {ownX, false};
  if (lane_ < 0) lane_ = nearestLane(ownX);
  const float lookAhead = std::max(settings_.lookAhead, speed * settings_.lookAheadSeconds);
  const float brakeDistance = std::max(settings_.brakeDistance, speed * settings_.brakeSeconds);
  const int count = static_cast<int>(lanes_.size());
  // Only neighbouring lanes are candidates: one change at a time.
  int best = lane_;
  float bestRoom = nearestBlock(lane_, traffic, lookAhead);
  bool bestCoin = coinIn(lane_, coins);
  for (const int next : {lane_ - 1, lane_ + 1}) {
    if (next < 0 || next >= count) continue;
    const float room = nearestBlock(next, traffic, lookAhead);
    const bool coin = coinIn(next, coins);
    // A lane with traffic inside the braking distance is no way out.
    const bool roomier = bestRoom != kClear && room > bestRoom + kWorthChanging && room >= brakeDistance;
    const bool coinWorthIt = room == kClear && coin && !bestCoin && bestRoom == kClear;
    if (roomier || coinWorthIt) {
      best = next;
      bestRoom = room;
      bestCoin = coin;
    }
  }
  lane_ = best;
  return {lanes_[static_cast<std::size_t>(lane_)], bestRoom < brakeDistance};
}

}  // namespace play
