#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace packages {
class AiDriver;
class AiRoute;
class LeftJoystick;
}  // namespace packages

namespace modes {

// Plays a carrier level for a bot or a test, through the same controls a
// player has: pushes the on-foot stick toward the rickshaw's boarding spot,
// then, once aboard, lets a computer driver take the rickshaw to the
// pick-up, waits out the bar and the seating, and drives the checkpoint
// route to the drop-off.
class CarrierAutopilot : public engine::Behaviour {
 public:
  engine::Ref<packages::LeftJoystick> joystick;
  engine::Ref<engine::SceneObject> walker;         // the driver on foot
  engine::Ref<engine::SceneObject> boardingSpot;   // where the boarding zone stands
  engine::Ref<packages::AiDriver> driver;          // in the player's rickshaw, off until boarding
  engine::Ref<packages::AiRoute> toPickup;
  engine::Ref<packages::AiRoute> toDropOff;

  enum class Leg { OnFoot, ToPickup, Boarding, ToDropOff, Done };
  Leg leg() const { return leg_; }

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFrame() override;

  // The stick that walks a figure facing `bodyHeadingDegrees` toward a
  // ground direction: x right, y up, on the unit circle.
  static engine::Vector3 stickToward(const engine::Vector3& direction, float bodyHeadingDegrees);

  // A player reads the objective card for this long before pressing its OK.
  static constexpr float kObjectiveReadingSeconds = 1.5f;

 private:
  void readTheObjective();
  void walk();
  void drive(packages::AiRoute* route, Leg next);

  Leg leg_ = Leg::OnFoot;
  float objectiveReadFor_ = 0.0f;  // seconds the objective card has been open

};

}  // namespace modes
