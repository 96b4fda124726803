#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "packages/motion/BodyStep.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "modes/WaypointLoop.h"

namespace modes {

// Drives its object round a chain of waypoints without physics: a traffic car
// on a side street, a bird over the roofs, a walker on the pavement. The
// children of `WayPoints`, in order, are the chain (WaypointLoop has the rule).
// An object with a RigidBody (a kinematic traffic car that others bump into)
// moves in the physics step; anything else only looks, and moves in the frame.
class FlyingAi : public engine::Behaviour {
 public:
  float WPdistance = 0.0f;  // metres to the current waypoint, refreshed every step
  engine::Ref<engine::SceneObject> PlayerObject;  // kept for the scenes that set it; nothing reads it
  engine::Ref<engine::SceneObject> WayPoints;
  float MoveSpeed = 0.0f;      // metres per second
  float RotationSpeed = 1.0f;  // share of the turn made per second
  engine::Vector3 TargetPoint;  // metres, from the object to the current waypoint
  int pointer = 0;
  engine::Quaternion TargetRotation = engine::Quaternion::identity();
  int posNo = 0;  // the waypoint it starts on
  // Nothing bumps into it or reads where it is (a bird, a walker): where no
  // frame is drawn it stays at its start.
  bool onlyForLooks = false;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    PlayerObject.remap(map);
    WayPoints.remap(map);
  }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // One step along the chain, of the current step's time.
  void StopFollowPlayer();

 private:
  packages::BodyMoverCheck movesABody_;  // asked every frame and step
  // The chain's world poses, worked out again only when a point or one of
  // its parents has moved since (walkers and birds step every frame).
  const std::vector<LoopPose>& waypointPoses();
  void placeAt(const LoopPose& pose);
  bool ready_ = false;
  std::vector<LoopPose> poses_;
  const engine::SceneObject* posesChain_ = nullptr;
  std::uint64_t posesStamp_ = 0;  // Transform::changeClock() when poses_ was filled
};

}  // namespace modes
