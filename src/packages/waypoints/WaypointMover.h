#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "packages/waypoints/WaypointPath.h"
#include "packages/waypoints/WaypointWalk.h"

namespace packages {

// Walks its object along a WaypointPath once started: from where it stands to
// the first point, then point to point to the last, turning to face the way,
// in game time (a paused game holds the figure). It stays on the last point
// and tells once that it got there.
class WaypointMover : public engine::Behaviour {
 public:
  float speed = WalkSettings{}.speed;          // metres per second
  float turnSpeed = WalkSettings{}.turnSpeed;  // degrees per second

  // Raised once per walk, in the frame the figure reaches the last point.
  engine::Notification<> reachedEnd;

  WaypointMover() = default;
  // A copy walks the same path but has no listeners and no walk under way.
  WaypointMover(const WaypointMover& other)
      : engine::Behaviour(other), speed(other.speed), turnSpeed(other.turnSpeed), path_(other.path_) {}

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { path_.remap(map); }

  void setPath(WaypointPath* path) { path_ = path; }
  WaypointPath* path() const { return path_.get(); }

  // Walks the path from its first point; a walk under way starts over.
  void startMoving();
  // Halts where the figure stands; starting again walks the path anew.
  void stopMoving() { moving_ = false; }

  bool isMoving() const { return moving_; }
  bool hasArrived() const { return walk_.arrived(); }
  // Metres still to walk; 0 before a walk and after it.
  float remainingDistance() const;

  void onFrame() override;

 private:
  engine::Ref<WaypointPath> path_;
  WaypointWalk walk_;
  bool moving_ = false;
};

}  // namespace packages
