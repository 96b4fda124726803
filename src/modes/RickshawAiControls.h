#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "packages/ai/AiDrivable.h"

namespace vehicle {
class Kestro_CarControllerV3;
}

namespace modes {

// Seats a computer driver in a rickshaw: reads the play controller's speed and
// heading for the driver and writes its pedals and steering as the
// controller's external controller. The controller leaves gear changes to an
// external controller, so the automatic gearbox is run from here.
class RickshawAiControls : public engine::Behaviour, public packages::AiDrivable {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  packages::DriverSense aiSense() const override;
  void setAiControl(bool on) override;
  void applyAiCommand(const packages::DrivingCommand& command) override;
  void placeAt(const engine::Vector3& position, const engine::Quaternion& rotation) override;
  float aiSteerAngle() const override;
  float aiTopSpeed() const override;
  // A racer's body turns kinematic once it has finished and stopped.
  bool aiFrozen() const override;

  void onPhysicsStep() override;

  bool inControl() const { return inControl_; }

 private:
  vehicle::Kestro_CarControllerV3* controller() const;
  bool inControl_ = false;
};

}  // namespace modes
