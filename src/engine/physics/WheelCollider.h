#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// A wheel of a vehicle: one suspension ray along the body's down axis, a
// spring and damper, slip-based tyre friction and a spinning wheel driven by
// motor and brake torque. It belongs to the nearest RigidBody on its object
// or a parent. Inputs and settings are plain fields, read at every sub-step.
//
// Geometry: `center` (in the wheel object's space) is the wheel centre at
// full compression; at full extension it hangs suspensionDistance lower along
// the body's down axis.
class WheelCollider : public Behaviour {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  // Inputs.
  float motorTorque = 0.0f;  // N·m, signed: positive drives forward
  float brakeTorque = 0.0f;  // N·m, ≥ 0
  float steerAngle = 0.0f;   // degrees, positive turns right

  // Settings.
  float radius = 0.5f;
  float mass = 20.0f;
  float wheelDampingRate = 0.25f;
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0.0f;
  Vector3 center;
  SuspensionSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  // Sub-steps of the vehicle this wheel belongs to: below speedThreshold
  // (m/s) each physics step is split into stepsBelow, above it stepsAbove.
  // Stored on the vehicle's body, shared by all its wheels.
  void configureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

  // Outputs, from the last sub-step.
  float rpm() const;
  bool isGrounded() const { return grounded_; }
  // False (and hit left alone) when the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Wheel centre with suspension travel, and rotation with steer and spin, for the wheel model.
  void getWorldPose(Vector3& position, Quaternion& rotation) const;
  // The share of the body's mass this wheel carries at rest.
  float sprungMass() const { return sprungMass_; }

  // Extra readings.
  float angularVelocity() const { return omega_; }    // rad/s, positive rolling forward
  float compression() const { return compression_; }  // m, 0 = fully extended
  float suspensionForce() const { return hit_.force; }
  RigidBody* attachedRigidbody() const;

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  friend class VehicleSubstep;

  // Simulation state.
  float omega_ = 0.0f;
  float spinAngle_ = 0.0f;  // degrees
  float compression_ = 0.0f;
  float compressionRate_ = 0.0f;
  float sprungMass_ = 0.0f;
  bool grounded_ = false;
  bool wasGrounded_ = false;
  WheelHit hit_;
  Ref<Collider> hitCollider_;

  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;
  // The last body lookup, good while Component::structureVersion() stays at bodyLookupVersion_.
  mutable Ref<RigidBody> lookedUpBody_;
  mutable bool lookupFoundBody_ = false;
  mutable std::uint64_t bodyLookupVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
