/*
 * Moves an object along a loop of waypoints, which are the children of the WayPoints object.
 * waypointPoses() keeps their poses, WaypointLoop::step() works out the next pose from them, and
 * StopFollowPlayer() stores the result and applies it. onFirstFrame() has to put the object on its
 * start point and set ready_ first, or no step is taken. Steps come from the physics step when
 * movesABody_ says so, and from the frame otherwise.
 */
#include "modes/FlyingAi.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Transform.h"
#include "packages/motion/BodyStep.h"

namespace modes {

void FlyingAi::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("WayPoints", WayPoints); }

const std::vector<LoopPose>& FlyingAi::waypointPoses() {
  engine::SceneObject* chain = WayPoints.get();
  if (!chain) {
    poses_.clear();
    posesChain_ = nullptr;
    return poses_;
  }
  const auto& points = chain->transform().children();
  std::uint64_t newest = 0;
  for (const engine::Transform* point : points) newest = std::max(newest, point->worldPoseStamp());
  // The kept poses are reused only if the chain is the same object, has as many points as before
  // and no point carries a stamp newer than the kept one.
  if (chain == posesChain_ && points.size() == poses_.size() && newest <= posesStamp_) return poses_;
  // Takes the clock's present value, so a point that changes later gets a newer stamp and causes a
  // rebuild.
  posesStamp_ = engine::Transform::changeClock();
  posesChain_ = chain;
  poses_.clear();
  for (const engine::Transform* point : points) poses_.push_back({point->position(), point->rotation()});
  return poses_;
}

// A body is teleported, not swept: a jump across town must not shove
// whatever stands between the two places.
void FlyingAi::placeAt(const LoopPose& pose) {
  if (auto* body = sceneObject().getComponent<engine::RigidBody>()) {
    body->setPosition(pose.position);
    body->setRotation(pose.rotation);
  } else {
    transform().setPositionAndRotation(pose.position, pose.rotation);
  }
}

void FlyingAi::onFirstFrame() {
  const std::vector<LoopPose>& poses = waypointPoses();
  const std::string who = "FlyingAi on \"" + sceneObject().name() + "\": ";
  if (poses.empty()) {
    log().warning(who + "its waypoints have no points, so it stays put");
    return;
  }
  // With 4 waypoints the valid starts are 0 to 3; a 4 or a -1 is logged and becomes 0.
  if (posNo < 0 || posNo >= static_cast<int>(poses.size())) {
    log().warning(who + "start point " + std::to_string(posNo) + " is not one of its " +
                  std::to_string(poses.size()) + " waypoints; it starts on the first");
    posNo = 0;
  }
  placeAt(poses[static_cast<std::size_t>(posNo)]);
  pointer = posNo;
  ready_ = true;
}

void FlyingAi::onFrame() {
  // Only the frame path skips undrawn frames; an object moved in the physics step keeps moving
  // regardless.
  if (onlyForLooks && !framesDrawn()) return;
  if (!movesABody_(sceneObject())) StopFollowPlayer();
}

void FlyingAi::onPhysicsStep() {
  if (movesABody_(sceneObject())) StopFollowPlayer();
}

void FlyingAi::StopFollowPlayer() {
  const std::vector<LoopPose>& poses = waypointPoses();
  // The chain may have lost points since the start.
  if (!ready_ || poses.empty()) return;
  // Must come before the step, which is given this pointer: if it is 5 and only 3 points are left,
  // the loop resumes at the first.
  if (pointer >= static_cast<int>(poses.size())) pointer = 0;
  engine::Transform& t = transform();
  const LoopStep step = WaypointLoop::step(poses, {t.position(), t.rotation()}, pointer, time().deltaTime(),
                                           {.moveSpeed = MoveSpeed, .rotationSpeed = RotationSpeed});
  WPdistance = step.distance;
  pointer = step.pointer;
  TargetPoint = step.targetPoint;
  TargetRotation = step.targetRotation;
  // On a jump the object is first placed on the first waypoint, through its body if it has one,
  // and only then does the transform take the step's pose.
  if (step.jumped) placeAt(poses.front());
  t.setPositionAndRotation(step.pose.position, step.pose.rotation);
}

}  // namespace modes
