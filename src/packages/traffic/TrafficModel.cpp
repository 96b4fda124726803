/*
 * Simulates the traffic as a fixed array of cars that are switched between active and inactive.
 * populate() makes one spawn attempt per car along the stretch ahead; after that each step()
 * recycles distant cars, drives the lanes and, when its timer has run out, attempts one spawn.
 * Recycling first frees cars for that spawn, and driving before it means the free room is judged
 * by the positions just reached. One seeded generator feeds every choice, so adding or reordering
 * draws changes the traffic a seed gives.
 */
#include "packages/traffic/TrafficModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"

namespace packages {

namespace {

// Any real position is less than infinity, so the player can become the leader of an empty lane
// without a special case.
constexpr float kNothingAhead = std::numeric_limits<float>::infinity();
// Where the first vehicles stand at the start: no nearer than this ahead of
// the player, metres, so nobody starts in the player's lap.
constexpr float kNearestAtStart = 40.0f;

}  // namespace

TrafficModel::TrafficModel(RoadLayout layout, TrafficSettings settings, std::vector<TrafficVehicleType> types,
                           std::vector<int> slotTypes)
    : lanes_(lanesOf(layout)), settings_(settings), types_(std::move(types)), random_(settings.seed) {
  for (int type : slotTypes) {
    RICKSHAW_ASSERT(type >= 0 && static_cast<std::size_t>(type) < types_.size(), "a pool vehicle of no known type");
    TrafficCar car;
    car.type = type;
    // The order of slotTypes is kept and the array never changes size afterwards, so a car's index
    // is its slot, which TrafficPool uses to pair cars with scene objects.
    cars_.push_back(car);
  }
}

float TrafficModel::random01() {
  // minstd's numbers are fixed by the standard, unlike its distributions, so
  // the same seed makes the same traffic everywhere.
  constexpr double kRange = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  // Both ends can come out, 0 and exactly 1.
  return static_cast<float>(static_cast<double>(random_() - std::minstd_rand::min()) / kRange);
}

std::size_t TrafficModel::pick(std::size_t count) {
  const auto index = static_cast<std::size_t>(random01() * static_cast<float>(count));
  // A draw of exactly 1 would give an index equal to count, one past the end; it counts as the
  // last choice.
  return std::min(index, count - 1);
}

Footprint TrafficModel::footprintOf(const TrafficCar& car) const {
  const TrafficVehicleType& t = types_[static_cast<std::size_t>(car.type)];
  return {car.x, car.z, t.halfWidth, t.halfLength};
}

int TrafficModel::activeCount() const {
  return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const TrafficCar& c) { return c.active; }));
}

void TrafficModel::populate(const PlayerOnRoad& player) {
  // With the default settings reach is 150 + 70 - 40 = 180 m, so six cars are tried at 55, 85 and
  // so on up to 205 m ahead. An attempt that finds no free lane leaves a car in the pool for
  // step() to use later.
  const float reach = settings_.spawnAhead + settings_.spawnSpread - kNearestAtStart;
  const float count = static_cast<float>(cars_.size());
  for (std::size_t i = 0; i < cars_.size(); ++i)
    trySpawn(player, player.footprint.z + kNearestAtStart + reach * (static_cast<float>(i) + 0.5f) / count);
}

void TrafficModel::step(const PlayerOnRoad& player, float deltaSeconds) {
  recycle(player);
  drive(player, deltaSeconds);
  spawnTimer_ -= deltaSeconds;
  if (spawnTimer_ > 0.0f) return;
  // Restarted whether or not the attempt succeeds, so a crowded road is tried again only after a
  // full interval.
  spawnTimer_ = settings_.spawnIntervalSeconds;
  trySpawn(player, player.footprint.z + settings_.spawnAhead + settings_.spawnSpread * random01());
}

void TrafficModel::recycle(const PlayerOnRoad& player) {
  for (TrafficCar& car : cars_) {
    if (!car.active) continue;
    const float ahead = car.z - player.footprint.z;
    const float halfLength = types_[static_cast<std::size_t>(car.type)].halfLength;
    // Behind the player the half length is added so that the whole car is past the limit: 32.2 m
    // for the default sizes. recycleAhead has to stay above spawnAhead + spawnSpread, or cars
    // spawned beyond it would be taken away on the next step.
    if (ahead < -(settings_.recycleBehind + halfLength) || ahead > settings_.recycleAhead) {
      car.active = false;
      ++recycles_;
    }
  }
}

void TrafficModel::drive(const PlayerOnRoad& player, float deltaSeconds) {
  for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) driveLane(lane, player, deltaSeconds);
}

void TrafficModel::driveLane(int lane, const PlayerOnRoad& player, float deltaSeconds) {
  const float dir = static_cast<float>(lanes_[static_cast<std::size_t>(lane)].direction);
  std::vector<TrafficCar*>& order = laneOrder_;
  order.clear();
  for (TrafficCar& car : cars_)
    if (car.active && car.lane == lane) order.push_back(&car);
  // Front first (furthest along the lane's direction), so each follows a leader already moved.
  std::sort(order.begin(), order.end(), [dir](const TrafficCar* a, const TrafficCar* b) { return a->z * dir > b->z * dir; });
  const Footprint& me = player.footprint;
  float leaderBack = kNothingAhead, leaderSpeed = 0.0f;  // along the lane's direction
  for (TrafficCar* car : order) {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(car->type)];
    // Multiplying by dir makes larger mean further ahead in both directions: with dir -1 a car at
    // z 100 and half length 2.2 has its front at -97.8, which is z 97.8.
    const float front = car->z * dir + type.halfLength;
    float back = leaderBack, speedAhead = leaderSpeed;
    // The player is followed like any vehicle by traffic going its way.
    const bool playerInTheWay = dir > 0.0f && std::abs(me.x - car->x) < me.halfWidth + type.halfWidth && me.z > car->z;
    // The player takes the leader's place only when nearer than the car ahead, and for this car
    // alone; leaderBack is left as it was for the next one.
    if (playerInTheWay && me.z - me.halfLength < back) {
      back = me.z - me.halfLength;
      speedAhead = std::max(0.0f, player.speedAlongZ);
    }
    float target = car->desiredSpeed;
    if (back != kNothingAhead) {
      const float gap = back - front;
      const float wanted = settings_.standstillGap + car->speed * settings_.followSeconds;
      // Example with the default gaps: at 15 m/s the wanted gap is 3 + 15 * 1.2 = 21 m. With only
      // 15 m to a leader doing 10 m/s, the target is 10 + (15 - 21) / 1.2 = 5 m/s.
      if (gap < wanted) target = std::min(target, std::max(0.0f, speedAhead + (gap - wanted) / settings_.followSeconds));
    }
    // Speed moves towards the target by a limited amount each step and stops at it, so a sudden
    // obstacle can still be reached too fast; the room check below covers that.
    car->speed = target > car->speed ? std::min(target, car->speed + settings_.acceleration * deltaSeconds)
                                     : std::max(target, car->speed - settings_.braking * deltaSeconds);
    float advance = car->speed * deltaSeconds;
    if (back != kNothingAhead) {
      // Never into the one ahead, whatever the speeds: the rule that keeps traffic apart.
      const float room = std::max(0.0f, back - settings_.standstillGap * 0.5f - front);
      if (advance > room) {
        advance = room;
        // Speed is cut to match the distance really covered. This branch needs advance to exceed a
        // room of at least 0, so deltaSeconds is not zero here.
        car->speed = room / deltaSeconds;
      }
    }
    car->z += dir * advance;
    leaderBack = car->z * dir - type.halfLength;
    leaderSpeed = car->speed;
  }
}

// Picks a random inactive car, then tries the lanes in turn from a random first one, wrapping
// round: with four lanes and first 2, the order is 2, 3, 0, 1. When every lane is crowded at z,
// the car stays inactive and no counter changes.
bool TrafficModel::trySpawn(const PlayerOnRoad& player, float z) {
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < cars_.size(); ++i)
    if (!cars_[i].active) free.push_back(i);
  if (free.empty()) return false;
  TrafficCar& car = cars_[free[pick(free.size())]];
  std::vector<Footprint> others{player.footprint};
  for (const TrafficCar& c : cars_)
    if (c.active) others.push_back(footprintOf(c));
  const TrafficVehicleType& type = types_[static_cast<std::size_t>(car.type)];
  const int laneCount = static_cast<int>(lanes_.size());
  const int first = static_cast<int>(pick(lanes_.size()));
  for (int k = 0; k < laneCount; ++k) {
    const int lane = (first + k) % laneCount;
    const Footprint spot{lanes_[static_cast<std::size_t>(lane)].centreX, z, type.halfWidth, type.halfLength};
    if (!clearToSpawn(spot, others, settings_.spawnGap, settings_.laneMargin)) continue;
    car.active = true;
    car.lane = lane;
    car.x = spot.x;
    car.z = z;
    car.desiredSpeed = type.minSpeed + (type.maxSpeed - type.minSpeed) * random01();
    car.speed = car.desiredSpeed;
    ++car.serial;
    ++spawns_;
    return true;
  }
  return false;
}

}  // namespace packages
