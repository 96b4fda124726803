// The carrier HUD's fuel and hit pieces as a player meets them: the gauge
// tracks the tank, and each offer's buttons, tapped through the pointer,
// reach the level controller's matching answer.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/CarrierOfferPanels.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/GameController.h"
#include "play/ModeHandler.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace {

namespace keys = progress::keys;
namespace values = progress::values;
// Three hits use up the allowance: start() hands this to the controller and the offer test calls
// HitCar() this many times. The last test writes out the "2" left after one hit, so changing this
// number means changing that text too.
constexpr int kAllowedHits = 3;

// The smallest mode handler: it drives the one rickshaw it is given.
class StandInHandler : public play::ModeHandler {
 public:
  engine::Ref<engine::SceneObject> rickshaw;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  engine::SceneObject* currentVehicle() const override { return rickshaw.get(); }
  // Becoming active waits for the first frame, so start() runs a few frames before a test relies
  // on this handler. stepDown() is its counterpart when the object goes.
  void onFirstFrame() override { becomeActive(); }
  void onDestroyed() override { stepDown(); }
};

class CarrierOfferPanelsTest : public testing_support::EngineFixture {
 protected:
  play::GameController* controller = nullptr;
  vehicle::Kestro_CarControllerV3* tank = nullptr;
  content::CarrierOfferPanels panels;
  gameplay_testing::ScreenTaps taps{engine};

  // The store is written before the scene is built, so mode, level and coins are in place by the
  // time a component looks them up. Inside, the HUD comes before the offer panels because they are
  // built from it and from the controller.
  void start(int coins) {
    engine.store().setInt(keys::kModeNo, values::kModeCarrier);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.store().setInt(keys::kCurrency, coins);
    startScene([this](engine::Scene& s) {
      controller = &s.createObject("GameController").addComponent<play::GameController>();
      controller->Noofhits = {kAllowedHits};
      const content::GameplayHud hud = content::buildGameplayHud(s, *controller, packages::PlayerCarCatalog{});
      panels = content::buildCarrierOfferPanels(hud, *controller);
      engine::SceneObject& rickshaw = s.createObject("Rickshaw");
      auto& body = rickshaw.addComponent<engine::RigidBody>();
      body.setIsKinematic(true);
      body.setUseGravity(false);
      rickshaw.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{1.0f, 1.0f, 2.0f});
      tank = &rickshaw.addComponent<vehicle::Kestro_CarControllerV3>();
      // Driving must not burn fuel here: the tests set the tank by hand and compare bar lengths. A
      // capacity of 1 makes tank level and bar fraction the same number, so 0.25 in the tank reads
      // as 0.25 on the bar.
      tank->useFuelConsumption = false;
      tank->fuelTankCapacity = 1.0f;
      tank->fuelTank = 1.0f;
      s.createObject("Carrier").addComponent<StandInHandler>().rickshaw = &rickshaw;
    });
    taps.run(0.1f);
  }
  int coins() { return engine.store().getInt(keys::kCurrency); }
  bool lossPanelShows() { return controller->raceloosePanel->activeInHierarchy(); }
};

TEST_F(CarrierOfferPanelsTest, EveryPieceIsWiredIntoTheControllerAndHiddenUntilNeeded) {
  start(0);
  // A carrier level checks its offer pieces along with the rest of the controller.
  controller->carrierControl = panels.fuelGauge;
  engine::ReferenceCheck check;
  controller->listRequiredReferences(check);
  // A miss is matched on the dot before the field and the space after it, so looking for ".fuelImg
  // " does not also find a line about fuelImgMain.
  for (const char* field : {"fuelImgMain", "fuelImg", "fuelPanel", "raceloosFuel", "hitPanel", "hitprecaution",
                            "riksharepairloose", "hitTxt"})
    for (const std::string& miss : check.misses()) EXPECT_EQ(miss.find(std::string(".") + field + " "), std::string::npos) << miss;
  // Finding no misses proves little if the check never looks at these fields, so one reference is
  // emptied to see it reported. A second ReferenceCheck keeps these misses apart from the first
  // lot, and the panel is put back for the comparisons below.
  controller->hitPanel.reset();
  engine::ReferenceCheck unwired;
  controller->listRequiredReferences(unwired);
  EXPECT_TRUE(std::any_of(unwired.misses().begin(), unwired.misses().end(),
                          [](const std::string& miss) { return miss.find(".hitPanel ") != std::string::npos; }))
      << "a carrier level without its repair offer is caught";
  controller->hitPanel = panels.repairOffer;
  EXPECT_EQ(controller->fuelImgMain.get(), panels.fuelGauge);
  EXPECT_EQ(controller->fuelImg.get(), panels.fuelFill);
  EXPECT_EQ(controller->hitTxt.get(), panels.hitsLeft);
  EXPECT_EQ(controller->hitprecaution.get(), panels.hitWarning);
  EXPECT_EQ(controller->fuelPanel.get(), panels.refillOffer);
  EXPECT_EQ(controller->hitPanel.get(), panels.repairOffer);
  EXPECT_EQ(controller->raceloosFuel.get(), panels.fuelLoss);
  EXPECT_EQ(controller->riksharepairloose.get(), panels.repairLoss);
  // activeSelf() is asked, not activeInHierarchy(), because a piece under a hidden parent, such as
  // fuelLoss under the loss panel, would look hidden even if it were switched on itself.
  for (engine::SceneObject* piece : {panels.fuelGauge, panels.hitWarning, panels.refillOffer, panels.repairOffer,
                                     panels.fuelLoss, panels.repairLoss})
    EXPECT_FALSE(piece->activeSelf()) << piece->name();
  EXPECT_EQ(panels.hitsLeft->text, std::to_string(kAllowedHits)) << "the counter shows the level's allowance";
  EXPECT_TRUE(panels.fuelLoss->transform().isChildOf(controller->raceloosePanel->transform()))
      << "the loss panel says why the level was lost";
}

TEST_F(CarrierOfferPanelsTest, TheGaugeBarFollowsTheTankOnceShown) {
  start(0);
  panels.fuelGauge->setActive(true);
  for (const float level : {0.9f, 0.5f, 0.25f}) {
    tank->fuelTank = level;
    taps.run(0.05f);
    EXPECT_FLOAT_EQ(panels.fuelFill->fillAmount(), level);
  }
  EXPECT_TRUE(panels.fuelFill->filled()) << "a bar, not a plain picture";
}

struct TapCase {
  std::string name;
  bool repair;
  const char* button;
  int coins;
  bool lost;
  int coinsAfter;
};

class OfferButtonTest : public CarrierOfferPanelsTest, public testing::WithParamInterface<TapCase> {};

TEST_P(OfferButtonTest, TappingAnOffersButtonGivesItsAnswer) {
  const TapCase& c = GetParam();
  start(c.coins);
  if (c.repair) {
    for (int hit = 0; hit < kAllowedHits; ++hit) controller->HitCar();
  } else {
    tank->fuelTank = 0.05f;
  }
  taps.run(0.05f);
  engine::SceneObject* offer = c.repair ? panels.repairOffer : panels.refillOffer;
  ASSERT_TRUE(offer->activeInHierarchy());
  // A true result from tap() is not enough to tell whether Pause reacted; the pause panel staying
  // closed is what shows that the offer kept the tap from it.
  ASSERT_TRUE(taps.tap("Pause"));
  ASSERT_FALSE(controller->pausePanel->activeSelf()) << "the offer's shade covers the HUD under it";
  ASSERT_TRUE(taps.tap(c.button));
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(coins(), c.coinsAfter);
  // The coins are compared straight after the tap, but the loss panel is given 1.2 s to appear
  // before the test decides whether the level was lost.
  taps.run(1.2f);
  EXPECT_EQ(lossPanelShows(), c.lost);
  engine::SceneObject* message = c.repair ? panels.repairLoss : panels.fuelLoss;
  EXPECT_EQ(message->activeInHierarchy(), c.lost);
  if (!c.lost && !c.repair) {
    EXPECT_FLOAT_EQ(panels.fuelFill->fillAmount(), 0.8f);
  }
  if (!c.lost && c.repair) {
    EXPECT_EQ(panels.hitsLeft->text, std::to_string(kAllowedHits));
  }
}

// The prices follow from the rows: 60 - 10 = 50 for fuel and 150 - 50 = 100 for a repair. The
// short rows hold exactly the price, 50 and 100, and still lose with their coins untouched, so the
// balance has to exceed the price.
const TapCase kTapCases[] = {
    {"RefillYesPays", false, "Yes", 60, false, 10},
    {"RefillYesShortLoses", false, "Yes", 50, true, 50},
    {"RefillNoLoses", false, "No", 60, true, 60},
    {"RepairYesPays", true, "Yes", 150, false, 50},
    {"RepairYesShortLoses", true, "Yes", 100, true, 100},
    {"RepairNoLoses", true, "No", 150, true, 150},
};

INSTANTIATE_TEST_SUITE_P(Table, OfferButtonTest, testing::ValuesIn(kTapCases),
                         [](const testing::TestParamInfo<TapCase>& tested) { return tested.param.name; });

TEST_F(CarrierOfferPanelsTest, ACountedHitFlashesTheWarningAndLowersTheCounter) {
  start(0);
  controller->HitCar();
  EXPECT_EQ(panels.hitsLeft->text, "2");
  EXPECT_TRUE(panels.hitWarning->activeInHierarchy());
  // Nothing in the test switches the warning off: it has to be gone by itself after 1.6 s.
  taps.run(1.6f);
  EXPECT_FALSE(panels.hitWarning->activeInHierarchy());
}

}  // namespace
