#pragma once

namespace engine {
class AnimationCurve;
}

namespace packages {

// Drive layouts, in the order vehicle tuning stores them.
enum class DriveLayout { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };

// What a vehicle controller has decided this physics step, for its wheel
// components to turn into motor torque, brake torque and steer angle.
struct VehicleDriveState {
  DriveLayout layout = DriveLayout::RWD;
  float engineTorque = 0.0f;
  float biasedWheelTorque = 100.0f;  // percent of the torque that goes to the rear
  bool applyEngineTorqueToExtraRearWheels = true;

  float clutchInput = 1.0f;  // 0 engaged .. 1 open
  float boostInput = 1.0f;
  float gasInput = 0.0f;
  float direction = 1.0f;  // +1 forward, -1 reverse
  const engine::AnimationCurve* gearTorqueCurve = nullptr;  // the current gear's, by wheel speed
  float speed = 0.0f;      // km/h
  float maxspeed = 0.0f;   // km/h; above it no torque
  bool engineRunning = false;

  float steerAngle = 0.0f;  // degrees, the speed-sensitive limit
  float steerInput = 0.0f;  // effective, may exceed -1..1 (clamped to the limit)

  float handbrakeInput = 0.0f;
  float brakeInput = 0.0f;  // effective
  float brakeTorque = 0.0f;

  bool ABS = false;
  float ABSThreshold = 0.35f;
  bool TCS = false;
  float TCSStrength = 1.0f;
  bool ESP = false;
  float ESPStrength = 0.25f;
  bool underSteering = false;
  bool overSteering = false;
  float frontSlip = 0.0f;
  float rearSlip = 0.0f;

  float verticalScale = 1.0f;  // the vehicle's scale along its up axis
};

// Implemented by the vehicle controller on a wheel's parent: the wheel reads
// the decided state and reports back which of its braking aids stepped in.
class VehicleDriveSource {
 public:
  virtual ~VehicleDriveSource() = default;
  virtual const VehicleDriveState& vehicleDriveState() const = 0;
  virtual void reportWheelAids(bool absActive, bool tcsActive) = 0;
};

}  // namespace packages
