#include "content/gameplay/RaceCourse.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace content {

using engine::Vector3;

float yawOf(const Vector3& direction) { return std::atan2(direction.x, direction.z) * engine::kRad2Deg; }

namespace {

Vector3 rightOf(const Vector3& dir) { return {dir.z, 0.0f, -dir.x}; }

// The racing line through the junctions, each turn rounded into an arc.
std::vector<Vector3> roundedLine(const std::vector<Vector3>& corners, float radius) {
  std::vector<Vector3> out;
  out.push_back(corners.front());
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vector3 in = (corners[i] - corners[i - 1]).normalized();
    const Vector3 outDir = (corners[i + 1] - corners[i]).normalized();
    if (Vector3::dot(in, outDir) > 0.999f) {
      out.push_back(corners[i]);
      continue;
    }
    // Right-angle streets: the arc starts and ends `radius` from the junction.
    const Vector3 start = corners[i] - in * radius;
    const Vector3 end = corners[i] + outDir * radius;
    const Vector3 centre = start + (outDir - in * Vector3::dot(outDir, in)).normalized() * radius;
    constexpr int kSteps = 6;
    for (int s = 0; s <= kSteps; ++s) {
      const float t = static_cast<float>(s) / kSteps * 0.5f * engine::kPi;
      // From the centre, the arc sweeps from start to end.
      const Vector3 a = start - centre;
      const Vector3 b = end - centre;
      out.push_back(centre + a * std::cos(t) + b * std::sin(t));
    }
  }
  out.push_back(corners.back());
  return out;
}

CoursePose poseAt(const packages::RoutePath& line, float distance, float lateral = 0.0f) {
  const Vector3 dir = line.directionAt(distance);
  return {line.pointAt(distance) + rightOf(dir) * lateral, yawOf(dir)};
}

}  // namespace

RaceCourse RaceCourse::build(const RacingLevel& level, const TownLayout& town, engine::Log& log) {
  RaceCourse course;
  std::vector<Vector3> corners;
  for (const Junction& j : level.route) corners.push_back(town.junctionPosition(j));
  if (corners.size() < 2) return course;
  course.line = packages::RoutePath(roundedLine(corners, town.cornerRadius));
  const float length = course.line.length();

  course.driverRoute = course.line.points();
  const Vector3 lastDir = course.line.directionAt(length);
  course.driverRoute.push_back(course.line.pointAt(length) + lastDir * kRunOut);

  // Two columns, the player at the front on the left; the start line is far
  // enough from the first junction for three rows.
  const float lane = town.roadWidth * 0.2f;
  for (int spot = 0; spot < kGridSpots; ++spot) {
    const float along = 22.0f - 7.0f * static_cast<float>(spot / 2);
    course.grid.push_back(poseAt(course.line, along, spot % 2 == 0 ? -lane : lane));
  }
  course.finish = poseAt(course.line, length);

  // A sign before every turn, pointing the new way. It stands on the
  // pavement of the side the route turns to, clear of the road, so it is read
  // on the way in and never stands in a driver's (or the chase camera's) way.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vector3 in = (corners[i] - corners[i - 1]).normalized();
    const Vector3 outDir = (corners[i + 1] - corners[i]).normalized();
    if (Vector3::dot(in, outDir) > 0.999f) continue;
    const float side = Vector3::dot(rightOf(in), outDir) > 0.0f ? 1.0f : -1.0f;
    const Vector3 at = corners[i] - in * (town.cornerRadius + 18.0f) +
                       rightOf(in) * (side * (town.roadWidth * 0.5f + kSignSetBack));
    course.arrows.push_back({at, yawOf(outDir), yawOf(in)});
  }

  const auto inside = [&](float d, const char* what) {
    if (d <= length) return true;
    log.warning(level.file + ": a " + what + " at " + std::to_string(static_cast<int>(d)) +
                " m lies past the end of the route (" + std::to_string(static_cast<int>(length)) + " m); left out");
    return false;
  };
  for (float d : level.coins)
    if (inside(d, "coin")) course.coins.push_back(course.line.pointAt(d));
  for (float d : level.checkpoints)
    if (inside(d, "checkpoint")) course.checkpoints.push_back(poseAt(course.line, d));
  for (const BrakeZoneData& z : level.brakeZones) {
    if (!inside(z.at, "brake zone")) continue;
    const float mid = std::fmin(z.at + z.length * 0.5f, length);
    course.brakeZones.push_back({poseAt(course.line, mid), z.length, z.targetSpeed});
  }
  return course;
}

}  // namespace content
