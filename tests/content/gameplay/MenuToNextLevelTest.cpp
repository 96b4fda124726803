#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/MenuLayout.h"
#include "content/gameplay/MenuTaps.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "packages/links/OutwardLinks.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "play/PlayerRaceEnd.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace layout = content::menu_layout;

using gameplay_testing::kWinNext;
using gameplay_testing::playScript;
using gameplay_testing::tapAt;


// From the menu through a won race to the next level, the way the game is
// played: the menu by scripted taps, the race by the autopilot in the
// player's seat (as `--autopilot` seats it), and Next on the win panel by a tap.
TEST(MenuToNextLevelTest, APlayerPicksLevelOneWinsItSeesThePlaceAndCoinsAndNextStartsLevelTwo) {
  engine::Log log;
  engine::Engine engine(log);
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  gameplay_testing::ScreenTaps taps{engine};

  playScript(engine, gameplay_testing::menuToFirstLevel(layout::kModeRacing, "Racing"));
  ASSERT_EQ(taps.sceneName(), "Gameplay") << "the taps did not start the race";
  EXPECT_EQ(engine.store().getInt(keys::kModeNo), 2);
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 0);
  const int coinsBefore = engine.store().getInt(keys::kCurrency);

  // The countdown, then the race, until the win panel is up.
  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);
  const engine::Ref<play::GameController> first = controller;
  for (int i = 0; i < 60 * 120 && first && !(first->racewinPanel && first->racewinPanel->activeSelf()); ++i)
    engine.frame(taps.kFrame);
  ASSERT_TRUE(first) << "the race scene went away";
  ASSERT_TRUE(first->racewinPanel->activeSelf()) << "no win panel within two minutes";
  for (const char* step : {"Countdown: 3", "Countdown: 2", "Countdown: 1", "Countdown: GO!", "Win Race"})
    EXPECT_TRUE(log.contains(step)) << step;

  // What the win panel shows: the place, and the coins the win pays.
  auto* racing = modes::GameplayHandlerRacing::instance.get();
  ASSERT_NE(racing, nullptr);
  const auto* finish = racing->player->getComponent<play::PlayerRaceEnd>();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->posTxtcomplete->text, "YOU GOT 1 POSITION");
  EXPECT_TRUE(first->posTxtWin->activeInHierarchy());
  EXPECT_EQ(first->wintxtReward->text, "100");
  EXPECT_EQ(first->wintimeReward->text, "20");
  EXPECT_EQ(first->totalEarnwin->text, "120");
  EXPECT_GE(engine.store().getInt(keys::kCurrency), coinsBefore + 120) << "the reward, and any coins on the road";
  EXPECT_EQ(first->totalCoins->text, std::to_string(engine.store().getInt(keys::kCurrency)));
  // Level 2 is open in the menu now.
  EXPECT_EQ(engine.store().getInt(keys::kRacingUnlock), 1);

  // The sponsor spot that comes with the panel goes by itself; then Next.
  taps.waitOutAd();
  playScript(engine, tapAt(0.0, kWinNext, "win panel: Next") + "0.2 end\n");
  taps.run(0.5f);
  EXPECT_FALSE(first) << "Next did not leave the level";
  EXPECT_EQ(taps.sceneName(), "Gameplay");
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 1);
  EXPECT_TRUE(log.contains("Gameplay: racing, level 2, rickshaw Classic"));
  ASSERT_NE(modes::GameplayHandlerRacing::instance.get(), nullptr);
  EXPECT_EQ(modes::GameplayHandlerRacing::instance->opponentCount(), 1);
  // And level 2 runs: its countdown starts over.
  taps.run(5.0f);
  EXPECT_FALSE(play::GameController::instance->gameEnd);
  EXPECT_TRUE(modes::GameplayHandlerRacing::instance->mobileCOntrol->activeSelf()) << "GO came for level 2";
}

}  // namespace
