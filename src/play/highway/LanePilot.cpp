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
// Metres from the rickshaw's centre, either way, that its length and a margin fill.
constexpr float kOwnReach = 3.0f;
// m/s: the least closing speed reckoned with, so a vehicle as fast is far off in time, not never.
constexpr float kLeastClosing = 0.5f;
// Seconds: a lane must be reached this much later to be worth changing into.
constexpr float kWorthChangingSeconds = 0.3f;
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

float LanePilot::secondsToReach(int lane, float speed, const std::vector<RoadThing>& traffic, float lookAhead) const {
  const float centre = lanes_[static_cast<std::size_t>(lane)];
  float soonest = kClear;
  for (const RoadThing& car : traffic) {
    if (std::fabs(car.x - centre) >= settings_.laneHalfWidth * 2.0f) continue;
    const float tail = car.ahead - car.halfLength;  // metres ahead of the rickshaw's centre
    const float nose = car.ahead + car.halfLength;
    if (nose <= -kOwnReach || tail >= lookAhead) continue;
    if (tail < kOwnReach) return 0.0f;
    soonest = std::min(soonest, (tail - kOwnReach) / std::max(speed - car.speed, kLeastClosing));
  }
  return soonest;
}

int LanePilot::stepTowardRoomiest(float speed, const std::vector<RoadThing>& traffic, float lookAhead) const {
  const int count = static_cast<int>(lanes_.size());
  int roomiest = lane_;
  float most = secondsToReach(lane_, speed, traffic, lookAhead);
  for (int lane = 0; lane < count; ++lane) {
    const float room = secondsToReach(lane, speed, traffic, lookAhead);
    const bool nearer = std::abs(lane - lane_) < std::abs(roomiest - lane_);
    if (room > most + kWorthChangingSeconds || (room == most && nearer)) {
      roomiest = lane;
      most = room;
    }
  }
  if (roomiest == lane_) return lane_;
  const int next = lane_ + (roomiest > lane_ ? 1 : -1);
  return secondsToReach(next, speed, traffic, lookAhead) >= settings_.passSeconds ? next : lane_;
}

LanePilot::Choice LanePilot::keepPace(float speed, const std::vector<RoadThing>& traffic, float lookAhead) {
  lane_ = stepTowardRoomiest(speed, traffic, lookAhead);
  const float seconds = secondsToReach(lane_, speed, traffic, lookAhead);
  return {lanes_[static_cast<std::size_t>(lane_)], seconds < settings_.brakeSeconds, seconds};
}

LanePilot::Choice LanePilot::choose(float ownX, float speed, const std::vector<RoadThing>& traffic,
                                    const std::vector<RoadThing>& coins) {
  if (lanes_.empty()) return {ownX, false};
  if (lane_ < 0) lane_ = nearestLane(ownX);
  const float lookAhead = std::max(settings_.lookAhead, speed * settings_.lookAheadSeconds);
  if (settings_.keepPace) return keepPace(speed, traffic, lookAhead);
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
