/*
 * Works out a path's points in world space on each call, from stored local points or from the
 * child transforms, so a caller's list goes stale once the object moves.
 */
#include "packages/waypoints/WaypointPath.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace packages {

using engine::Vector3;

void WaypointPath::setLocalPoints(std::vector<Vector3> points) {
  localPoints_ = std::move(points);
  // Set even for an empty list, which then means a path without points, not a return to the
  // children.
  explicitPoints_ = true;
}

void WaypointPath::useChildren() {
  localPoints_.clear();
  explicitPoints_ = false;
}

std::vector<Vector3> WaypointPath::worldPoints() const {
  std::vector<Vector3> points;
  if (!attached()) return points;
  if (explicitPoints_) {
    points.reserve(localPoints_.size());
    for (const Vector3& local : localPoints_) points.push_back(transform().transformPoint(local));
    return points;
  }
  points.reserve(transform().childCount());
  for (const engine::Transform* child : transform().children()) points.push_back(child->position());
  return points;
}

float WaypointPath::length() const {
  const std::vector<Vector3> points = worldPoints();
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::distance(points[i - 1], points[i]);
  return total;
}

}  // namespace packages
