#pragma once

#include <vector>

#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"
#include "engine/math/Vector3.h"
#include "packages/ai/RoutePath.h"

namespace engine {
class Log;
}

namespace content {

// A place on the course and the way it faces (degrees about +Y; 0 faces +Z).
struct CoursePose {
  engine::Vector3 position;
  float yaw = 0.0f;
};

// A turn sign at the roadside: where it stands (the foot of its post), the
// way it points (the new street) and the way drivers come at it.
struct CourseSign {
  engine::Vector3 position;
  float yaw = 0.0f;
  float approachYaw = 0.0f;
};

struct CourseZone {
  CoursePose centre;
  float length = 0.0f;
  float targetSpeed = 0.0f;
};

// Where everything of a racing level lies in the town: the racing line with
// its rounded turns, the grid, the finish, the arrows before every turn, and
// the coins, checkpoints and brake zones at their distances.
struct RaceCourse {
  packages::RoutePath line;            // first junction to the finish
  std::vector<engine::Vector3> driverRoute;  // the line, run on past the finish
  std::vector<CoursePose> grid;        // spot 0 the player's, spot k opponent k's
  CoursePose finish;
  std::vector<CourseSign> arrows;      // on the kerb of the side to turn to
  std::vector<engine::Vector3> coins;
  std::vector<CoursePose> checkpoints;
  std::vector<CourseZone> brakeZones;

  static constexpr int kGridSpots = 6;
  static constexpr float kRunOut = 40.0f;
  // How far behind the kerb a turn sign stands.
  static constexpr float kSignSetBack = 1.0f;

  // Distances past the end of the route are left out with a log line naming the level file.
  static RaceCourse build(const RacingLevel& level, const TownLayout& town, engine::Log& log);
};

float yawOf(const engine::Vector3& direction);

}  // namespace content
