#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/WheelHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class WheelCollider;
class SceneObject;
}  // namespace engine

namespace packages {

class VehicleDriveSource;
struct VehicleDriveState;

// Which corner of the vehicle a wheel is; the controller assigns it.
enum class WheelPosition { FrontLeft, FrontRight, RearLeft, RearRight, ExtraRear };

// The vehicle package's wheel component, beside an engine WheelCollider on
// the same object. Each physics step it turns its vehicle controller's state
// into motor torque, brake torque and steer angle on the collider; every frame
// it poses the wheel model from the suspension and spin.
class VehicleWheel : public engine::Behaviour {
 public:
  // The visual wheel this component moves; none is fine.
  engine::Ref<engine::SceneObject> wheelModel;
  WheelPosition wheelPosition = WheelPosition::RearLeft;
  // Sideways grip the traction helper leaves the wheel, 1 = full grip.
  float tractionHelpedSidewaysStiffness = 1.0f;
  // Set while ABS released this wheel's brake or TCS cut its torque in the last step.
  bool ABSAct = false;
  bool TCSAct = false;

  // Asked for many times a step: the kept answer is read here, without a call.
  engine::WheelCollider* wheelCollider() const {
    if (lookups_.version != structureVersion()) refreshLookups();
    return lookups_.collider;
  }

  // Readings for the controllers (zero with no collider).
  float rpm() const;
  // rpm × radius / 2.9 × the vehicle's scale along up: the km/h-like speed
  // the drivetrain compares with its gear speeds.
  float wheelSpeed() const;
  bool isGrounded() const;
  bool groundHit(engine::WheelHit& hit) const;
  float radius() const;
  float suspensionDistance() const;
  float steerAngle() const;
  float motorTorque() const;
  float brakeTorque() const;
  // Suspension travel for the anti-roll bars: (−y − radius) / travel, y being
  // the contact's height in the wheel object's space; 1 (fully extended) in the air.
  float suspensionTravel() const;

  bool isFront() const { return wheelPosition == WheelPosition::FrontLeft || wheelPosition == WheelPosition::FrontRight; }
  bool isLeft() const { return wheelPosition == WheelPosition::FrontLeft || wheelPosition == WheelPosition::RearLeft; }

  // The duties of one physics step from a given state; called by the step
  // hook with the controller's state, and by tests directly.
  void applyDrive(const VehicleDriveState& state);

  void onCreated() override;
  void onPhysicsStep() override;
  void onFrame() override;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

 private:
  VehicleDriveSource* findSource() const {
    if (lookups_.version != structureVersion()) refreshLookups();
    return lookups_.source;
  }
  void refreshLookups() const;
  float baseSidewaysStiffness_ = -1.0f;  // captured on first use

  // The collider beside this wheel and the drive source above it, asked for
  // many times a step; good while Component::structureVersion() stays at
  // version. A copy looks again on its own object.
  struct Lookups {
    Lookups() = default;
    Lookups(const Lookups&) {}
    Lookups& operator=(const Lookups&) { return *this; }
    std::uint64_t version = ~std::uint64_t{0};
    engine::WheelCollider* collider = nullptr;
    VehicleDriveSource* source = nullptr;
  };
  mutable Lookups lookups_;
};

}  // namespace packages
