#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace packages {

// Where a point lies relative to a route: how far along it, and how far to
// the right (+) or left (-) of it, measured on the ground plane.
struct RouteProjection {
  float distanceAlong = 0.0f;
  float lateralOffset = 0.0f;
  std::size_t segment = 0;
};

// A route as an open polyline on the ground, measured by distance along it.
// Heights are carried but ignored for distances, so a route drawn over a
// bumpy street still measures like the street.
class RoutePath {
 public:
  RoutePath() = default;
  explicit RoutePath(std::vector<engine::Vector3> points);

  const std::vector<engine::Vector3>& points() const { return points_; }
  bool empty() const { return points_.size() < 2; }
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // The point at a distance along the route, held to the ends.
  engine::Vector3 pointAt(float distance) const;
  // The unit ground direction of travel at a distance along the route.
  engine::Vector3 directionAt(float distance) const;
  // The nearest point of the route to a position, searched over the whole route.
  RouteProjection project(const engine::Vector3& position) const;
  // The same, searched only within a window of distance around a previous
  // answer, so a route that passes near itself does not make a driver jump
  // to the wrong stretch.
  RouteProjection projectNear(const engine::Vector3& position, float aroundDistance, float window) const;
  // How sharply the route turns (degrees) between two distances along it.
  float turnAngleBetween(float fromDistance, float toDistance) const;

 private:
  RouteProjection projectOnSegment(const engine::Vector3& position, std::size_t segment) const;
  std::size_t segmentAt(float distance) const;

  std::vector<engine::Vector3> points_;
  std::vector<float> cumulative_;  // distance along the route at each point
};

// Ground-plane helpers shared by the route maths and the drivers.
engine::Vector3 flatten(const engine::Vector3& v);
// Signed angle (degrees) from one ground direction to another, positive when
// turning right (clockwise seen from above, with +Z forward and +X right).
float signedGroundAngle(const engine::Vector3& from, const engine::Vector3& to);

}  // namespace packages
