/*
 * Applies the vehicle's drive decisions to one wheel collider and answers queries about that
 * wheel. On each physics step onPhysicsStep passes the state of the VehicleDriveSource it finds to
 * applyDrive, which sets motor torque, steering, brakes and sideways grip, and then reports the
 * ABS and TCS flags back. refreshLookups caches the collider and the source until the scene
 * structure changes. Without a collider the queries return a fixed fallback and applyDrive does
 * nothing.
 */
#include "packages/vehicle/VehicleWheel.h"

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/VehicleDriveSource.h"

namespace packages {

// Any change to which components sit where bumps the structure version first,
// and nothing is freed before that: while it holds, the answers do too.
void VehicleWheel::refreshLookups() const {
  const std::uint64_t version = structureVersion();
  if (version == lookups_.version) return;
  lookups_.version = version;
  // Cleared before the attached check, so a detached wheel does not keep pointers from its former
  // place.
  lookups_.collider = nullptr;
  lookups_.source = nullptr;
  if (!attached()) return;
  lookups_.collider = sceneObject().getComponent<engine::WheelCollider>();
  // The search starts at the parent and stops at the nearest source; one on the wheel's own object
  // is not considered.
  for (const engine::Transform* t = transform().parent(); t; t = t->parent())
    if (auto* source = t->sceneObject().getComponent<VehicleDriveSource>()) {
      lookups_.source = source;
      break;
    }
}

float VehicleWheel::rpm() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->rpm() : 0.0f;
}

float VehicleWheel::wheelSpeed() const {
  const engine::WheelCollider* c = wheelCollider();
  if (!c) return 0.0f;
  // Keeps the sign of rpm. At 580 rpm, radius 0.35 and scale 1 the result is 70.
  return c->rpm() * c->radius / 2.9f * transform().root().lossyScale().y;
}

bool VehicleWheel::isGrounded() const {
  const engine::WheelCollider* c = wheelCollider();
  return c && c->isGrounded();
}

bool VehicleWheel::groundHit(engine::WheelHit& hit) const {
  const engine::WheelCollider* c = wheelCollider();
  return c && c->getGroundHit(hit);
}

float VehicleWheel::radius() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->radius : 0.0f;
}

float VehicleWheel::suspensionDistance() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->suspensionDistance : 0.0f;
}

float VehicleWheel::steerAngle() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->steerAngle : 0.0f;
}

float VehicleWheel::motorTorque() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->motorTorque : 0.0f;
}

float VehicleWheel::brakeTorque() const {
  const engine::WheelCollider* c = wheelCollider();
  return c ? c->brakeTorque : 0.0f;
}

float VehicleWheel::suspensionTravel() const {
  const engine::WheelCollider* c = wheelCollider();
  engine::WheelHit hit;
  // No contact reads as fully extended, and the distance test also guards the division below.
  if (!c || !c->getGroundHit(hit) || c->suspensionDistance <= 0.0f) return 1.0f;
  const float y = transform().inverseTransformPoint(hit.point).y;
  // Contact 0.45 below the origin with radius 0.35 and suspension distance 0.2 gives 0.5, half
  // extended.
  return (-y - c->radius) / c->suspensionDistance;
}

void VehicleWheel::onCreated() {
  if (engine::WheelCollider* c = wheelCollider()) baseSidewaysStiffness_ = c->sidewaysFriction.stiffness;
}

void VehicleWheel::onPhysicsStep() {
  VehicleDriveSource* source = findSource();
  if (!source) return;
  applyDrive(source->vehicleDriveState());
  // Must follow applyDrive, which sets both flags afresh for this step.
  source->reportWheelAids(ABSAct, TCSAct);
}

void VehicleWheel::applyDrive(const VehicleDriveState& s) {
  engine::WheelCollider* c = wheelCollider();
  if (!c) return;
  // A negative baseline means none has been taken yet, as when no collider was there at creation.
  // It has to be read before the last line of this method scales the stiffness.
  if (baseSidewaysStiffness_ < 0.0f) baseSidewaysStiffness_ = c->sidewaysFriction.stiffness;
  engine::WheelHit hit;
  const bool grounded = c->getGroundHit(hit);
  const bool front = isFront();
  const bool extra = wheelPosition == WheelPosition::ExtraRear;

  // Motor torque by drive layout.
  float share = 0.0f;
  switch (s.layout) {
    case DriveLayout::FWD: share = front ? 1.0f : 0.0f; break;
    case DriveLayout::RWD: share = front ? 0.0f : 1.0f; break;
    case DriveLayout::AWD: share = 1.0f; break;
    case DriveLayout::BIASED:
      // A bias of 70 gives each front wheel 0.3 and each rear wheel 0.7 of the engine torque; the
      // default 100 leaves the front undriven.
      share = front ? (100.0f - s.biasedWheelTorque) / 100.0f : s.biasedWheelTorque / 100.0f;
      break;
  }
  if (extra && !s.applyEngineTorqueToExtraRearWheels) share = 0.0f;
  float torque = 0.0f;
  if (share != 0.0f && s.engineRunning && s.speed <= s.maxspeed) {
    // Multiplying by direction makes the speed positive when the wheel rolls backwards in reverse,
    // so the curve is looked up the same way in both directions. Without a curve there is no
    // torque.
    const float curve = s.gearTorqueCurve ? s.gearTorqueCurve->evaluate(wheelSpeed() * s.direction) : 0.0f;
    torque = s.engineTorque * share * (1.0f - s.clutchInput) * s.boostInput * s.gasInput * curve * s.direction;
  }
  TCSAct = false;
  // The slip comes from the ground contact, hence the grounded test. Past the friction peak, a
  // slip of 0.6 at strength 1 leaves 0.4 of the torque, and at strength 2 none.
  if (s.TCS && grounded && std::fabs(c->rpm()) >= 100.0f) {
    const float slip = std::fabs(hit.forwardSlip);
    if (slip > c->forwardFriction.extremumSlip) {
      TCSAct = true;
      // Cut towards zero, never past it into the other direction.
      torque *= engine::clamp01(1.0f - slip * s.TCSStrength);
    }
  }
  c->motorTorque = torque;

  // Steering: only the front wheels turn.
  if (front) c->steerAngle = engine::clamp(s.steerAngle * s.steerInput, -s.steerAngle, s.steerAngle);

  // Brakes.
  float brake = c->brakeTorque;
  if (s.handbrakeInput > 0.5f) {
    if (!front) brake = s.brakeTorque * s.handbrakeInput;
  } else {
    const float pedal = s.brakeTorque * engine::clamp01(s.brakeInput);
    // Rear wheels get half the pedal: with brakeTorque 2000 and the pedal fully down, 2000 in
    // front and 1000 behind.
    brake = front ? pedal : pedal * 0.5f;
  }
  ABSAct = false;
  // Slip is weighted by the pedal: slip 0.5 at brake input 0.8 gives 0.4, which passes the default
  // threshold of 0.35 and releases the wheel for this step.
  if (s.ABS && s.handbrakeInput <= 0.1f && grounded && brake > 0.0f &&
      std::fabs(hit.forwardSlip) * s.brakeInput >= s.ABSThreshold) {
    brake = 0.0f;
    ABSAct = true;
  }
  if (s.ESP && s.handbrakeInput < 0.5f) {
    // Brake the inside of the slide: the left wheel answers slip to one side,
    // the right wheel to the other.
    auto sidePart = [this](float slip) { return isLeft() ? std::fmax(0.0f, -slip) : std::fmax(0.0f, slip); };
    // The larger torque wins, so this never weakens the pedal. With brakeTorque 2000, strength
    // 0.25 and rearSlip 0.4, the right front wheel gets at least 200 and the left gains nothing.
    if (s.underSteering && front) brake = std::fmax(brake, s.brakeTorque * s.ESPStrength * sidePart(s.rearSlip));
    if (s.overSteering && !front) brake = std::fmax(brake, s.brakeTorque * s.ESPStrength * sidePart(s.frontSlip));
  }
  c->brakeTorque = std::fmax(0.0f, brake);

  // Scaled from the saved baseline, not the current value, which would otherwise shrink further on
  // every step.
  c->sidewaysFriction.stiffness = baseSidewaysStiffness_ * engine::clamp01(tractionHelpedSidewaysStiffness);
}

void VehicleWheel::onFrame() {
  // The model only shows where the wheel is; nothing reads it back.
  if (!framesDrawn()) return;
  engine::SceneObject* model = wheelModel.get();
  const engine::WheelCollider* c = wheelCollider();
  // A wheel without a model still drives, since applyDrive does not use wheelModel.
  if (!model || !c) return;
  engine::Vector3 position;
  engine::Quaternion rotation;
  c->getWorldPose(position, rotation);
  model->transform().setPositionAndRotation(position, rotation);
}

}  // namespace packages
