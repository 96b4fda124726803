/*
 * Follows a carrier level from outside and logs its progress, reading the handler, the game
 * controller and the store without changing them. Call watch after each frame: it compares the
 * scene with the last phase told and logs what has newly happened. Once it returns true, or the
 * caller gives up waiting, finish writes the closing summary. The phase counter lives as long as
 * the report, so a second level needs a new report.
 */
#include "app/CarrierReport.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"
#include "menu/TextTyper.h"
#include "modes/GameplayHandlerCarrier.h"
#include "modes/driverLoad.h"
#include "packages/waypoints/WaypointMover.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace app {

namespace {

// The order is the order of telling, since told_ is compared with these values. They start at 1
// because told_ is 0 before the greeting.
enum Phase { kGreeting = 1, kBoarded, kWalking, kSeated, kMoney, kRated };

// An empty reference counts as not shown, so callers need no null check of their own.
bool shown(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInHierarchy(); }

bool walking(const modes::GameplayHandlerCarrier& handler) {
  // The first passenger stands for the whole group. Having arrived counts as well, so a walk that
  // began and ended between two looks is still told.
  const engine::SceneObject* first = handler.passenger1.get();
  const auto* mover = first ? first->getComponent<packages::WaypointMover>() : nullptr;
  return mover && (mover->isMoving() || mover->hasArrived());
}

std::string passengers(int count) { return std::to_string(count) + (count == 1 ? " passenger" : " passengers"); }

}  // namespace

bool CarrierReport::watch() {
  const auto* handler = modes::GameplayHandlerCarrier::instance.get();
  const play::GameController* controller = play::GameController::instance.get();
  // Until both exist nothing is told and the phase stays put, so a later call picks up from there.
  if (!handler || !controller) return false;
  auto& log = engine_.log();
  if (told_ < kGreeting) {
    log.info("Carrier: " + menu::TextTyper1::greetingFor(engine_.store().getInt(progress::keys::kCharacterNo)));
    told_ = kGreeting;
  }
  // Boarding is recognised by the driver's own figure no longer being active in the scene. Each
  // step requires the one before it, so lines never come out of order, yet one call may tell
  // several when their conditions already hold.
  if (told_ == kGreeting && !shown(handler->playerMain)) {
    log.info("Carrier: the driver boards the rickshaw; drive to the pick-up");
    told_ = kBoarded;
  }
  if (told_ == kBoarded && walking(*handler)) {
    const int count = handler->passengerCount();
    log.info("Carrier: " + passengers(count) + (count == 1 ? " walks" : " walk") + " to the rickshaw");
    told_ = kWalking;
  }
  if (told_ == kWalking && shown(handler->objectiveDrop)) {
    log.info("Carrier: " + passengers(handler->passengerCount()) + " seated; follow the checkpoints to the drop-off");
    told_ = kSeated;
  }
  if (told_ == kSeated && handler->currency && handler->currency->sceneObject().activeInHierarchy()) {
    log.info("Carrier: " + handler->currency->text);
    told_ = kMoney;
  }
  if (told_ == kMoney && shown(handler->ratingBar)) {
    const std::string name = handler->driverTxt ? handler->driverTxt->text : std::string();
    const auto* typer = handler->ratingTxt ? handler->ratingTxt->sceneObject().getComponent<menu::TextTyper>() : nullptr;
    log.info("Carrier: " + std::to_string(handler->starsShown()) + " stars for " + name + ": " +
             (typer ? typer->messagetoShow : std::string()));
    told_ = kRated;
  }
  // The end does not depend on the phases told: a level lost early finishes with some of them
  // unsaid. The flag alone is not enough; one of the two panels must be visible too.
  return controller->gameEnd && (shown(controller->racewinPanel) || shown(controller->raceloosePanel));
}

void CarrierReport::finish(bool decided) {
  auto& log = engine_.log();
  if (!decided) {
    // The cap of 15 * 60 seconds is printed as 900 s.
    log.warning("Carrier level over: no result after " + std::to_string(std::lround(kCapSeconds)) + " s");
    return;
  }
  const play::GameController* controller = play::GameController::instance.get();
  const auto* handler = modes::GameplayHandlerCarrier::instance.get();
  // Everything but a visible win panel is reported as lost, including a controller that is gone.
  const bool won = controller && shown(controller->racewinPanel);
  std::string vehicleState;
  // Without a current vehicle this part stays empty and the summary simply leaves out hits and
  // fuel.
  if (const engine::SceneObject* car = handler ? handler->currentVehicle() : nullptr) {
    if (const auto* load = car->getComponent<modes::driverLoad>())
      vehicleState += "; hits " + std::to_string(load->hitsCounted());
    if (controller && controller->hitTxt) vehicleState += " (" + controller->hitTxt->text + " left on the counter)";
    // A capacity of zero would make the percentage a division by zero, so fuel is then left out. A
    // tank of 30 out of 40 reads 75%.
    if (const auto* drive = car->getComponent<vehicle::Kestro_CarControllerV3>())
      if (drive->fuelTankCapacity > 0.0f)
        vehicleState += "; fuel left " + std::to_string(std::lround(100.0f * drive->fuelTank / drive->fuelTankCapacity)) + "%";
  }
  auto& store = engine_.store();
  // The stored unlock value counts from zero, so 0 is printed as level 1.
  log.info(std::string("Carrier level over: ") + (won ? "won" : "lost") + ", " +
           std::to_string(handler ? handler->starsShown() : 0) + " stars" + vehicleState + "; coins " +
           std::to_string(progress::coins(store)) + "; carrier levels open up to level " +
           std::to_string(store.getInt(progress::keys::kCarrierUnlock) + 1));
}

}  // namespace app
