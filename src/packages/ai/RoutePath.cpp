/*
 * Measures a polyline by ground distance and answers queries about it: the point and direction at
 * a distance, the distance nearest a position, and the total bend over a stretch. The constructor
 * fills a running total per kept point, and segmentAt turns a distance into a segment by binary
 * search over those totals, so they must stay sorted and match the points in number. Projection
 * works the other way, trying segments in turn and keeping the closest.
 */
#include "packages/ai/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/math/MathUtil.h"

namespace packages {

using engine::Vector3;

Vector3 flatten(const Vector3& v) { return {v.x, 0.0f, v.z}; }

float signedGroundAngle(const Vector3& from, const Vector3& to) {
  const Vector3 a = flatten(from);
  const Vector3 b = flatten(to);
  // From +Z (0,0,1) to +X (1,0,0) crossY is 1 and dot is 0, so atan2 gives +90, a right turn.
  const float crossY = a.z * b.x - a.x * b.z;
  const float dot = a.x * b.x + a.z * b.z;
  // Both terms vanish when either direction has no ground length, so such input counts as no turn.
  if (std::fabs(crossY) < 1e-9f && std::fabs(dot) < 1e-9f) return 0.0f;
  return std::atan2(crossY, dot) * engine::kRad2Deg;
}

RoutePath::RoutePath(std::vector<Vector3> points) : points_(std::move(points)) {
  // Repeated points would make zero-length segments with no direction.
  points_.erase(std::unique(points_.begin(), points_.end(),
                            [](const Vector3& a, const Vector3& b) { return flatten(a - b).sqrMagnitude() < 1e-8f; }),
                points_.end());
  cumulative_.reserve(points_.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += flatten(points_[i] - points_[i - 1]).magnitude();
    cumulative_.push_back(total);
  }
}

std::size_t RoutePath::segmentAt(float distance) const {
  if (points_.size() < 2) return 0;
  // upper_bound gives a distance that falls exactly on a corner to the segment after it. With
  // totals 0, 10, 25, distance 10 yields segment 1; distance 25 would yield 2 and is held to 1,
  // the last segment.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  std::size_t index = static_cast<std::size_t>(std::distance(cumulative_.begin(), it));
  index = index == 0 ? 0 : index - 1;
  return std::min(index, points_.size() - 2);
}

Vector3 RoutePath::pointAt(float distance) const {
  if (points_.empty()) return Vector3::zero();
  if (points_.size() == 1) return points_.front();
  const float d = engine::clamp(distance, 0.0f, length());
  const std::size_t s = segmentAt(d);
  const float span = cumulative_[s + 1] - cumulative_[s];
  const float t = span > 0.0f ? (d - cumulative_[s]) / span : 0.0f;
  return Vector3::lerpUnclamped(points_[s], points_[s + 1], t);
}

Vector3 RoutePath::directionAt(float distance) const {
  if (points_.size() < 2) return Vector3::forward();
  const std::size_t s = segmentAt(engine::clamp(distance, 0.0f, length()));
  return flatten(points_[s + 1] - points_[s]).normalized();
}

RouteProjection RoutePath::projectOnSegment(const Vector3& position, std::size_t s) const {
  const Vector3 a = flatten(points_[s]);
  const Vector3 ab = flatten(points_[s + 1]) - a;
  const float span = ab.magnitude();
  const Vector3 dir = span > 0.0f ? ab / span : Vector3::forward();
  const Vector3 ap = flatten(position) - a;
  // Held to the segment, so a position beyond either end projects onto that end point.
  const float along = engine::clamp(Vector3::dot(ap, dir), 0.0f, span);
  // Right of the direction of travel: +X when travelling +Z.
  const Vector3 rightDir{dir.z, 0.0f, -dir.x};
  RouteProjection result;
  result.segment = s;
  result.distanceAlong = cumulative_[s] + along;
  result.lateralOffset = Vector3::dot(ap - dir * along, rightDir);
  return result;
}

RouteProjection RoutePath::project(const Vector3& position) const {
  return projectNear(position, 0.0f, std::numeric_limits<float>::infinity());
}

// An infinite window, as project passes, makes lo and hi infinite, so the loop starts at segment 0
// and runs to the last.
RouteProjection RoutePath::projectNear(const Vector3& position, float aroundDistance, float window) const {
  RouteProjection best;
  if (points_.size() < 2) return best;
  float bestSqr = std::numeric_limits<float>::infinity();
  const float lo = aroundDistance - window;
  const float hi = aroundDistance + window;
  // Distances along the route never fall, so the segments that reach into the
  // window are one run: from the first that ends at or past lo, until one starts past hi.
  const auto firstEnd = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), lo);
  for (auto s = static_cast<std::size_t>(std::distance(cumulative_.begin(), firstEnd)) - 1; s + 1 < points_.size();
       ++s) {
    if (cumulative_[s] > hi) break;
    const RouteProjection candidate = projectOnSegment(position, s);
    const Vector3 onRoute = pointAt(candidate.distanceAlong);
    const float sqr = flatten(position - onRoute).sqrMagnitude();
    // Strictly less, so of two equally near segments the earlier one wins.
    if (sqr < bestSqr) {
      bestSqr = sqr;
      best = candidate;
    }
  }
  // A window starting past the route's end holds no segment and leaves bestSqr untouched; search
  // the whole route instead.
  if (bestSqr == std::numeric_limits<float>::infinity()) return project(position);
  return best;
}

float RoutePath::turnAngleBetween(float fromDistance, float toDistance) const {
  if (points_.size() < 3) return 0.0f;
  const float from = engine::clamp(fromDistance, 0.0f, length());
  const float to = engine::clamp(toDistance, from, length());
  // Sum the bends at the corners in between, so an S-bend counts both ways.
  float total = 0.0f;
  const std::size_t first = segmentAt(from);
  const std::size_t last = segmentAt(to);
  // Segments s and s + 1 meet at point s + 1. With totals 0, 10, 20, going from 5 to 12 counts the
  // corner at 10, while starting exactly at 10 does not.
  for (std::size_t s = first; s < last; ++s)
    total += std::fabs(signedGroundAngle(points_[s + 1] - points_[s], points_[s + 2] - points_[s + 1]));
  return total;
}

}  // namespace packages
