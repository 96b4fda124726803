#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Log;
}

namespace content {

// A ground loop as a level maker lays it: the corners of a closed path on the
// ground, in world metres (x, z), driven in their order and back to the first.
using LoopCorners = std::vector<engine::Vector3>;

// The waypoint chain a looping mover follows round such corners. A waypoint
// counts as reached some metres short (`reach`), so each corner's waypoint
// stands that far past the corner, on the line it is approached along: the
// turn then starts on the corner instead of cutting across it. The chain
// starts halfway along the first side and ends `reach` past that start, so
// the jump back onto the first waypoint that closes each round is no jump.
struct LoopWaypoint {
  engine::Vector3 position;
  engine::Quaternion rotation;  // facing the next waypoint
};
std::vector<LoopWaypoint> loopChain(const LoopCorners& corners, float reach);

// The corners of a ring of `sides` round a centre, for fliers.
LoopCorners ringCorners(engine::Vector3 centre, float radius, int sides);

// What moves in the town, read from data/town_life.json. Every list may be
// empty; a missing file leaves the town still.
struct TownLifePlan {
  struct TrafficLoop {
    std::string name;
    std::string kind = "Car";  // a traffic vehicle kind's name
    engine::Color paint = engine::Color::white();
    float speed = 6.0f;  // metres per second
    LoopCorners corners;
  };
  struct Walker {
    int look = 0;  // a passer-by's look
    float speed = 1.3f;  // metres per second
    LoopCorners corners;
  };
  struct Fliers {
    bool kites = false;  // kites on their strings, or a flock of birds
    int count = 1;
    float speed = 8.0f;  // metres per second
    float height = 25.0f;  // metres above the ground
    engine::Vector3 centre;
    float radius = 30.0f;  // metres
  };
  struct Canal {
    engine::Vector3 from;
    engine::Vector3 to;
    float width = 10.0f;       // metres
    float scrollSpeed = 0.05f;  // texture widths per second
    float boatSpeed = 2.0f;     // metres per second
    bool present = false;
  };

  std::vector<TrafficLoop> traffic;
  std::vector<Walker> walkers;
  std::vector<Fliers> fliers;
  Canal canal;
  std::vector<engine::Vector3> turningSigns;  // on the ground
  std::vector<engine::Vector3> windmills;     // on the ground

  static TownLifePlan load(const std::filesystem::path& file, engine::Log& log);
};

}  // namespace content
