/*
 * Carries a figure along a path frame by frame: the pose is read from the transform, advanced by
 * the walk over freshly fetched world points, and written back. A flag gates the work, so frames
 * do nothing until startMoving sets it; arrival, a halt or a vanished path clears it.
 */
#include "packages/waypoints/WaypointMover.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace packages {

using engine::Vector3;

void WaypointMover::startMoving() {
  if (!path_) {
    log().warning("WaypointMover on \"" + sceneObject().name() + "\": started with no path, so it stays put");
    return;
  }
  if (path_->worldPoints().empty())
    log().warning("WaypointMover on \"" + sceneObject().name() + "\": its path has no points, so it counts as there");
  walk_.restart();
  moving_ = true;
}

float WaypointMover::remainingDistance() const {
  if (!moving_ || !path_) return 0.0f;
  return walk_.remainingDistance(path_->worldPoints(), transform().position());
}

void WaypointMover::onFrame() {
  if (!moving_) return;
  if (!path_) {
    // The path's object went away under the walk.
    moving_ = false;
    return;
  }
  walk_.settings() = WalkSettings{speed, turnSpeed};
  const std::vector<Vector3> points = path_->worldPoints();
  engine::Transform& body = transform();
  WalkerPose pose{body.position(), body.eulerAngles().y};
  const float headingBefore = pose.headingDegrees;
  pose = walk_.step(points, pose, time().deltaTime());
  body.setPosition(pose.position);
  // Writing the rotation zeroes pitch and roll, so a frame without a turn leaves it alone.
  if (pose.headingDegrees != headingBefore) body.setRotation(engine::Quaternion::euler(0.0f, pose.headingDegrees, 0.0f));
  if (walk_.arrived()) {
    // Cleared before the listeners run, so one that calls startMoving keeps its new walk.
    moving_ = false;
    reachedEnd.raise();
  }
}

}  // namespace packages
