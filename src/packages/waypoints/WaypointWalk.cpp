/*
 * Advances a pose along a list of points by spending a distance budget, then turns the heading
 * toward the last direction walked. Only the settings, the next index and the arrived flag last
 * between steps; the caller passes points and pose anew each time, and needs restart to walk again
 * after arriving.
 */
#include "packages/waypoints/WaypointWalk.h"

#include <cmath>
#include <optional>

#include "engine/math/MathUtil.h"

namespace packages {

using engine::Vector3;

namespace {
// Shorter ground moves than this (metres) have no direction worth facing.
constexpr float kFacingMinimumMetres = 1e-4f;

std::optional<float> headingOf(const Vector3& move) {
  if (move.x * move.x + move.z * move.z < kFacingMinimumMetres * kFacingMinimumMetres) return std::nullopt;
  // With x first, zero is +Z: a move of (1, 0, 0) gives 90 degrees.
  return std::atan2(move.x, move.z) * engine::kRad2Deg;
}
}  // namespace

void WaypointWalk::restart() {
  nextPoint_ = 0;
  arrived_ = false;
}

WalkerPose WaypointWalk::step(std::span<const Vector3> points, WalkerPose pose, float seconds) {
  if (arrived_) return pose;
  if (seconds < 0.0f) seconds = 0.0f;
  float budget = settings_.speed * seconds;  // metres left to walk this step
  std::optional<float> facing;

  while (nextPoint_ < points.size()) {
    const Vector3 toTarget = points[nextPoint_] - pose.position;
    const float gap = toTarget.magnitude();
    // At speed 1.5 a 0.1 s step has 0.15 m to spend: a point 0.1 m away is reached and 0.05 m goes
    // toward the next.
    if (gap <= budget) {
      // Reached this point (a repeated point costs nothing); carry the rest on.
      if (const auto heading = headingOf(toTarget)) facing = heading;
      pose.position = points[nextPoint_];
      budget -= gap;
      ++nextPoint_;
      continue;
    }
    if (budget > 0.0f) {
      if (const auto heading = headingOf(toTarget)) facing = heading;
      // The gap exceeds a positive budget here, so the division never meets zero.
      pose.position = pose.position + toTarget * (budget / gap);
    }
    break;
  }
  arrived_ = nextPoint_ >= points.size();

  if (facing) {
    pose.headingDegrees =
        engine::moveTowardsAngle(pose.headingDegrees, *facing, std::fmax(settings_.turnSpeed, 0.0f) * seconds);
  }
  return pose;
}

float WaypointWalk::remainingDistance(std::span<const Vector3> points, const Vector3& position) const {
  if (nextPoint_ >= points.size()) return 0.0f;
  float total = Vector3::distance(position, points[nextPoint_]);
  for (std::size_t i = nextPoint_ + 1; i < points.size(); ++i) total += Vector3::distance(points[i - 1], points[i]);
  return total;
}

}  // namespace packages
