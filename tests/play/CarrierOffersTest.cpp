// A carrier level's fuel and hit offers as the level controller runs them:
// the gauge and the refill offer each frame, the countdown of hits, and what
// paying or refusing each offer does to the coins and the level.
#include <string>

#include <gtest/gtest.h>

#include "LevelSceneKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIImage.h"
#include "play/ModeHandler.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace {

namespace keys = progress::keys;
// The mode decides whether fuel is checked at all: the same low tank that opens the offer in mode
// 3 is ignored in mode 2.
constexpr int kCarrierMode = 3;
constexpr int kRacingMode = 2;
constexpr int kLevel = 5;
constexpr int kAllowedHits = 3;

// The smallest mode handler: it drives the one rickshaw it is given.
class StandInHandler : public play::ModeHandler {
 public:
  engine::Ref<engine::SceneObject> rickshaw;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  engine::SceneObject* currentVehicle() const override { return rickshaw.get(); }
  void onFirstFrame() override { becomeActive(); }
  // Undoes becomeActive, so that a handler destroyed with its level does not remain the active
  // one.
  void onDestroyed() override { stepDown(); }
};

// What a test may vary before the level starts. The defaults are a carrier level with its handler
// and no coins, which is what an empty {} in the tables means.
struct Level {
  int mode = kCarrierMode;
  bool withHandler = true;
  int coins = 0;
};

// Adds the offer panels, the gauge and a rickshaw with a tank to the level scene. The pointers
// stay null until start() has run, so a test calls start() before it touches any of them.
class CarrierOffersTest : public play_test::LevelSceneFixture {
 protected:
  vehicle::Kestro_CarControllerV3* tank = nullptr;
  engine::UIImage* gauge = nullptr;
  engine::SceneObject* fuelPanel = nullptr;
  engine::SceneObject* fuelLoss = nullptr;
  engine::SceneObject* hitPanel = nullptr;
  engine::SceneObject* hitWarning = nullptr;
  engine::SceneObject* repairLoss = nullptr;
  engine::SceneObject* positionText = nullptr;

  // The panels and messages begin switched off, so one found active later was opened by the level
  // controller.
  static engine::SceneObject& hidden(engine::Scene& s, const std::string& name) {
    engine::SceneObject& o = s.createObject(name);
    o.setActive(false);
    return o;
  }

  void start(const Level& level) {
    // Mode, level and coins go into the store before startLevel, because the level takes them from
    // there.
    progressStore().setInt(keys::kModeNo, level.mode);
    progressStore().setInt(keys::kLevelNo, kLevel);
    progressStore().setInt(keys::kCurrency, level.coins);
    // This is only stored here; it runs while startLevel builds the scene, and fills in the
    // fixture's pointers then.
    extra = [this, level](engine::Scene& s, play::GameController& c) {
      // The allowance is looked up by level number, so it has to sit at the same index as the
      // level stored above.
      c.Noofhits[kLevel] = kAllowedHits;
      c.hit = "crash";
      gauge = &s.createObject("FuelGauge").addComponent<engine::UIImage>();
      c.fuelImg = gauge;
      fuelPanel = &hidden(s, "FuelPanel");
      fuelLoss = &hidden(s, "FuelLoss");
      hitPanel = &hidden(s, "RepairPanel");
      hitWarning = &hidden(s, "HitWarning");
      repairLoss = &hidden(s, "RepairLoss");
      positionText = &s.createObject("PositionText");
      c.fuelPanel = fuelPanel;
      c.raceloosFuel = fuelLoss;
      c.hitPanel = hitPanel;
      c.hitprecaution = hitWarning;
      c.riksharepairloose = repairLoss;
      c.posTxtWin = positionText;
      engine::SceneObject& rickshaw = s.createObject("Rickshaw");
      auto& body = rickshaw.addComponent<engine::RigidBody>();
      // Kinematic and without gravity, the rickshaw neither falls nor gets pushed about during the
      // timed waits.
      body.setIsKinematic(true);
      body.setUseGravity(false);
      rickshaw.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{1.0f, 1.0f, 2.0f});
      tank = &rickshaw.addComponent<vehicle::Kestro_CarControllerV3>();
      // With consumption off, the tank changes only when a test or a paid refill sets it, and the
      // exact fuel comparisons depend on that.
      tank->useFuelConsumption = false;
      tank->fuelTankCapacity = 1.0f;
      tank->fuelTank = 1.0f;
      // The controller reaches the tank through the handler's current vehicle. Without a handler
      // there is no tank to check, which one of the fuel cases relies on.
      if (level.withHandler) s.createObject("Carrier").addComponent<StandInHandler>().rickshaw = &rickshaw;
    };
    startLevel();
  }
  float timeScale() { return engine.time().timeScale(); }
  int coins() { return progressStore().getInt(keys::kCurrency); }
  std::string hitsLeft() const { return controller->hitTxt->text; }
};

struct FuelCheckCase {
  std::string name;
  Level level;
  bool levelEnded;
  float fuel;
  bool offerOpens;
  float gaugeFill;
};

class FuelCheckTest : public CarrierOffersTest, public testing::WithParamInterface<FuelCheckCase> {};

TEST_P(FuelCheckTest, TheGaugeFollowsTheTankAndALowTankStopsPlayWithTheOffer) {
  const FuelCheckCase& c = GetParam();
  start(c.level);
  controller->gameEnd = c.levelEnded;
  // Set only after the level has started with a full tank, so the change is seen by the per-frame
  // check and not by the start-up.
  tank->fuelTank = c.fuel;
  frames(2);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), c.gaugeFill);
  EXPECT_EQ(fuelPanel->activeSelf(), c.offerOpens);
  // An open offer freezes the game by setting the time scale to zero, and play goes on at 1
  // otherwise.
  EXPECT_FLOAT_EQ(timeScale(), c.offerOpens ? 0.0f : 1.0f);
}

// The last three cases leave the tank at 0.05, low enough for the offer, yet expect a gauge of
// 1.0: where nothing is checked, the gauge keeps the fill it started with. An over-full 1.4 is
// shown as 1.0 as well, but there because the reading is capped.
const FuelCheckCase kFuelCheckCases[] = {
    {"ExactlyOneTenthOpensTheOffer", {}, false, 0.1f, true, 0.1f},
    {"AnEmptyTankOpensIt", {}, false, 0.0f, true, 0.0f},
    {"JustAboveOneTenthDrivesOn", {}, false, 0.11f, false, 0.11f},
    {"AboveAFullTankShowsFull", {}, false, 1.4f, false, 1.0f},
    {"AfterTheLevelEndsNothingIsChecked", {}, true, 0.05f, false, 1.0f},
    {"WithoutACarrierHandlerNothingIsChecked", {kCarrierMode, false, 0}, false, 0.05f, false, 1.0f},
    {"ARacingLevelBurnsNoFuel", {kRacingMode, true, 0}, false, 0.05f, false, 1.0f},
};

INSTANTIATE_TEST_SUITE_P(Table, FuelCheckTest, testing::ValuesIn(kFuelCheckCases),
                         [](const testing::TestParamInfo<FuelCheckCase>& tested) { return tested.param.name; });

// What an answer to an offer leaves: coins, the tank or the hits, and
// whether the level is lost with the offer's message.
struct AnswerCase {
  std::string name;
  bool repair;  // the repair offer, else the refill
  bool yes;
  int coins;
  // True when the answer ends the level, either by refusing or by having too few coins to pay.
  bool lost;
  int coinsAfter;
};

class OfferAnswerTest : public CarrierOffersTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(OfferAnswerTest, PayingContinuesAndRefusingOrBeingShortLoses) {
  const AnswerCase& c = GetParam();
  start({kCarrierMode, true, c.coins});
  if (c.repair) {
    // With three allowed, the first two hits count 3, 2, 1 and the third opens the offer without
    // counting, which is why 1 is still shown.
    for (int hit = 0; hit < kAllowedHits; ++hit) controller->HitCar();
    ASSERT_TRUE(hitPanel->activeSelf());
    ASSERT_EQ(hitsLeft(), "1");
    c.yes ? controller->HitPanelYes() : controller->HitPanelNo();
  } else {
    tank->fuelTank = 0.1f;
    // The offer is opened by the check made each frame, so one frame has to pass after the tank is
    // lowered.
    frames(1);
    ASSERT_TRUE(fuelPanel->activeSelf());
    c.yes ? controller->fuelPanelYes() : controller->fuelPanelNo();
  }
  engine::SceneObject* offer = c.repair ? hitPanel : fuelPanel;
  engine::SceneObject* lossMessage = c.repair ? repairLoss : fuelLoss;
  // Each offer has its own loss message, and the wrong one must stay hidden even when the level is
  // lost.
  engine::SceneObject* otherLossMessage = c.repair ? fuelLoss : repairLoss;
  EXPECT_FALSE(offer->activeSelf());
  // Either answer must let time run again, or the level would stay frozen behind a closed panel.
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(coins(), c.coinsAfter);
  EXPECT_EQ(controller->gameEnd, c.lost);
  EXPECT_EQ(lossMessage->activeSelf(), c.lost);
  EXPECT_FALSE(otherLossMessage->activeSelf());
  // The position text starts visible and is hidden only by a loss.
  EXPECT_EQ(positionText->activeSelf(), !c.lost);
  if (!c.lost) {
    if (c.repair) EXPECT_EQ(hitsLeft(), std::to_string(kAllowedHits)) << "a repair gives the whole allowance back";
    else EXPECT_FLOAT_EQ(tank->fuelTank, 0.8f);
  }

  // Just past the one-second delay of the loss panel.
  runFor(1.1f);
  EXPECT_EQ(loosePanel->activeSelf(), c.lost) << "a loss shows its panel a second later";
  // After a lost refill the tank is still at 0.1, which would open the offer again if the ended
  // level did not stop the check.
  EXPECT_FALSE(fuelPanel->activeSelf()) << "a lost level offers no refill, however low the tank";
}

// A refill costs 50 and a repair 100, and the balance must be greater than the price, not equal to
// it: 50 is refused, while 51 pays and leaves 1. A refused or declined offer takes no coins.
const AnswerCase kAnswerCases[] = {
    {"RefillWithFiftyCoinsIsRefused", false, true, 50, true, 50},
    {"RefillWithFiftyOneCoinsPaysAndKeepsOne", false, true, 51, false, 1},
    {"RefillRefusedLosesWithCoinsToSpare", false, false, 500, true, 500},
    {"RepairWithAHundredCoinsIsRefused", true, true, 100, true, 100},
    {"RepairWithAHundredAndOneCoinsPaysAndKeepsOne", true, true, 101, false, 1},
    {"RepairRefusedLosesWithCoinsToSpare", true, false, 500, true, 500},
};

INSTANTIATE_TEST_SUITE_P(Table, OfferAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& tested) { return tested.param.name; });

TEST_F(CarrierOffersTest, HitsCountDownWithAWarningUntilTheLastOpensTheRepairOffer) {
  start({kCarrierMode, true, 0});
  ASSERT_EQ(hitsLeft(), "3");
  // Each round waits 1.4 s and then 0.2 s, which brackets the 1.5 s warning and leaves it switched
  // off before the next hit.
  for (const char* left : {"2", "1"}) {
    SCOPED_TRACE(left);
    controller->HitCar();
    EXPECT_EQ(hitsLeft(), left);
    EXPECT_TRUE(hitWarning->activeSelf());
    EXPECT_FALSE(hitPanel->activeSelf());
    runFor(1.4f);
    EXPECT_TRUE(hitWarning->activeSelf()) << "the warning stays up a second and a half";
    runFor(0.2f);
    EXPECT_FALSE(hitWarning->activeSelf());
  }
  controller->HitCar();
  EXPECT_EQ(hitsLeft(), "1") << "the hit that opens the offer takes nothing";
  EXPECT_TRUE(hitPanel->activeSelf());
  // The last hit brings up the offer in place of the warning, not along with it.
  EXPECT_FALSE(hitWarning->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(controller->clip.oneShots, 3) << "every hit sounds";
  EXPECT_EQ(controller->clip.lastOneShot, "crash");
}

TEST_F(CarrierOffersTest, HitsAfterTheLevelHasEndedSoundButOfferNoRepair) {
  start({kCarrierMode, true, 500});
  controller->HitCar();
  // Winning ends the level, so of the four hits only the one before this line counts: 3 becomes 2,
  // though all four make a sound.
  controller->RaceWinFunction();
  for (int hit = 0; hit < kAllowedHits; ++hit) controller->HitCar();
  EXPECT_EQ(hitsLeft(), "2");
  EXPECT_FALSE(hitPanel->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(controller->clip.oneShots, 1 + kAllowedHits);
  // The win panel follows about three seconds after the win. An offer opened by the late hits
  // would have frozen time and held it back.
  runFor(3.1f);
  EXPECT_TRUE(winPanel->activeSelf()) << "the win panel comes on time";
}

TEST_F(CarrierOffersTest, ARepairedRickshawCountsDownAgainAndReachesTheOfferAgain) {
  start({kCarrierMode, true, 300});
  for (int hit = 0; hit < kAllowedHits; ++hit) controller->HitCar();
  // Closes the offer and restores all three hits. The next two hits bring the count back to 1, and
  // the one after them opens the offer again.
  controller->HitPanelYes();
  ASSERT_EQ(hitsLeft(), "3");
  for (int hit = 0; hit < kAllowedHits - 1; ++hit) controller->HitCar();
  EXPECT_FALSE(hitPanel->activeSelf());
  controller->HitCar();
  EXPECT_TRUE(hitPanel->activeSelf());
  controller->HitPanelYes();
  // Two repairs at 100 each have been paid out of 300.
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(hitsLeft(), "3");
}

TEST_F(CarrierOffersTest, TheRefillOfferComesBackWhenTheTankRunsLowAgain) {
  start({kCarrierMode, true, 200});
  tank->fuelTank = 0.05f;
  // Several frames with the tank still low must neither close the offer nor disturb it.
  frames(3);
  EXPECT_TRUE(fuelPanel->activeSelf()) << "the offer holds while the tank stays low";
  controller->fuelPanelYes();
  // Frames are needed for the gauge to pick up the refilled level of 0.8 and to show that the
  // offer stays closed.
  frames(2);
  EXPECT_FALSE(fuelPanel->activeSelf());
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.8f);
  tank->fuelTank = 0.1f;
  frames(1);
  EXPECT_TRUE(fuelPanel->activeSelf());
  controller->fuelPanelYes();
  // Two refills at 50 each have been paid out of 200.
  EXPECT_EQ(coins(), 100);
}

}  // namespace
