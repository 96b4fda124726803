/*
 * Runs the whole way from the splash scene through the menu into the first carrier level, wins it
 * and moves on to the second. Scripted taps work the menu and the Next button, while the autopilot
 * drives in between. The store is read at each stage to see that mode, level, coins and unlocks
 * were written as the player would expect.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/MenuLayout.h"
#include "content/gameplay/MenuTaps.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/CarrierAutopilot.h"
#include "modes/GameplayHandlerCarrier.h"
#include "packages/links/OutwardLinks.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace layout = content::menu_layout;

using gameplay_testing::kWinNext;
using gameplay_testing::playScript;
using gameplay_testing::tapAt;

// The menu by taps, the level by the autopilot in the driver's shoes (as
// `--autopilot` puts it there), and Next on the win panel by a tap.
TEST(CarrierMenuToNextLevelTest, APlayerPicksCarrierLevelOneCarriesThePassengersAndNextStartsLevelTwo) {
  engine::Log log;
  engine::Engine engine(log);
  // Replaces the opener with one that only reports success, so no link leaves the test.
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  // Switched on before the first scene starts, so the setting is already there when the level
  // loads.
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  gameplay_testing::ScreenTaps taps{engine};

  playScript(engine, gameplay_testing::menuToFirstLevel(layout::kModeCarrier, "Carrier"));
  ASSERT_EQ(taps.sceneName(), "Gameplay") << "the taps did not start the level";
  EXPECT_EQ(engine.store().getInt(keys::kModeNo), progress::values::kModeCarrier);
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 0);
  taps.run(0.5f);
  auto* carrier = modes::GameplayHandlerCarrier::instance.get();
  ASSERT_NE(carrier, nullptr);
  EXPECT_TRUE(carrier->objectivePanel->activeSelf()) << "the objective greets the player";
  ASSERT_TRUE(taps.tap("OK Button"));
  EXPECT_FALSE(carrier->objectivePanel->activeSelf()) << "OK closes the objective";

  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);
  // Held as a Ref so that the test can later see the first level's controller go away.
  const engine::Ref<play::GameController> first = controller;
  const int coinsBefore = engine.store().getInt(keys::kCurrency);
  // At most 10800 frames, which is three minutes at 60 frames a second. The loop also ends if the
  // controller goes away, and the check after it reports that.
  for (int i = 0; i < 60 * 180 && first && !first->racewinPanel->activeSelf(); ++i) engine.frame(taps.kFrame);
  ASSERT_TRUE(first) << "the level went away";
  ASSERT_TRUE(first->racewinPanel->activeSelf()) << "no win panel within three minutes";
  EXPECT_EQ(first->totalEarnwin->text, "120");
  EXPECT_EQ(engine.store().getInt(keys::kCurrency), coinsBefore + 120);
  // The stored number counts from 0, so 1 stands for level 2.
  EXPECT_EQ(engine.store().getInt(keys::kCarrierUnlock), 1) << "level 2 is open";
  EXPECT_EQ(engine.store().getInt(keys::kRacingUnlock), 0) << "the racing levels are untouched";

  taps.waitOutAd();
  playScript(engine, tapAt(0.0, kWinNext, "win panel: Next") + "0.2 end\n");
  taps.run(0.5f);
  // Both levels run in a scene called "Gameplay", so the name alone cannot show the change; the
  // first controller being gone does.
  EXPECT_FALSE(first) << "Next did not leave the level";
  EXPECT_EQ(taps.sceneName(), "Gameplay");
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 1);
  EXPECT_TRUE(log.contains("Gameplay: carrier, level 2, rickshaw Classic"));
  auto* second = modes::GameplayHandlerCarrier::instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->startPlayer->activeInHierarchy()) << "level 2 starts on foot";
  EXPECT_FALSE(play::GameController::instance->gameEnd);
}

}  // namespace
