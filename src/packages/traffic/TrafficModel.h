#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "packages/traffic/LaneTable.h"
#include "packages/traffic/TrafficFootprint.h"

namespace packages {

// One kind of road user as the traffic rules see it.
struct TrafficVehicleType {
  float halfWidth = 0.9f;    // metres
  float halfLength = 2.2f;   // metres
  float minSpeed = 10.0f;    // m/s
  float maxSpeed = 18.0f;    // m/s
};

struct TrafficSettings {
  float spawnAhead = 150.0f;       // metres ahead of the player where new vehicles appear...
  float spawnSpread = 70.0f;       // ...give or take up to this much further, metres
  float recycleBehind = 30.0f;     // metres: vehicles this far behind the player go back to the pool
  float recycleAhead = 320.0f;     // metres: and so do those that got this far ahead
  float spawnGap = 10.0f;          // metres nose to tail a new vehicle keeps from any other
  float laneMargin = 0.3f;         // metres side to side the same
  float standstillGap = 3.0f;      // metres kept to the vehicle ahead when stopped behind it
  float followSeconds = 1.2f;      // time gap kept to the vehicle ahead, s
  float acceleration = 2.5f;       // m/s²
  float braking = 7.0f;            // m/s²
  float spawnIntervalSeconds = 0.4f;
  std::uint32_t seed = 1;
};

// A vehicle of the pool. Inactive ones wait for a spawn.
struct TrafficCar {
  int type = 0;         // index into the types
  bool active = false;
  int lane = 0;         // index into the layout's lanes
  float x = 0.0f;       // metres
  float z = 0.0f;       // metres
  float speed = 0.0f;   // m/s along its lane's direction, never negative
  float desiredSpeed = 0.0f;
  int serial = 0;       // counts this vehicle's spawns, so a new trip reads as a new vehicle
};

// The player as the traffic sees it.
struct PlayerOnRoad {
  Footprint footprint;
  float speedAlongZ = 0.0f;  // m/s
};

// The highway's traffic, apart from any scene: a fixed pool of vehicles
// that appear ahead of the player in free lanes, drive their lanes keeping
// a time gap to whatever is ahead (the player too, in its own direction),
// never run into one another, and go back to the pool once far behind the
// player (or far ahead), to appear ahead again. The pool never grows and
// never runs dry while the player drives on.
class TrafficModel {
 public:
  // `slotTypes` gives each pool vehicle its type, once and for all.
  TrafficModel(RoadLayout layout, TrafficSettings settings, std::vector<TrafficVehicleType> types,
               std::vector<int> slotTypes);

  // Spreads vehicles over the road ahead of the player, for the start.
  void populate(const PlayerOnRoad& player);
  void step(const PlayerOnRoad& player, float deltaSeconds);

  const std::vector<TrafficCar>& cars() const { return cars_; }
  Footprint footprintOf(const TrafficCar& car) const;
  std::span<const Lane> lanes() const { return lanes_; }
  int activeCount() const;
  int spawnCount() const { return spawns_; }
  int recycleCount() const { return recycles_; }
  const TrafficSettings& settings() const { return settings_; }

 private:
  void recycle(const PlayerOnRoad& player);
  void drive(const PlayerOnRoad& player, float deltaSeconds);
  void driveLane(int lane, const PlayerOnRoad& player, float deltaSeconds);
  bool trySpawn(const PlayerOnRoad& player, float z);
  float random01();
  // One of `count` (> 0) choices, each as likely.
  std::size_t pick(std::size_t count);

  std::span<const Lane> lanes_;
  TrafficSettings settings_;
  std::vector<TrafficVehicleType> types_;
  std::vector<TrafficCar> cars_;
  // One lane's cars, front first; refilled for each lane every step, kept so
  // the step reuses its storage. Never read before it is refilled.
  std::vector<TrafficCar*> laneOrder_;
  std::minstd_rand random_;
  float spawnTimer_ = 0.0f;
  int spawns_ = 0;
  int recycles_ = 0;
};

}  // namespace packages
