// The carrier run's two offers: a refill when the tank runs low and a repair
// when the hits allowed are used up. Each freezes play while it is open; a
// refusal, or a purse that cannot pay, loses the level with its own message.

#include <charconv>
#include <string>

#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "play/FuelTank.h"
#include "play/GameController.h"
#include "play/HitAllowance.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace play {

namespace {

constexpr float kFrozen = 0.0f;
constexpr float kRunning = 1.0f;

// The hits left live in their label, as the player sees them; a label with
// no number in it reads as none left.
std::int32_t hitsShown(const engine::UIText* label) {
  std::int32_t value = 0;
  if (!label) return value;
  const std::string& text = label->text;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void showHits(const engine::Ref<engine::UIText>& label, std::int32_t hits) {
  if (engine::UIText* t = label.get()) t->text = std::to_string(hits);
}

}  // namespace

void GameController::bindOfferMethods() {
  bindMethod("fuelPanelYes", &GameController::fuelPanelYes);
  bindMethod("fuelPanelNo", &GameController::fuelPanelNo);
  bindMethod("HitCar", &GameController::HitCar);
  bindMethod("hitSound", &GameController::hitSound);
  bindMethod("hitpre", &GameController::hitpre);
  bindMethod("HitPanelYes", &GameController::HitPanelYes);
  bindMethod("HitPanelNo", &GameController::HitPanelNo);
}

void GameController::listCarrierReferences(engine::ReferenceCheck& check) const {
  check.require("fuelImgMain", fuelImgMain);
  check.require("fuelImg", fuelImg);
  check.require("fuelPanel", fuelPanel);
  check.require("raceloosFuel", raceloosFuel);
  check.require("hitPanel", hitPanel);
  check.require("hitprecaution", hitprecaution);
  check.require("riksharepairloose", riksharepairloose);
  check.require("hitTxt", hitTxt);
}

vehicle::Kestro_CarControllerV3* GameController::currentFuelTank() const {
  engine::SceneObject* vehicle = currentVehicle();
  return vehicle ? vehicle->getComponent<vehicle::Kestro_CarControllerV3>() : nullptr;
}

void GameController::fuelCheck() {
  if (gameEnd || !carrierLevel_) return;
  vehicle::Kestro_CarControllerV3* tank = currentFuelTank();
  if (!tank) return;
  const FuelGaugeReading reading = FuelTank::readGauge(tank->fuelTank);
  if (engine::UIImage* gauge = fuelImg.get()) gauge->setFillAmount(reading.fill);
  if (!reading.offerRefill) return;
  switchObject(fuelPanel, true);
  mutableTime().setTimeScale(kFrozen);
}

void GameController::loseByOffer(const engine::Ref<engine::SceneObject>& lossMessage) {
  switchObject(posTxtWin, false);
  switchObject(lossMessage, true);
  RaceLooseFunction();
}

void GameController::closeOffer(const engine::Ref<engine::SceneObject>& offerPanel) {
  switchObject(offerPanel, false);
  mutableTime().setTimeScale(kRunning);
}

void GameController::fuelPanelYes() {
  auto& s = store();
  const auto offer = s.batch();
  if (FuelTank::kRefillOffer.affordable(progress::coins(s))) {
    progress::addCoins(s, -FuelTank::kRefillOffer.priceCoins());
    if (vehicle::Kestro_CarControllerV3* tank = currentFuelTank()) tank->fuelTank = FuelTank::kRefilledLevel;
  } else {
    loseByOffer(raceloosFuel);
  }
  closeOffer(fuelPanel);
}

void GameController::fuelPanelNo() {
  closeOffer(fuelPanel);
  loseByOffer(raceloosFuel);
}

void GameController::hitSound() { playEffect(hit); }

void GameController::HitCar() {
  hitSound();
  // As with the fuel, an ended level offers nothing: a bump while the win or
  // loss panel is on its way neither counts nor stops play for a repair.
  if (gameEnd) return;
  const HitAllowance allowance(levelEntry(Noofhits, "Noofhits", store().getInt(progress::keys::kLevelNo)));
  const HitResult result = allowance.afterHit(hitsShown(hitTxt.get()));
  if (result.showWarning) {
    showHits(hitTxt, result.hitsLeft);
    switchObject(hitprecaution, true);
    invoke("hitpre", HitAllowance::kWarningSeconds);
  }
  if (result.offerRepair) {
    switchObject(hitPanel, true);
    mutableTime().setTimeScale(kFrozen);
  }
}

void GameController::hitpre() { switchObject(hitprecaution, false); }

void GameController::HitPanelYes() {
  auto& s = store();
  const auto offer = s.batch();
  const HitAllowance allowance(levelEntry(Noofhits, "Noofhits", s.getInt(progress::keys::kLevelNo)));
  if (HitAllowance::kRepairOffer.affordable(progress::coins(s))) {
    progress::addCoins(s, -HitAllowance::kRepairOffer.priceCoins());
    showHits(hitTxt, allowance.afterRepair());
  } else {
    loseByOffer(riksharepairloose);
  }
  closeOffer(hitPanel);
}

void GameController::HitPanelNo() {
  closeOffer(hitPanel);
  loseByOffer(riksharepairloose);
}

}  // namespace play
