#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsWorld;

// How a force or torque is applied.
enum class ForceMode {
  Force,           // N (N·m), spread over the physics step, divided by the mass
  Acceleration,    // m/s² (rad/s²) over the step, whatever the mass
  Impulse,         // N·s (N·m·s) at once, divided by the mass
  VelocityChange,  // m/s (rad/s) at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum RigidbodyConstraints : std::uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

// A body moved by the physics world (or, when kinematic, by game code). Its
// shape is made of the colliders on its object and children. The body's pose
// and its object's Transform stay in step: the world reads a Transform moved
// by game code before each step and writes the body's pose back after it.
// Velocities and positions are in world space; angular values in rad/s.
class RigidBody : public Behaviour {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  float mass() const { return mass_; }
  void setMass(float kilograms);

  // In the object's local space. Automatic (volume-weighted centre of the
  // colliders) until set; resetCenterOfMass() goes back to automatic.
  Vector3 centerOfMass() const;
  void setCenterOfMass(const Vector3& local);
  void resetCenterOfMass();
  bool automaticCenterOfMass() const { return automaticCenterOfMass_; }
  Vector3 worldCenterOfMass() const;

  // Principal moments (kg·m²) about the centre of mass, in the object's axes.
  // Automatic from the colliders until set.
  Vector3 inertiaTensor() const;
  void setInertiaTensor(const Vector3& moments);
  void resetInertiaTensor();

  Vector3 velocity() const;
  void setVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& w);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  // Velocity of the body at a world point (linear plus angular about the centre of mass).
  Vector3 getPointVelocity(const Vector3& worldPoint) const;
  Vector3 getRelativePointVelocity(const Vector3& localPoint) const;

  // Velocity lost per second: v /= (1 + drag·h) each step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  // A kinematic body is moved by game code (movePosition, moveRotation or its
  // Transform) and pushes dynamic bodies; forces don't move it.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);

  std::uint32_t constraints() const { return constraints_; }
  void setConstraints(std::uint32_t flags);
  bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
  void setFreezeRotation(bool freeze);

  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  // Several at once, as if added one after another, reading the centre of mass once.
  struct PointForce {
    Vector3 force;       // N (or as the mode says)
    Vector3 worldPoint;  // m
  };
  void addForcesAtPositions(std::span<const PointForce> forces, ForceMode mode = ForceMode::Force);
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

  // The body's pose (its object's origin, not the centre of mass).
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports the body and its Transform now; velocities are kept.
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  // For kinematic bodies: reach this pose by the end of the next step, with
  // the velocity that implies, so bodies it pushes are carried along. On a
  // dynamic body they teleport.
  void movePosition(const Vector3& p);
  void moveRotation(const Quaternion& q);

  // At rest: slower than the sleep threshold (kinetic energy per kg) for a
  // while. Bodies never stop simulating; this is a reading only.
  bool isSleeping() const { return restSteps_ >= kRestStepsToSleep; }
  void wakeUp() { restSteps_ = 0; }
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float energyPerKilogram) { sleepThreshold_ = energyPerKilogram; }

  // Hooks into the scene's physics world.
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  PhysicsWorld* world() const { return world_; }
  std::uint64_t serial() const { return serial_; }

  // Wheel sub-stepping of a vehicle body (see WheelCollider::configureVehicleSubsteps).
  void setVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
  float substepSpeedThreshold() const { return substepSpeedThreshold_; }
  int substepsBelow() const { return substepsBelow_; }
  int substepsAbove() const { return substepsAbove_; }

  static constexpr int kRestStepsToSleep = 25;

 private:
  friend class PhysicsWorld;
  void markChanged();

  float mass_ = 1.0f;
  Vector3 centerOfMass_;
  bool automaticCenterOfMass_ = true;
  Vector3 inertiaTensor_{1.0f, 1.0f, 1.0f};
  bool automaticInertia_ = true;
  float maxAngularVelocity_ = 7.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  std::uint32_t constraints_ = FreezeNone;
  float sleepThreshold_ = 0.005f;
  float substepSpeedThreshold_ = 5.0f;
  int substepsBelow_ = 5;
  int substepsAbove_ = 3;
  int restSteps_ = 0;

  // Before the body exists in a world (or between steps): values waiting to be applied.
  Vector3 velocity_;
  Vector3 angularVelocity_;

  // Queued for the next step.
  Vector3 queuedForce_;                // N, over the step
  Vector3 queuedAcceleration_;         // m/s², over the step
  Vector3 queuedImpulse_;              // N·s, at once
  Vector3 queuedVelocityChange_;       // m/s, at once
  Vector3 queuedTorque_;               // N·m
  Vector3 queuedAngularAcceleration_;  // rad/s²
  Vector3 queuedAngularImpulse_;       // N·m·s
  Vector3 queuedAngularVelocityChange_;  // rad/s
  bool hasMoveTarget_ = false;
  Vector3 movePositionTarget_;
  bool hasMoveRotationTarget_ = false;
  Quaternion moveRotationTarget_;

  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
