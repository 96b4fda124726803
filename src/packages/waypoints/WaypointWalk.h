#pragma once

#include <cstddef>
#include <span>

#include "engine/math/Vector3.h"

namespace packages {

// Where a walking figure stands and which way it faces.
struct WalkerPose {
  engine::Vector3 position;     // metres, world
  float headingDegrees = 0.0f;  // yaw about world up, from +Z turning toward +X
};

struct WalkSettings {
  float speed = 1.5f;        // metres per second along the path
  float turnSpeed = 720.0f;  // degrees per second the figure turns to face the way
};

// The stepping rule of a figure walking a waypoint path, apart from any scene.
// The figure first walks from wherever it stands to the first point, then from
// point to point, covering exactly speed × seconds per step (the distance left
// over at a corner carries on round it), and stops on the last point: a long
// step never carries it past. It faces the way it walks, on the ground plane.
class WaypointWalk {
 public:
  WaypointWalk() = default;
  explicit WaypointWalk(WalkSettings settings) : settings_(settings) {}

  WalkSettings& settings() { return settings_; }
  const WalkSettings& settings() const { return settings_; }

  // Walks the path again from its first point.
  void restart();

  // One step of the given length (seconds of game time). The points may move
  // between steps (a path carried by a vehicle); the walk keeps its place in
  // the list. An empty path counts as walked at once: there is nowhere to go.
  WalkerPose step(std::span<const engine::Vector3> points, WalkerPose pose, float seconds);

  bool arrived() const { return arrived_; }
  // Index of the point being walked to; the point count once arrived.
  std::size_t nextPoint() const { return nextPoint_; }
  // Metres still to walk from a position to the end of the path.
  float remainingDistance(std::span<const engine::Vector3> points, const engine::Vector3& position) const;

 private:
  WalkSettings settings_;
  std::size_t nextPoint_ = 0;
  bool arrived_ = false;
};

}  // namespace packages
