/*
 * Connects a wheel to its scene's physics world and to the body that carries it, and turns the
 * simulated state into readings. Spin, compression and contact are written by the world's
 * sub-steps; the methods here convert or copy them. Enabling registers the wheel, while disabling,
 * destroying or deleting it takes it out of the world.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A copy keeps inputs and settings; the spin and suspension start afresh.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Behaviour(other),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle),
      radius(other.radius),
      mass(other.mass),
      wheelDampingRate(other.wheelDampingRate),
      suspensionDistance(other.suspensionDistance),
      forceAppPointDistance(other.forceAppPointDistance),
      center(other.center),
      suspensionSpring(other.suspensionSpring),
      forwardFriction(other.forwardFriction),
      sidewaysFriction(other.sidewaysFriction) {}

WheelCollider::~WheelCollider() {
  if (world_) world_->removeWheel(*this);
}

void WheelCollider::configureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
  if (RigidBody* body = attachedRigidbody()) body->setVehicleSubsteps(speedThreshold, stepsBelow, stepsAbove);
}

// From rad/s to turns per minute: 10 rad/s is about 95.5 rpm.
float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * kPi); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  // The sub-step keeps the collider in a separate handle, so its pointer is filled in only when
  // asked for.
  hit.collider = hitCollider_.get();
  return true;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
  const RigidBody* body = attachedRigidbody();
  const Quaternion chassis = body ? body->rotation() : transform().rotation();
  const Vector3 top = transform().transformPoint(center);
  // Compression may pass the full travel at the bump stop, so the drop is clamped: 0.3 m travel
  // with 0.1 m compression hangs 0.2 m below the top, and 0.35 m compression gives 0.
  const float travel = clamp(suspensionDistance - compression_, 0.0f, std::max(0.0f, suspensionDistance));
  position = top + (chassis * Vector3::down()) * travel;
  rotation = chassis * Quaternion::angleAxis(steerAngle, Vector3::up()) *
             Quaternion::angleAxis(spinAngle_, Vector3::right());
}

RigidBody* WheelCollider::attachedRigidbody() const {
  if (!attached()) return nullptr;
  // The wheel's model asks every frame; the answer changes only with the hierarchy.
  const std::uint64_t version = structureVersion();
  if (version == bodyLookupVersion_) {
    if (RigidBody* body = lookedUpBody_.get()) return body;
    // A remembered "no body" is a valid answer; a body that was found but whose handle is now
    // empty leads to a new search.
    if (!lookupFoundBody_) return nullptr;
  }
  bodyLookupVersion_ = version;
  lookedUpBody_.reset();
  lookupFoundBody_ = false;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (RigidBody* body : t->sceneObject().getComponents<RigidBody>())
      if (body->enabled() && !body->destroyPending()) {
        lookedUpBody_ = Ref<RigidBody>(body);
        lookupFoundBody_ = true;
        return body;
      }
  return nullptr;
}

void WheelCollider::onEnabled() { PhysicsWorld::of(scene()).addWheel(*this); }
void WheelCollider::onDisabled() {
  if (world_) world_->removeWheel(*this);
  // Clears the stale contact, and the first sub-step after enabling again starts with a
  // compression rate of zero.
  grounded_ = false;
}
void WheelCollider::onDestroyed() {
  if (world_) world_->removeWheel(*this);
}

}  // namespace engine
