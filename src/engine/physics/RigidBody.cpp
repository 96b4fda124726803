/*
 * Holds a rigid body's settings, waiting velocities and queued forces, and connects them to the
 * scene's PhysicsWorld. Settings such as mass and constraints report through markChanged,
 * velocities and teleports go out through applyBodyState, and forces and torques only add up in
 * fields for the next step. Readings prefer the live body and fall back to the stored fields or
 * the Transform when there is no world or the body is not built yet. Setters that push state
 * therefore copy the live velocities into the fields first, so old values are not pushed back.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// A copy keeps the settings and velocities; it joins a world when it goes live.
RigidBody::RigidBody(const RigidBody& other)
    : Behaviour(other),
      mass_(other.mass_),
      centerOfMass_(other.centerOfMass()),
      automaticCenterOfMass_(other.automaticCenterOfMass_),
      inertiaTensor_(other.inertiaTensor_),
      automaticInertia_(other.automaticInertia_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      sleepThreshold_(other.sleepThreshold_),
      substepSpeedThreshold_(other.substepSpeedThreshold_),
      substepsBelow_(other.substepsBelow_),
      substepsAbove_(other.substepsAbove_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

RigidBody::~RigidBody() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::markChanged() {
  if (world_) world_->bodyChanged(*this);
}

void RigidBody::setMass(float kilograms) {
  // A body needs some mass to move; zero or less would make Bullet treat it as static.
  const float m = std::max(kilograms, 1e-4f);
  // Compared after the clamp, so a second setMass(0) finds 1e-4 already stored and causes no
  // rebuild.
  if (m == mass_) return;
  mass_ = m;
  markChanged();
}

Vector3 RigidBody::centerOfMass() const {
  Vector3 local;
  if (world_ && world_->readBodyCenterOfMass(*this, local)) return local;
  return centerOfMass_;
}

void RigidBody::setCenterOfMass(const Vector3& local) {
  // Vehicles set it from a marker every step: only a real change rebuilds the body.
  if (!automaticCenterOfMass_ && local == centerOfMass_) return;
  centerOfMass_ = local;
  automaticCenterOfMass_ = false;
  markChanged();
}

void RigidBody::resetCenterOfMass() {
  if (automaticCenterOfMass_) return;
  automaticCenterOfMass_ = true;
  markChanged();
}

Vector3 RigidBody::worldCenterOfMass() const {
  // One read of the pose gives both halves (the controllers ask several times a step).
  Vector3 p;
  Quaternion q;
  if (!world_ || !world_->readBodyPose(*this, p, q)) {
    p = transform().position();
    q = transform().rotation();
  }
  // The local centre is scaled, turned, then moved: at position (0, 1, 0), unrotated, with scale 2
  // and centre (0, 0.5, 0), the result is (0, 2, 0).
  return p + q * Vector3::scale(centerOfMass(), transform().lossyScale());
}

Vector3 RigidBody::inertiaTensor() const {
  Vector3 moments;
  if (world_ && world_->readBodyInertia(*this, moments)) return moments;
  return inertiaTensor_;
}

void RigidBody::setInertiaTensor(const Vector3& moments) {
  // Each moment stays above zero, since Bullet takes a zero moment as one that cannot be turned
  // about that axis.
  const Vector3 m = Vector3::max(moments, Vector3{1e-6f, 1e-6f, 1e-6f});
  if (!automaticInertia_ && m == inertiaTensor_) return;
  inertiaTensor_ = m;
  automaticInertia_ = false;
  markChanged();
}

void RigidBody::resetInertiaTensor() {
  if (automaticInertia_) return;
  automaticInertia_ = true;
  markChanged();
}

Vector3 RigidBody::velocity() const {
  Vector3 v, w;
  if (world_ && world_->readBodyVelocity(*this, v, w)) return v;
  return velocity_;
}

void RigidBody::setVelocity(const Vector3& v) {
  velocity_ = v;
  // applyBodyState pushes both velocities, so the live spin is fetched first; otherwise setting
  // the linear part would restore an old spin.
  angularVelocity_ = angularVelocity();
  if (world_) world_->applyBodyState(*this);
}

Vector3 RigidBody::angularVelocity() const {
  Vector3 v, w;
  if (world_ && world_->readBodyVelocity(*this, v, w)) return w;
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vector3& w) {
  velocity_ = velocity();
  // Only the length is limited, not the axis: with the default limit of 7, a spin of (0, 10, 0) is
  // stored as (0, 7, 0).
  angularVelocity_ = Vector3::clampMagnitude(w, maxAngularVelocity_);
  if (world_) world_->applyBodyState(*this);
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

Vector3 RigidBody::getPointVelocity(const Vector3& worldPoint) const {
  // Spin adds ω × r: turning at (0, 2, 0) rad/s, a point 1 m along +x from the centre of mass
  // gains (0, 0, -2) m/s.
  return velocity() + Vector3::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 RigidBody::getRelativePointVelocity(const Vector3& localPoint) const {
  return getPointVelocity(transform().transformPoint(localPoint));
}

void RigidBody::setDrag(float drag) { drag_ = std::max(0.0f, drag); }
void RigidBody::setAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  markChanged();
}

void RigidBody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // Both velocities are read before the flag changes and the world is told, so the fields hold the
  // motion from just before the switch.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  isKinematic_ = kinematic;
  markChanged();
}

void RigidBody::setConstraints(std::uint32_t flags) {
  // Bits outside FreezeAll are dropped before comparing, so a call that differs only in those
  // changes nothing.
  if ((flags & FreezeAll) == constraints_) return;
  constraints_ = flags & FreezeAll;
  markChanged();
}

void RigidBody::setFreezeRotation(bool freeze) {
  // Unfreezing clears all three rotation bits, including one that was set on its own through
  // setConstraints; position bits stay as they are.
  setConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~static_cast<std::uint32_t>(FreezeRotation)));
}

// Each mode has its own sum because mass and step length enter differently. Nothing moves here, so
// several calls between steps simply add up, and each one restarts the rest count.
void RigidBody::addForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: queuedForce_ += force; break;
    case ForceMode::Acceleration: queuedAcceleration_ += force; break;
    case ForceMode::Impulse: queuedImpulse_ += force; break;
    case ForceMode::VelocityChange: queuedVelocityChange_ += force; break;
  }
  wakeUp();
}

void RigidBody::addRelativeForce(const Vector3& localForce, ForceMode mode) {
  addForce(transform().transformDirection(localForce), mode);
}

void RigidBody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  addForce(force, mode);
  // A push off centre is the same push at the centre of mass plus the torque r × F: 10 N along +y,
  // 2 m out along +x, gives 20 N·m about +z.
  addTorque(Vector3::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void RigidBody::addForcesAtPositions(std::span<const PointForce> forces, ForceMode mode) {
  if (forces.empty()) return;
  // One reading serves the whole list because the loop only queues forces and cannot move the
  // body.
  const Vector3 centre = worldCenterOfMass();
  for (const PointForce& f : forces) {
    addForce(f.force, mode);
    addTorque(Vector3::cross(f.worldPoint - centre, f.force), mode);
  }
}

void RigidBody::addTorque(const Vector3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: queuedTorque_ += torque; break;
    case ForceMode::Acceleration: queuedAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: queuedAngularImpulse_ += torque; break;
    case ForceMode::VelocityChange: queuedAngularVelocityChange_ += torque; break;
  }
  wakeUp();
}

void RigidBody::addRelativeTorque(const Vector3& localTorque, ForceMode mode) {
  addTorque(transform().transformDirection(localTorque), mode);
}

Vector3 RigidBody::position() const {
  Vector3 p;
  Quaternion q;
  if (world_ && world_->readBodyPose(*this, p, q)) return p;
  return transform().position();
}

Quaternion RigidBody::rotation() const {
  Vector3 p;
  Quaternion q;
  if (world_ && world_->readBodyPose(*this, p, q)) return q;
  return transform().rotation();
}

// A teleport keeps the body moving as it moves now: the waiting velocities are
// refreshed first, or the push of the new pose to the world would bring back
// whatever velocity was last set by hand.
void RigidBody::setPosition(const Vector3& p) {
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  transform().setPosition(p);
  // A target left by an earlier movePosition is dropped so it does not outlive the teleport; a
  // waiting rotation target is kept.
  hasMoveTarget_ = false;
  if (world_) world_->applyBodyState(*this);
}

void RigidBody::setRotation(const Quaternion& q) {
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  transform().setRotation(q);
  hasMoveRotationTarget_ = false;
  if (world_) world_->applyBodyState(*this);
}

void RigidBody::movePosition(const Vector3& p) {
  if (!isKinematic_) {
    setPosition(p);
    return;
  }
  hasMoveTarget_ = true;
  movePositionTarget_ = p;
}

void RigidBody::moveRotation(const Quaternion& q) {
  if (!isKinematic_) {
    setRotation(q);
    return;
  }
  hasMoveRotationTarget_ = true;
  // Normalized on entry, so the stored target has unit length even if the caller's quaternion has
  // drifted.
  moveRotationTarget_ = q.normalized();
}

void RigidBody::setVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
  substepSpeedThreshold_ = std::max(0.0f, speedThreshold);
  // At least one sub-step is kept, as the count divides the physics step; 0 becomes 1 and 100
  // becomes 64.
  substepsBelow_ = std::clamp(stepsBelow, 1, 64);
  substepsAbove_ = std::clamp(stepsAbove, 1, 64);
}

void RigidBody::onEnabled() { PhysicsWorld::of(scene()).addBody(*this); }
void RigidBody::onDisabled() {
  if (world_) {
    // The live velocities must be saved before removal, while the world can still be asked for
    // them; the fields then carry the motion until the body is enabled again.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    world_->removeBody(*this);
  }
}
void RigidBody::onDestroyed() {
  if (world_) world_->removeBody(*this);
}

}  // namespace engine
