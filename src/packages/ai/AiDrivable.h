#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/ai/DriverBrain.h"

namespace packages {

// What a computer driver needs of the vehicle it sits in: a component on the
// vehicle's object that reads the vehicle's state and takes its inputs. The
// vehicle's own code supplies it, so the driver knows no vehicle model.
class AiDrivable {
 public:
  virtual ~AiDrivable() = default;
  virtual DriverSense aiSense() const = 0;
  // Takes over the vehicle's inputs (true) or hands them back to the player's controls.
  virtual void setAiControl(bool on) = 0;
  virtual void applyAiCommand(const DrivingCommand& command) = 0;
  // Puts the vehicle back on its wheels at a pose, at rest.
  virtual void placeAt(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
  // Steering lock at full input, degrees, for aiming.
  virtual float aiSteerAngle() const = 0;
  // Fastest the vehicle goes, in its speed unit.
  virtual float aiTopSpeed() const = 0;
  // The vehicle is held where it is by the game (a racer parked past the
  // finish): there is nothing to drive, and standing still is not being stuck.
  virtual bool aiFrozen() const { return false; }
};

}  // namespace packages
