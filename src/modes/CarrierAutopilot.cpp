/*
 * Plays the level as a state machine that is stepped once a frame and moves only forward, from
 * OnFoot to Done. It learns how far the level has come from the carrier handler, mainly by whether
 * mobileControl is active, and acts through the joystick, the computer driver and the card's
 * button. The objective card is dealt with before the current leg in every frame, so it is
 * answered whatever the leg.
 */
#include "modes/CarrierAutopilot.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/ui/UIButton.h"
#include "modes/GameplayHandlerCarrier.h"
#include "modes/driverLoad.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/joystick/LeftJoystick.h"

namespace modes {

void CarrierAutopilot::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("joystick", joystick);
  check.require("walker", walker);
  check.require("boardingSpot", boardingSpot);
  check.require("driver", driver);
  check.require("toPickup", toPickup);
  check.require("toDropOff", toDropOff);
}

// Takes the heading of the direction, measured from +z toward +x, and subtracts the body's own.
// For direction (1, 0, 0), a body at 0 degrees gets the stick (1, 0), full right, while one
// already at 90 degrees gets (0, 1), straight ahead.
engine::Vector3 CarrierAutopilot::stickToward(const engine::Vector3& direction, float bodyHeadingDegrees) {
  const float wanted = std::atan2(direction.x, direction.z) * engine::kRad2Deg;
  const float turn = (wanted - bodyHeadingDegrees) * engine::kDeg2Rad;
  return {std::sin(turn), std::cos(turn), 0.0f};
}

// Presses the card's own OK button, so the click goes the way a player's does.
void CarrierAutopilot::readTheObjective() {
  const GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get();
  engine::SceneObject* card = handler ? handler->objectivePanel.get() : nullptr;
  if (!card || !card->activeInHierarchy()) {
    // Reading time counts only while the card stays open, so the next card gets its full time.
    objectiveReadFor_ = 0.0f;
    return;
  }
  objectiveReadFor_ += time().deltaTime();
  if (objectiveReadFor_ < kObjectiveReadingSeconds) return;
  engine::Transform* ok = card->transform().find("OK Button");
  auto* button = ok ? ok->sceneObject().getComponent<engine::UIButton>() : nullptr;
  if (!button || !button->click()) log().warning("CarrierAutopilot: the objective card has no OK button to press");
  // Restarts the count even after a failed press, so a card that stays open is tried again, and
  // warned about again, after another full reading time.
  objectiveReadFor_ = 0.0f;
}

void CarrierAutopilot::walk() {
  packages::LeftJoystick* stick = joystick.get();
  engine::SceneObject* figure = walker.get();
  if (!stick || !figure || !boardingSpot) return;
  engine::Vector3 to = boardingSpot->transform().position() - figure->transform().position();
  to.y = 0.0f;
  stick->inputVector = stickToward(to, figure->transform().eulerAngles().y);
}

void CarrierAutopilot::drive(packages::AiRoute* route, Leg next) {
  packages::AiDriver* pilot = driver.get();
  if (!pilot) return;
  // The route is set before the pilot is enabled, so it never starts on the previous one. With no
  // pilot the leg does not advance, and the next frame tries again.
  pilot->setRoute(route);
  pilot->setEnabled(true);
  leg_ = next;
}

void CarrierAutopilot::onFrame() {
  const GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get();
  if (!handler) return;
  readTheObjective();
  switch (leg_) {
    case Leg::OnFoot: {
      if (walker && walker->activeInHierarchy()) return walk();
      // Aboard: the controls come up after the fade, and so does the pilot.
      if (handler->mobileControl && handler->mobileControl->activeInHierarchy()) drive(toPickup.get(), Leg::ToPickup);
      return;
    }
    case Leg::ToPickup:
      // The bar is full and the passengers walk over: the pilot holds the
      // brakes at the end of its leg until they sit.
      if (handler->mobileControl && !handler->mobileControl->activeInHierarchy()) leg_ = Leg::Boarding;
      return;
    // A leg of its own because the controls are active both before and after the seating: they
    // must be seen to go off and then come back before the second route starts.
    case Leg::Boarding:
      if (handler->mobileControl && handler->mobileControl->activeInHierarchy()) drive(toDropOff.get(), Leg::ToDropOff);
      return;
    case Leg::ToDropOff:
      if (handler->mobileControl && !handler->mobileControl->activeInHierarchy()) leg_ = Leg::Done;
      return;
    case Leg::Done: return;
  }
}

}  // namespace modes
