/*
 * Advances a looping mover by one step without keeping any state: the caller stores the returned
 * pose and pointer and passes them into the next step.
 */
#include "modes/WaypointLoop.h"

#include "engine/core/Assert.h"

namespace modes {

using engine::Quaternion;
using engine::Vector3;

LoopStep WaypointLoop::step(const std::vector<LoopPose>& waypoints, LoopPose pose, int pointer, float seconds,
                            Motion motion) {
  const int count = static_cast<int>(waypoints.size());
  RICKSHAW_ASSERT(pointer >= 0 && pointer < count, "a looping mover heads for one of its waypoints");
  LoopStep out;
  out.distance = Vector3::distance(pose.position, waypoints[static_cast<std::size_t>(pointer)].position);
  if (out.distance <= kReachedDistance) {
    ++pointer;
    if (pointer == count) {
      pointer = 0;
      // The jump takes over the first waypoint's heading as well; the target is then zero metres
      // away, so that heading is kept for this step.
      pose = waypoints.front();
      out.jumped = true;
    }
  }
  out.targetPoint = waypoints[static_cast<std::size_t>(pointer)].position - pose.position;
  // Standing on the waypoint gives no way to look: keep the heading.
  out.targetRotation =
      out.targetPoint.sqrMagnitude() > 0.0f ? Quaternion::lookRotation(out.targetPoint, Vector3::up()) : pose.rotation;
  pose.rotation = Quaternion::slerp(pose.rotation, out.targetRotation, seconds * motion.rotationSpeed);
  // Moves along the new heading, not straight at the waypoint, so the path bends round in a curve.
  pose.position += pose.rotation * Vector3::forward() * (seconds * motion.moveSpeed);
  out.pose = pose;
  out.pointer = pointer;
  return out;
}

}  // namespace modes
