#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace modes {

// Where a looping mover stands and which way it faces.
struct LoopPose {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity();
};

// A looping mover's state after one step.
struct LoopStep {
  LoopPose pose;
  int pointer = 0;         // the waypoint it heads for
  float distance = 0.0f;   // metres to the waypoint it headed for at the start of the step
  bool jumped = false;     // passed the last waypoint and was put back on the first
  engine::Vector3 targetPoint;  // metres, from the mover to the waypoint it heads for
  engine::Quaternion targetRotation = engine::Quaternion::identity();  // looking at that waypoint
};

// The rule of a vehicle or flier that drives a chain of waypoints from first
// to last, turning toward the next one as it goes, and starts over by a jump
// back onto the first: a loop that is driven one way only, never reversed.
class WaypointLoop {
 public:
  // A waypoint this close counts as reached.
  static constexpr float kReachedDistance = 5.0f;  // metres

  struct Motion {
    float moveSpeed = 0.0f;      // metres per second, along the mover's forward
    float rotationSpeed = 1.0f;  // share of the turn toward the waypoint made per second
  };

  // One step of `seconds` from `pose`, heading for waypoint `pointer`, which
  // must be one of `waypoints` (not empty).
  static LoopStep step(const std::vector<LoopPose>& waypoints, LoopPose pose, int pointer, float seconds,
                       Motion motion);
};

}  // namespace modes
