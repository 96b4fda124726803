#pragma once

#include <vector>

#include "packages/traffic/LaneTable.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace packages {
class NearMissCheck;
class RoadCoins;
class RoadPool;
class TrafficPool;
}  // namespace packages

namespace play {
class SkyBox;
}

namespace content {

// The environment mode's world, under one "Highway" object: the endless
// road (a RoadPool laying the piece of the environment stored under
// "Level_Number": ground, road, markings and dressing, with its ground
// collider), a traffic set per environment on the traffic layer, inactive
// until the SkyBox switches on the chosen one, and coins down the lanes.
struct HighwayWorld {
  // Where the player's rickshaw starts: in the lane nearest the centre line
  // of the player's direction, at z = 0, facing along the road.
  engine::SceneObject* spawnPoint = nullptr;
  packages::RoadPool* road = nullptr;
  std::vector<packages::TrafficPool*> traffic;  // by environment
  packages::RoadCoins* coins = nullptr;
};

// Metres: the road's pieces and how far the road reaches round the player.
inline constexpr float kHighwayPieceLength = 80.0f;
inline constexpr int kHighwayPiecesBehind = 1;
inline constexpr int kHighwayPiecesAhead = 7;

// One-way, time attack and bomb runs drive a one-way road; two-way runs meet
// traffic coming the other way. `playMode` is the stored "SelectedModeIndex".
packages::RoadLayout highwayLayoutFor(int playMode);

// Builds the world; `sky` (may be null) gets the traffic sets to choose from.
HighwayWorld buildHighwayWorld(engine::Scene& scene, packages::RoadLayout layout, play::SkyBox* sky);

// Makes the road, the traffic and the coins keep up with the player's
// rickshaw, puts a near-miss check on it watching the traffic of
// `environment`, and has the coins keep clear of that traffic.
packages::NearMissCheck& followPlayer(const HighwayWorld& world, engine::SceneObject& player, int environment);

}  // namespace content
