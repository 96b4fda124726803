/*
 * Plays one carrier level per parameter from start to win with the autopilot driving, then checks
 * the result. The loop advances the game in blocks of 30 frames, watching that neither the fuel
 * panel nor the hit panel comes up and that the right number of passengers is seated. Once the
 * game has ended, the rating, pay message, clock, unlock, checkpoints and fuel are read from the
 * scene, the store and the log, and the win panel is checked last.
 */
#include <string>

#include <gtest/gtest.h>

#include "CarrierSceneKit.h"
#include "content/gameplay/GameplayRecords.h"
#include "engine/ui/UIImage.h"
#include "menu/TextTyper.h"
#include "modes/CarrierAutopilot.h"
#include "modes/DropOffMessage.h"
#include "modes/StarRating.h"
#include "modes/driverLoad.h"
#include "packages/ai/AiDriver.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "play/Gameplaytime.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace {

namespace keys = progress::keys;

// Every carrier level, played by the autopilot in the real town with the
// real physics: on foot to the rickshaw, to the pick-up, the checkpoint
// route to the drop-off, rated and won, with fuel and hits to spare.
class CarrierLevelScenario : public carrier_testing::CarrierSceneTest, public testing::WithParamInterface<int> {};

TEST_P(CarrierLevelScenario, TheAutopilotCarriesThePassengersToTheDropOffAndWinsRated) {
  const int level = GetParam();
  const content::CarrierLevel* data = content::gameplayRecords(engine).carrier.level(level);
  ASSERT_NE(data, nullptr) << "level " << level << " has no file";
  // Sets the highest open level to this one, so that winning must raise it to level + 1, as
  // checked below.
  engine.store().setInt(keys::kCarrierUnlock, level);
  startCarrier(level, true);
  // Kept as a Ref because the loop tests it on each round: should the level unload, it turns false
  // and the loop ends instead of reading a dead controller.
  const engine::Ref<play::GameController> controller = play::GameController::instance.get();
  ASSERT_TRUE(controller);
  modes::GameplayHandlerCarrier& carrier = handler();
  const auto* autopilot = scene().findObjectOfType<modes::CarrierAutopilot>();
  ASSERT_NE(autopilot, nullptr);
  const std::size_t passengers = static_cast<std::size_t>(data->passengers);
  ASSERT_EQ(carrier.passengerCount(), data->passengers);

  bool sawSeated = false, sawDroppedOff = false;
  float played = 0.0f;
  // Limit in game seconds. A stuck autopilot leaves the loop here and fails the gameEnd check,
  // which prints the leg it was on.
  constexpr float kMostSeconds = 400.0f;
  while (controller && !controller->gameEnd && played < kMostSeconds) {
    frames(30, kFrame);
    played += 30 * kFrame;
    // While driving to the drop-off the level's passengers sit, no more.
    if (carrier.objectiveDrop->activeSelf() && carrier.mobileControl->activeSelf()) {
      sawSeated = true;
      EXPECT_EQ(shownIn("Character"), passengers) << "level " << level;
    }
    ASSERT_FALSE(controller->fuelPanel->activeSelf()) << "level " << level << " ran low on fuel at " << played << " s";
    ASSERT_FALSE(controller->hitPanel->activeSelf()) << "level " << level << " used up its hits at " << played << " s";
  }
  ASSERT_TRUE(controller) << "the level stayed loaded";
  ASSERT_TRUE(controller->gameEnd) << "level " << level << " not over after " << played << " s, autopilot leg "
                                   << static_cast<int>(autopilot->leg());
  // After the drop-off the figures must have changed over: all of them under "Character1" and none
  // left under "Character".
  sawDroppedOff = shownIn("Character1") == passengers && shownIn("Character") == 0;
  EXPECT_TRUE(sawSeated) << "level " << level;
  EXPECT_TRUE(sawDroppedOff) << "level " << level;
  EXPECT_EQ(carrier.currency->text, modes::DropOffMessage::forAmount(data->currencyGiven));
  EXPECT_GE(carrier.starsShown(), 4) << "level " << level << ": the autopilot drove into things";
  EXPECT_TRUE(carrier.particl->activeSelf());
  EXPECT_FALSE(controller->raceloosePanel->activeSelf());
  const auto* clock = scene().findObjectOfType<play::Gameplaytime>();
  EXPECT_EQ(clock != nullptr, data->timeLimitSeconds > 0) << "a clock only where the level has a limit";
  EXPECT_FALSE(controller->timeFail && controller->timeFail->activeSelf()) << "won inside the clock";
  if (clock) {
    // Minutes and seconds are joined into seconds: 2 minutes and 5 s left make 125.
    const float left = static_cast<float>(clock->minutesLeft()) * 60.0f + clock->secondsLeft();
    // Half the played time is left as slack. With a limit of 180 s and 100 s played, fewer than
    // 130 s may remain.
    EXPECT_LT(left, static_cast<float>(data->timeLimitSeconds) - played * 0.5f) << "the clock ran";
  }
  EXPECT_EQ(engine.store().getInt(keys::kCarrierUnlock), level + 1);
  auto* counter = rickshaw().getComponent<play::CheckPointManager>();
  ASSERT_NE(counter, nullptr);
  // The log line carries a running number, so finding the one equal to the checkpoint count shows
  // that the last was reached.
  EXPECT_TRUE(log.contains("Checkpoint passed: " + std::to_string(data->course.checkpoints.size())))
      << "level " << level << ": not every checkpoint was passed";
  const auto* tank = rickshaw().getComponent<vehicle::Kestro_CarControllerV3>();
  ASSERT_NE(tank, nullptr);
  EXPECT_GT(tank->fuelTank, 0.1f) << "level " << level;
  EXPECT_EQ(rickshaw().getComponent<packages::AiDriver>()->resets(), 0) << "level " << level << ": put back on the road";
  // The win panel follows three seconds on.
  frames(60 * 4, kFrame);
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->racewinPanel->activeSelf());
}

// The end of Range is not included, so the parameters run from 0 to kLevelCount - 1 and match the
// level numbers.
INSTANTIATE_TEST_SUITE_P(AllLevels, CarrierLevelScenario, testing::Range(0, content::CarrierLevels::kLevelCount),
                         [](const auto& c) { return "Level" + std::to_string(c.param); });

}  // namespace
