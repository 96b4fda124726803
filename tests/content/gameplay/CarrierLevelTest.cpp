/*
 * Checks the stages of a carrier level one by one, without the autopilot except in the last test.
 * The fixture starts a level and then calls the game's own handlers directly: board() for entering
 * the rickshaw, touch() for a collision, FillAmountComPick() and FillAmountComDrop() for a filled
 * bar. Time is then run to just before and just after each expected change. Boarding has to come
 * before the pick-up, and its fade must be over before the controls can be judged again.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CarrierSceneKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menu/TextTyper.h"
#include "modes/BoardingFillBar.h"
#include "modes/CarrierAutopilot.h"
#include "modes/StarRating.h"
#include "modes/driverLoad.h"
#include "modes/playerEnter.h"
#include "packages/waypoints/WaypointMover.h"
#include "play/GameController.h"

namespace {

namespace keys = progress::keys;
using carrier_testing::CarrierSceneTest;

// Level 0 carries one passenger, level 9 four; both allow three hits.
constexpr int kOnePassengerLevel = 0;
constexpr int kFourPassengerLevel = 9;

class CarrierLevelTest : public CarrierSceneTest {
 protected:
  // Goes from the level's passenger group to the holder for the slot and on to the holder's first
  // child, which is the figure. Returns null when the group or holder is missing or the holder is
  // empty, so callers check it where a slot may be unused.
  engine::SceneObject* slotFigure(int slot) {
    engine::SceneObject* group = modes::GameplayHandlerCarrier::levelEntry(handler().passengerParentLvls, level_);
    engine::Transform* holder = group ? group->transform().child(static_cast<std::size_t>(slot)) : nullptr;
    return holder && holder->childCount() > 0 ? &holder->child(0)->sceneObject() : nullptr;
  }
  // What the boarding zone hands the walking driver.
  void board() {
    engine::SceneObject* driver = handler().startPlayer.get();
    auto* zone = scene().find("Entry");
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(zone, nullptr);
    // Calls the trigger handler itself, so the driver need not walk into the zone for boarding to
    // start.
    driver->getComponent<modes::playerEnter>()->onTriggerEnter(*zone->getComponent<engine::BoxCollider>());
  }
  modes::driverLoad& load() { return *rickshaw().getComponent<modes::driverLoad>(); }
  // Makes a new object with the given tag and reports one contact with it to the rickshaw. Each
  // call is a separate contact, and the tag decides whether it counts as a hit.
  void touch(const char* tag) {
    engine::SceneObject& other = scene().createObject(std::string("Obstacle ") + tag);
    other.setTag(tag);
    engine::Collision contact;
    contact.sceneObject = &other;
    load().onCollisionEnter(contact);
  }
  // Remembers the level because slotFigure() looks up its passenger group by it; call this before
  // using the slots.
  void start(int level, int driver = 0) {
    level_ = level;
    startCarrier(level, false, driver);
  }
  int level_ = 0;
};

// Pick-up: the level's passengers walk over, sit after 1.3 s while the fade
// covers the change, and the controls come back 0.7 s later. Slots 0 to 2
// always show a figure, slot 3 only in a level of four.
TEST_F(CarrierLevelTest, ThePassengersOfTheLevelWalkOverAndTakeOneSeatEach) {
  struct Case {
    int level;
    int passengers;
    std::array<bool, 4> slotShown;
  };
  for (const Case c : {Case{kOnePassengerLevel, 1, {true, true, true, false}},
                       Case{kFourPassengerLevel, 4, {true, true, true, true}}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    modes::GameplayHandlerCarrier& h = handler();
    ASSERT_EQ(h.passengerCount(), c.passengers);
    for (int s = 0; s < 4; ++s) {
      engine::SceneObject* figure = slotFigure(s);
      const bool shown = figure && figure->activeInHierarchy();
      EXPECT_EQ(shown, c.slotShown[static_cast<std::size_t>(s)]) << "slot " << s;
    }
    board();
    // Longer than the 1.5 s boarding fade, so the controls are up by now. Otherwise the check that
    // the pick-up hides them would pass without proving anything.
    runFor(2.0f, kFrame);
    h.FillAmountComPick();
    EXPECT_FALSE(h.mobileControl->activeSelf()) << "controls hidden while they walk over";
    for (int s = 0; s < 4; ++s) {
      engine::SceneObject* figure = slotFigure(s);
      if (!figure || !figure->activeSelf()) continue;
      // More figures stand there than may travel. In the level with one passenger slot 0 walks,
      // while slots 1 and 2 are shown but stay put.
      EXPECT_EQ(figure->getComponent<packages::WaypointMover>()->isMoving(), s < c.passengers) << "slot " << s;
    }
    runFor(1.2f, kFrame);
    EXPECT_EQ(shownIn("Character"), 0u) << "still walking at 1.2 s";
    constexpr float kShoulderWidth = 0.5f;  // metres
    // Compares each pair of passengers once: six pairs for four passengers, none for one.
    for (int a = 0; a < c.passengers; ++a)
      for (int b = a + 1; b < c.passengers; ++b)
        EXPECT_GE(engine::Vector3::distance(slotFigure(a)->transform().position(), slotFigure(b)->transform().position()),
                  kShoulderWidth)
            << "slots " << a << " and " << b << " wait side by side at the door";
    // Brings the total to 1.35 s, just past the change at 1.3 s.
    runFor(0.15f, kFrame);
    EXPECT_EQ(shownIn("Character"), static_cast<std::size_t>(c.passengers));
    EXPECT_FALSE(slotFigure(0)->activeSelf()) << "the walker is replaced by its seated self";
    EXPECT_TRUE(h.fadein->activeSelf());
    EXPECT_FALSE(modes::GameplayHandlerCarrier::levelEntry(h.pickArrow, c.level)->activeSelf());
    // The arrow, the checkpoints and the drop-off point must come on together, as the next leg
    // needs all three.
    for (const auto* list : {&h.dropArrow, &h.CheckPoints, &h.dropPoint})
      EXPECT_TRUE(modes::GameplayHandlerCarrier::levelEntry(*list, c.level)->activeSelf());
    EXPECT_FLOAT_EQ(h.fillImg->fillAmount(), 0.0f) << "the drop-off bar starts empty";
    // Now 2.1 s after the pick-up, past the 1.3 + 0.7 = 2.0 s at which the controls return.
    runFor(0.75f, kFrame);
    EXPECT_FALSE(h.fadein->activeSelf());
    EXPECT_TRUE(h.mobileControl->activeSelf());
    EXPECT_TRUE(h.objectiveDrop->activeSelf());
    engine.scenes().unloadAll();
  }
}

// Boarding puts the chosen driver in the saddle (driver 2 as well), shows
// the way to the pick-up and the fuel gauge, and brings the controls up
// once the 1.5 s fade has passed.
TEST_F(CarrierLevelTest, BoardingSeatsTheChosenDriverAndHandsOverTheControlsAfterTheFade) {
  for (int driver = 0; driver < 3; ++driver) {
    SCOPED_TRACE("driver " + std::to_string(driver));
    start(kOnePassengerLevel, driver);
    modes::GameplayHandlerCarrier& h = handler();
    EXPECT_TRUE(h.objectivePanel->activeSelf());
    EXPECT_TRUE(h.joystart->activeSelf());
    EXPECT_FALSE(h.kestroCam->activeSelf()) << "the orbit camera follows the walk";
    EXPECT_FALSE(load().enabled());
    ASSERT_TRUE(h.dashboard);
    EXPECT_FALSE(h.dashboard->activeSelf()) << "no speed or gear for a driver on foot";
    // Looked up while the zone is still there, so that the same object can be checked after
    // boarding has switched it off.
    const engine::Ref<engine::SceneObject> boardingPoint = scene().find("Boarding Point");
    ASSERT_TRUE(boardingPoint);
    board();
    frames(1, kFrame);
    // The order matters: the index into this array is the stored driver number, so driver 1 must
    // be femaleDriver and driver 2 drivermale1.
    const std::array<engine::SceneObject*, 3> seated{load().maledriver.get(), load().femaleDriver.get(),
                                                     load().drivermale1.get()};
    for (int d = 0; d < 3; ++d) {
      ASSERT_NE(seated[static_cast<std::size_t>(d)], nullptr);
      EXPECT_EQ(seated[static_cast<std::size_t>(d)]->activeSelf(), d == driver) << "figure " << d;
    }
    EXPECT_FALSE(h.playerMain->activeSelf());
    EXPECT_FALSE(h.joystart->activeSelf());
    EXPECT_TRUE(h.kestroCam->activeSelf());
    EXPECT_TRUE(modes::GameplayHandlerCarrier::levelEntry(h.pickArrow, kOnePassengerLevel)->activeSelf());
    EXPECT_TRUE(modes::GameplayHandlerCarrier::levelEntry(h.pickPoint, kOnePassengerLevel)->activeSelf());
    ASSERT_TRUE(play::GameController::instance->fuelImgMain);
    EXPECT_TRUE(play::GameController::instance->fuelImgMain->activeSelf());
    EXPECT_FALSE(boardingPoint->activeSelf()) << "the boarding zone goes";
    // With the frame already run this stays just short of 1.5 s; the further 0.2 s below goes past
    // it.
    runFor(1.4f, kFrame);
    EXPECT_FALSE(h.mobileControl->activeSelf()) << "hidden for the first 1.5 s";
    EXPECT_TRUE(h.fadein->activeSelf());
    runFor(0.2f, kFrame);
    EXPECT_TRUE(h.mobileControl->activeSelf());
    EXPECT_TRUE(h.dashboard->activeSelf()) << "the rickshaw's dashboard comes with its controls";
    EXPECT_FALSE(h.fadein->activeSelf());
    engine.scenes().unloadAll();
  }
}

// A rickshaw in the pick-up zone is held still and let go exactly as the bar
// fills, which is when the passengers set off.
TEST_F(CarrierLevelTest, ThePickUpZoneHoldsTheRickshawUntilItsBarIsFull) {
  start(kOnePassengerLevel);
  board();
  // Lets the boarding fade finish before the rickshaw is moved.
  runFor(2.0f, kFrame);
  modes::GameplayHandlerCarrier& h = handler();
  engine::SceneObject* zone = modes::GameplayHandlerCarrier::levelEntry(h.pickPoint, kOnePassengerLevel);
  auto* body = rickshaw().getComponent<engine::RigidBody>();
  // Puts the body straight onto the zone, position and rotation both, instead of driving it there.
  body->setPosition(zone->transform().position());
  body->setRotation(zone->transform().rotation());
  auto* walker = slotFigure(0)->getComponent<packages::WaypointMover>();
  float lastFill = 0.0f;
  int steps = 0;
  const std::int64_t firstStep = engine.time().fixedStepCount();
  // The first walker setting off marks the full bar. The limit of 400 physics steps ends the loop
  // if the bar never fills, and the check after it then reports that.
  while (!walker->isMoving() && steps < 400) {
    frames(1, kFrame);
    // Counted in physics steps rather than frames, because the bar's fill is defined per physics
    // step.
    steps = static_cast<int>(engine.time().fixedStepCount() - firstStep);
    // Leaves before the checks below, which hold only while the rickshaw is being held. It also
    // keeps lastFill at the last value seen before the bar was full.
    if (walker->isMoving()) break;
    if (h.fillImg->fillAmount() > 0.0f) {
      EXPECT_TRUE(body->isKinematic()) << "held at fill " << h.fillImg->fillAmount();
      EXPECT_TRUE(h.fillImg->sceneObject().activeInHierarchy());
      EXPECT_GE(h.fillImg->fillAmount(), lastFill);
      lastFill = h.fillImg->fillAmount();
    }
  }
  ASSERT_TRUE(walker->isMoving()) << "the bar never filled";
  EXPECT_FALSE(body->isKinematic()) << "released at full";
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(h.fillImg->sceneObject().activeInHierarchy());
  // The last fill seen must lie one physics step below full. If a step added 0.01, for instance,
  // that would be 0.99; a lower value would mean an early release.
  EXPECT_NEAR(lastFill, 1.0f - modes::BoardingFillBar::kFillPerPhysicsStep, 1e-4f);
}

// The drop-off: the money message at once, the rating 0.5 s later from the
// hit counter, the driver line, and the level won 1.5 s after that.
TEST_F(CarrierLevelTest, TheDropOffShowsTheMoneyThenTheStarsTheHitsEarnedAndWins) {
  // One delivery: the contacts made on the way, whether the hits were repaired before the
  // drop-off, and the stars, message and driver line that must follow.
  struct Case {
    const char* name;
    int driver;
    std::vector<const char*> contacts;
    bool repaired;
    int stars;
    std::string_view message;
    const char* driverName;
  };
  const Case cases[] = {
      {"no hit", 0, {}, false, 5, modes::StarRating::kFiveStarMessage, "TAVIK"},
      {"one hit", 1, {"Untagged"}, false, 4, modes::StarRating::kFourStarMessage, "OMERI"},
      {"two hits", 2, {"Kerb", "Ground"}, false, 2, modes::StarRating::kTwoStarMessage, "DRIVER"},
      {"police cars count none", 0, {"police", "police"}, false, 5, modes::StarRating::kFiveStarMessage, "TAVIK"},
      {"repaired after the last hit", 0, {"Ground", "Ground", "Ground"}, true, 5, modes::StarRating::kFiveStarMessage,
       "TAVIK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.store().setInt(keys::kCurrency, 500);
    start(kOnePassengerLevel, c.driver);
    modes::GameplayHandlerCarrier& h = handler();
    play::GameController& controller = *play::GameController::instance;
    ASSERT_EQ(controller.Noofhits[kOnePassengerLevel], 3);
    // Overwrites the pay from the level file, so the expected message does not change when that
    // file does.
    h.currencyGiven[kOnePassengerLevel] = 250;
    for (const char* tag : c.contacts) touch(tag);
    // Comes after the contacts and before the drop-off: three hits followed by this call must
    // still earn five stars.
    if (c.repaired) controller.HitPanelYes();
    h.FillAmountComDrop();
    EXPECT_TRUE(h.currency->sceneObject().activeInHierarchy());
    EXPECT_EQ(h.currency->text, "YOU GOT $250 Congrats.");
    EXPECT_FALSE(h.mobileControl->activeSelf());
    EXPECT_FALSE(h.ratingBar->activeSelf());
    // Just past the 0.5 s after which the rating appears.
    runFor(0.55f, kFrame);
    ASSERT_TRUE(h.ratingBar->activeSelf());
    int shown = 0;
    // Adds one for each active child of the star parent, so the sum is the number of stars on
    // show.
    for (std::size_t i = 0; i < h.starParent->transform().childCount(); ++i)
      shown += h.starParent->transform().child(i)->sceneObject().activeSelf();
    EXPECT_EQ(shown, c.stars);
    EXPECT_EQ(h.driverTxt->text, c.driverName);
    EXPECT_FALSE(controller.gameEnd);
    // 2.05 s after the drop-off, just past 0.5 + 1.5 = 2.0 s.
    runFor(1.5f, kFrame);
    EXPECT_TRUE(controller.gameEnd) << "won 1.5 s after the rating";
    EXPECT_TRUE(h.particl->activeSelf());
    // The rating message is typed out letter by letter, so it is compared only after this extra
    // time.
    runFor(3.0f, kFrame);
    EXPECT_EQ(h.ratingTxt->text, c.message) << "typed out in full";
    EXPECT_EQ(engine.store().getInt(keys::kCarrierUnlock), 1);
    engine.scenes().unloadAll();
    // The store outlives the scene. Without this reset the next case would start with level 1
    // already open, and its unlock check would prove nothing.
    engine.store().setInt(keys::kCarrierUnlock, 0);
  }
}

TEST_F(CarrierLevelTest, TheWrongWaySignIsShownOnlyWhenAsked) {
  start(kOnePassengerLevel);
  EXPECT_FALSE(handler().wrongDir->activeSelf());
  // Despite its name this call turns the sign on.
  load().wrongfalse();
  EXPECT_TRUE(handler().wrongDir->activeSelf());
}

// The end panels are shared with racing; a carrier level names a delivery on both.
TEST_F(CarrierLevelTest, TheEndPanelsSpeakOfTheDeliveryNotARace) {
  start(kOnePassengerLevel);
  play::GameController& controller = *play::GameController::instance;
  // Gives a readable placeholder when the panel, its title or the text is missing, so the
  // comparison fails with a clear message instead of following a null pointer.
  const auto title = [](engine::SceneObject* panel) -> std::string {
    engine::Transform* line = panel ? panel->transform().find("Title") : nullptr;
    auto* text = line ? line->sceneObject().getComponent<engine::UIText>() : nullptr;
    return text ? text->text : "<no title>";
  };
  EXPECT_EQ(title(controller.racewinPanel.get()), "DELIVERED!");
  EXPECT_EQ(title(controller.raceloosePanel.get()), "NOT DELIVERED");
}

// The computer player reads the objective card a moment, then presses its OK.
TEST_F(CarrierLevelTest, TheAutopilotReadsTheObjectiveCardThenPressesOk) {
  startCarrier(kOnePassengerLevel, true);
  engine::SceneObject& card = *handler().objectivePanel;
  ASSERT_TRUE(card.activeInHierarchy());
  // Half the reading time, so the card must still be up. The next run brings the total to one and
  // a half times, well past the press.
  runFor(modes::CarrierAutopilot::kObjectiveReadingSeconds * 0.5f, kFrame);
  EXPECT_TRUE(card.activeInHierarchy()) << "still being read";
  runFor(modes::CarrierAutopilot::kObjectiveReadingSeconds, kFrame);
  EXPECT_FALSE(card.activeInHierarchy()) << "closed by its OK button";
}

}  // namespace
