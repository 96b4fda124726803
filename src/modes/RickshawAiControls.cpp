/*
 * Carries a computer driver's commands to the car controller on the same object and reports the
 * car's state back to the driver. setAiControl(true) has to come first: until then commands are
 * dropped and the gearbox is not run. The controller is looked up afresh on each call, and each
 * method has an answer for a rickshaw without one.
 */
#include "modes/RickshawAiControls.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace modes {

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
}

vehicle::Kestro_CarControllerV3* RickshawAiControls::controller() const {
  return attached() ? sceneObject().getComponent<vehicle::Kestro_CarControllerV3>() : nullptr;
}

packages::DriverSense RickshawAiControls::aiSense() const {
  packages::DriverSense sense;
  sense.position = transform().position();
  sense.forward = transform().forward();
  // The controller's speed is converted to km/h: 10 m/s is reported as 36. Without a controller
  // the sense keeps its default speed.
  if (vehicle::Kestro_CarControllerV3* car = controller()) sense.speed = car->forwardVelocity() * kKmhPerMetreSecond;
  return sense;
}

void RickshawAiControls::setAiControl(bool on) {
  inControl_ = on;
  vehicle::Kestro_CarControllerV3* car = controller();
  if (!car) return;
  // Switching off clears only this flag on the controller; the last pedal and steering inputs stay
  // as they were written.
  car->externalController = on;
  if (on) {
    car->canControl = true;
    car->engineRunning = true;
    car->fuelInput = 1.0f;
  }
}

void RickshawAiControls::applyAiCommand(const packages::DrivingCommand& command) {
  vehicle::Kestro_CarControllerV3* car = controller();
  if (!car || !inControl_) return;
  car->steerInput = std::clamp(command.steer, -1.0f, 1.0f);
  car->handbrakeInput = command.handbrake ? 1.0f : 0.0f;
  if (command.reverse) {
    // The automatic box engages reverse on a held brake at a standstill, and
    // in reverse the brake pedal drives backwards.
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
  } else if (car->direction == -1) {
    // Still in reverse: let go of everything so the box goes back to first.
    car->gasInput = 0.0f;
    car->brakeInput = 0.0f;
  } else {
    car->gasInput = std::clamp(command.throttle, 0.0f, 1.0f);
    car->brakeInput = std::clamp(command.brake, 0.0f, 1.0f);
  }
}

void RickshawAiControls::onPhysicsStep() {
  if (!inControl_) return;
  if (vehicle::Kestro_CarControllerV3* car = controller()) car->gearbox(0.9f, 0.7f, true);
}

// A rickshaw with a body is moved through that body, and both velocities are zeroed so it does not
// carry its old motion on from the new spot.
void RickshawAiControls::placeAt(const engine::Vector3& position, const engine::Quaternion& rotation) {
  auto* body = sceneObject().getComponent<engine::RigidBody>();
  if (body) {
    body->setPosition(position);
    body->setRotation(rotation);
    body->setVelocity(engine::Vector3::zero());
    body->setAngularVelocity(engine::Vector3::zero());
  } else {
    transform().setPositionAndRotation(position, rotation);
  }
}

float RickshawAiControls::aiSteerAngle() const {
  vehicle::Kestro_CarControllerV3* car = controller();
  // Never reports less than 10 degrees: a steerAngle of 6 gives 10, one of 40 stays 40.
  return car ? std::max(car->steerAngle, 10.0f) : 35.0f;
}

float RickshawAiControls::aiTopSpeed() const {
  vehicle::Kestro_CarControllerV3* car = controller();
  return car ? car->maxspeed : 55.0f;
}

bool RickshawAiControls::aiFrozen() const {
  const auto* body = attached() ? sceneObject().getComponent<engine::RigidBody>() : nullptr;
  // Without a body the rickshaw counts as not frozen.
  return body && body->isKinematic();
}

}  // namespace modes
