/*
 * Takes a carrier level from the walk to the rickshaw through to the win. onFirstFrame reads the
 * level and rickshaw numbers from the store, places driver and rickshaw, and fills the passenger
 * slots that the later steps share. Two entry points then start chains of delayed calls:
 * FillAmountComPick leads to AfterTwosec and fadeFalse, FillAmountComDrop to fadeDrop and
 * InvokeCom. The pick-up chain has to run first, because it switches on the drop point and seats
 * the passengers whom the drop-off takes out again. Scene objects that are not set are skipped, so
 * a missing one doesn't stop a chain.
 */
#include "modes/GameplayHandlerCarrier.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Animator.h"
#include "menu/TextTyper.h"
#include "modes/DropOffMessage.h"
#include "modes/StarRating.h"
#include "modes/driverLoad.h"
#include "packages/waypoints/WaypointMover.h"
#include "play/GameController.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"

namespace modes {

engine::Ref<GameplayHandlerCarrier> GameplayHandlerCarrier::instance;

namespace {

using play::switchObject;

void placeOn(engine::SceneObject& object, const engine::SceneObject& spot) {
  object.transform().setPositionAndRotation(spot.transform().position(), spot.transform().rotation());
}

// The figure standing in passenger slot s of a level's group.
engine::SceneObject* slotFigure(engine::SceneObject* group, int slot) {
  // The figure sits two levels down: child number slot of the group is a holder, and the holder's
  // first child is the figure. A missing group, holder or figure gives null.
  if (!group) return nullptr;
  engine::Transform* holder = group->transform().child(static_cast<std::size_t>(slot));
  engine::Transform* figure = holder ? holder->child(0) : nullptr;
  return figure ? &figure->sceneObject() : nullptr;
}

// Takes the text only when all of it is a number: "12" gives 12, while "12 left" gives the
// fallback, because parsing stops before the end.
int wholeNumber(const std::string& text, int fallback) {
  int value = fallback;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

// An index outside the list, negative ones included, gives the fallback, so a level without an
// entry still has a usable number.
template <class T>
T entryOr(const std::vector<T>& list, int index, T fallback) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

// invoke finds the delayed steps by these strings, so a renamed step needs the same change here
// and in its invoke call.
GameplayHandlerCarrier::GameplayHandlerCarrier() {
  bindMethod("FillAmountComPick", &GameplayHandlerCarrier::FillAmountComPick);
  bindMethod("FillAmountComDrop", &GameplayHandlerCarrier::FillAmountComDrop);
  bindMethod("AfterTwosec", &GameplayHandlerCarrier::AfterTwosec);
  bindMethod("fadeFalse", &GameplayHandlerCarrier::fadeFalse);
  bindMethod("fadeDrop", &GameplayHandlerCarrier::fadeDrop);
  bindMethod("InvokeCom", &GameplayHandlerCarrier::InvokeCom);
  bindMethod("okBtn", &GameplayHandlerCarrier::okBtn);
}

// Null means either a level outside the list or an entry that is not set; callers test the result
// and need not tell the two apart.
engine::SceneObject* GameplayHandlerCarrier::levelEntry(const std::vector<engine::Ref<engine::SceneObject>>& list,
                                                        int level) {
  if (level < 0 || static_cast<std::size_t>(level) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(level)].get();
}

engine::SceneObject* GameplayHandlerCarrier::currentVehicle() const { return levelEntry(rikshaw, vehicle_); }

void GameplayHandlerCarrier::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("startPlayer", startPlayer);
  check.require("joystart", joystart);
  check.require("kestroCam", kestroCam);
  check.require("playerMain", playerMain);
  check.require("mobileControl", mobileControl);
  check.require("fadein", fadein);
  check.require("particl", particl);
  check.require("ratingBar", ratingBar);
  check.require("starParent", starParent);
  check.require("objectivePanel", objectivePanel);
  check.require("objectiveDrop", objectiveDrop);
  check.require("fillImg", fillImg);
  check.require("currency", currency);
  check.require("ratingTxt", ratingTxt);
  check.require("driverTxt", driverTxt);
  check.require("driverimg", driverimg);
  // Only the entries in use are checked. Before onFirstFrame has run, both numbers are still 0, so
  // the check looks at entry 0 of each list.
  check.requireEntry("rikshaw", rikshaw, vehicle_);
  check.requireEntry("rikshawPos", rikshawPos, level_);
  check.requireEntry("playerPos", playerPos, level_);
  check.requireEntry("passengerParentLvls", passengerParentLvls, level_);
  check.requireEntry("pickArrow", pickArrow, level_);
  check.requireEntry("dropArrow", dropArrow, level_);
  check.requireEntry("pickPoint", pickPoint, level_);
  check.requireEntry("dropPoint", dropPoint, level_);
  check.requireEntry("CheckPoints", CheckPoints, level_);
}

void GameplayHandlerCarrier::onFirstFrame() {
  instance = this;
  becomeActive();
  const auto& s = store();
  // These three values have to be read before anything below, since currentVehicle, the levelEntry
  // calls and setUpPassengers all depend on them. A level with no entry in NoOfPassenger carries
  // one passenger.
  level_ = s.getInt(progress::keys::kLevelNo);
  vehicle_ = s.getInt(progress::keys::kVehNo);
  passengers_ = entryOr<std::int32_t>(NoOfPassenger, level_, 1);

  switchObject(playerMain, true);
  switchObject(kestroCam, false);
  switchObject(joystart, true);
  switchObject(objectivePanel, true);
  switchObject(mobileControl, false);
  switchObject(dashboard, false);

  engine::SceneObject* car = currentVehicle();
  // A missing rickshaw is only logged. The level goes on, and the steps that use the rickshaw test
  // for null.
  if (!car) log().warning("GameplayHandlerCarrier: no rickshaw for vehNo " + std::to_string(vehicle_));
  // Moved to its spot before it is switched on, so it doesn't show at its old place first.
  if (engine::SceneObject* spot = levelEntry(rikshawPos, level_); car && spot) placeOn(*car, *spot);
  if (car) car->setActive(true);
  if (engine::SceneObject* group = levelEntry(passengerParentLvls, level_)) group->setActive(true);
  if (engine::SceneObject* spot = levelEntry(playerPos, level_); startPlayer && spot) placeOn(*startPlayer, *spot);
  switchObject(startPlayer, true);
  setUpPassengers();
}

// Slots 0 to 2 always show their figure; only the level's passengers walk.
void GameplayHandlerCarrier::setUpPassengers() {
  engine::SceneObject* group = levelEntry(passengerParentLvls, level_);
  engine::SceneObject* car = currentVehicle();
  const driverLoad* load = car ? car->getComponent<driverLoad>() : nullptr;
  // A seat's own path wins; a slot beyond seatPaths, or one with an unset entry there, shares the
  // rickshaw's general path. Without a driverLoad there is no path at all.
  const auto walkTo = [load](int slot) -> packages::WaypointPath* {
    if (!load) return nullptr;
    const auto seat = static_cast<std::size_t>(slot);
    return seat < load->seatPaths.size() && load->seatPaths[seat] ? load->seatPaths[seat].get() : load->path.get();
  };
  // Pointers to the four named fields, so that filling slot 0 below sets passenger1, and so on.
  const std::array<engine::Ref<engine::SceneObject>*, kMostPassengers> slots{&passenger1, &passenger2, &passenger3,
                                                                               &passenger4};
  for (int slot = 0; slot < kMostPassengers; ++slot) {
    // With two passengers, slots 0 to 2 show a figure but only 0 and 1 are recorded; the fourth
    // figure appears only in a level with four or more.
    const bool shown = slot < 3 || passengers_ >= kMostPassengers;
    engine::SceneObject* figure = shown ? slotFigure(group, slot) : nullptr;
    if (!figure) continue;
    figure->setActive(true);
    // A figure beyond the passenger count stays as a bystander: it never enters passenger1 to
    // passenger4, so the walking and seating loops pass it by.
    if (slot >= passengers_) continue;
    *slots[static_cast<std::size_t>(slot)] = figure;
    if (auto* mover = figure->getComponent<packages::WaypointMover>()) mover->setPath(walkTo(slot));
  }
}

engine::SceneObject* GameplayHandlerCarrier::passenger(int k) const {
  const std::array<const engine::Ref<engine::SceneObject>*, kMostPassengers> slots{&passenger1, &passenger2,
                                                                                     &passenger3, &passenger4};
  // Passengers are counted from 1 here, slots from 0. A k above four gives null, which keeps the
  // loops up to passengers_ in range even when a level asks for more.
  return k >= 1 && k <= kMostPassengers ? slots[static_cast<std::size_t>(k - 1)]->get() : nullptr;
}

// The rickshaw's figure for passenger k's seat: its name is the seat number.
engine::SceneObject* GameplayHandlerCarrier::seatFigure(const char* group, int k) const {
  engine::SceneObject* figure = passenger(k);
  engine::SceneObject* car = currentVehicle();
  engine::Transform* seats = car ? car->transform().findDeep(group) : nullptr;
  if (!figure || !seats) return nullptr;
  // A figure named "3" takes child 2 of the seat group. A name that is not a whole number falls
  // back to k, so passenger 1 would take child 0.
  const int seat = wholeNumber(figure->name(), k);
  engine::Transform* seated = seats->child(static_cast<std::size_t>(seat - 1));
  return seated ? &seated->sceneObject() : nullptr;
}

// Controls stay hidden from here until fadeFalse, so the player can't drive off while the
// passengers walk over.
void GameplayHandlerCarrier::FillAmountComPick() {
  switchObject(mobileControl, false);
  for (int k = 1; k <= passengers_; ++k) {
    engine::SceneObject* figure = passenger(k);
    if (!figure) continue;
    if (auto* mover = figure->getComponent<packages::WaypointMover>()) mover->startMoving();
    if (auto* animator = figure->getComponent<engine::Animator>()) animator->setTrigger("walk");
  }
  // The seating goes by time and not by arrival: passengers are swapped into their seats after 1.3
  // seconds wherever they have got to, and the controls return 0.7 seconds later, at 2.0.
  invoke("AfterTwosec", kSeatingDelay);
}

void GameplayHandlerCarrier::AfterTwosec() {
  switchObject(levelEntry(pickArrow, level_), false);
  switchObject(levelEntry(dropArrow, level_), true);
  switchObject(levelEntry(CheckPoints, level_), true);
  switchObject(levelEntry(dropPoint, level_), true);
  if (fillImg) fillImg->setFillAmount(0.0f);
  // Switched on in the same call as the swap below, so the fade accompanies the change from
  // walking to seated figures.
  switchObject(fadein, true);
  for (int k = 1; k <= passengers_; ++k) {
    if (engine::SceneObject* seated = seatFigure("Character", k)) seated->setActive(true);
    // Hiding the walker leaves its reference in place; seatFigure still reads the seat number from
    // its name at the drop-off.
    if (engine::SceneObject* figure = passenger(k)) figure->setActive(false);
  }
  invoke("fadeFalse", kFadeOutAfterSeating);
}

void GameplayHandlerCarrier::fadeFalse() {
  switchObject(objectiveDrop, true);
  switchObject(fadein, false);
  switchObject(mobileControl, true);
}

void GameplayHandlerCarrier::FillAmountComDrop() {
  switchObject(fadein, true);
  switchObject(mobileControl, false);
  if (currency) {
    // The text can't show under an inactive parent, so the panel is switched on as well.
    if (engine::Transform* panel = currency->sceneObject().transform().parent()) panel->sceneObject().setActive(true);
    currency->sceneObject().setActive(true);
    currency->text = DropOffMessage::forAmount(entryOr<std::int32_t>(currencyGiven, level_, 0));
  }
  for (int k = 1; k <= passengers_; ++k)
    if (engine::SceneObject* seated = seatFigure("Character", k)) seated->setActive(false);
  invoke("fadeDrop", kRatingDelay);
}

int GameplayHandlerCarrier::hitsAllowed() const {
  const play::GameController* controller = play::GameController::instance.get();
  return controller ? entryOr<std::int32_t>(controller->Noofhits, level_, 0) : 0;
}

// What the hit counter shows; a scene without one rates by the rickshaw's own count.
int GameplayHandlerCarrier::hitsLeft() const {
  // With a counter showing "3", three hits are left; text that is not a whole number counts as no
  // hits used. Without a counter, 5 allowed and 2 counted also leave 3, and this way the result
  // can drop below zero.
  const play::GameController* controller = play::GameController::instance.get();
  if (controller && controller->hitTxt) return wholeNumber(controller->hitTxt->text, hitsAllowed());
  const engine::SceneObject* car = currentVehicle();
  const driverLoad* load = car ? car->getComponent<driverLoad>() : nullptr;
  return hitsAllowed() - (load ? load->hitsCounted() : 0);
}

void GameplayHandlerCarrier::fadeDrop() {
  switchObject(fadein, false);
  for (int k = 1; k <= passengers_; ++k)
    if (engine::SceneObject* beside = seatFigure("Character1", k)) beside->setActive(true);
  // A rating may be absent, in which case no panel opens. The win is scheduled outside this test,
  // so the level ends either way.
  if (const auto rating = StarRating::rate(hitsAllowed(), hitsLeft()))
    showRating(rating->stars, std::string(rating->message));
  invoke("InvokeCom", kWinAfterRating);
}

void GameplayHandlerCarrier::showRating(int stars, const std::string& message) {
  switchObject(ratingBar, true);
  // Lights the first stars children of starParent and turns none off, so the others have to start
  // hidden.
  if (starParent)
    for (int i = 0; i < stars; ++i)
      if (engine::Transform* star = starParent->transform().child(static_cast<std::size_t>(i)))
        star->sceneObject().setActive(true);
  starsShown_ = stars;
  if (ratingTxt)
    if (auto* typer = ratingTxt->sceneObject().getComponent<menu::TextTyper>()) {
      typer->messagetoShow = message;
      // Enabling again starts the typing over.
      typer->setEnabled(false);
      typer->setEnabled(true);
    }
  // Only drivers 0 and 1 have a name and picture here; for others the panel keeps what the scene
  // gave it.
  const int driver = store().getInt(progress::keys::kCharacterNo);
  const bool named = driver == 0 || driver == 1;
  if (!named) return;
  if (driverTxt) driverTxt->text = driver == 0 ? kMaleDriverName : kFemaleDriverName;
  if (driverimg) driverimg->sprite = driver == 0 ? male : female;
}

// Last step of the drop-off, 0.5 + 1.5 = 2.0 seconds after FillAmountComDrop.
void GameplayHandlerCarrier::InvokeCom() {
  switchObject(particl, true);
  if (play::GameController* controller = play::GameController::instance.get()) controller->RaceWinFunction();
}

void GameplayHandlerCarrier::okBtn() { switchObject(objectivePanel, false); }

void GameplayHandlerCarrier::onDestroyed() {
  // Cleared only while it still points here, so a handler that has since taken over keeps its
  // place.
  if (instance.get() == this) instance.reset();
  stepDown();
}

}  // namespace modes
