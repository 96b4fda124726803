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
#include "menu/Tarvo_MainMenuHandler.h"
#include "packages/links/OutwardLinks.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace layout = content::menu_layout;

using gameplay_testing::playScript;
using gameplay_testing::tapAt;

constexpr int kTimeAttack = 2;

// From the splash through the menu onto the highway, by taps only: the free
// rickshaw, the first driver, the highway, the day road and time attack.
std::string menuToTimeAttack() {
  const layout::Spot dayRoad{layout::kEnvironmentFirstX, layout::kEnvironmentRowY};
  const layout::Spot timeAttack{layout::kPlayModeFirstX + layout::kPlayModeStepX * kTimeAttack, layout::kPlayModeRowY};
  std::string s;
  s += tapAt(2.5, layout::kTitlePlay, "title: Play");
  s += tapAt(3.2, layout::kPrimary, "showroom: Select the free Classic");
  s += tapAt(3.8, layout::kPrimary, "driver: Select");
  s += tapAt(4.3, layout::kModeEnvironment, "mode: Highway");
  s += tapAt(4.8, layout::kPrimary, "mode: Next");
  s += tapAt(5.3, dayRoad, "environment: Day");
  s += tapAt(5.8, timeAttack, "play mode: Time attack");
  s += tapAt(6.3, layout::kPrimary, "Play");
  s += tapAt(9.0, layout::kTapToContinue, "loading: Tap to continue");
  s += "9.5 end\n";
  return s;
}

// A player picks the highway from the menu, drives until the clock of time
// attack runs out, reads the result screen and goes back to the menu, where
// the run's score is waiting in the scores panel.
TEST(MenuToHighwayResultTest, APlayerDrivesATimeAttackToTheResultScreenAndBackToTheMenu) {
  engine::Log log;
  engine::Engine engine(log);
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  gameplay_testing::ScreenTaps taps{engine};
  playScript(engine, menuToTimeAttack());
  ASSERT_EQ(taps.sceneName(), "Gameplay") << "the taps did not start the drive";
  EXPECT_EQ(engine.store().getInt(keys::kModeNo), 1);
  EXPECT_EQ(engine.store().getInt(keys::kLevelNumber), 0);
  EXPECT_EQ(engine.store().getInt(keys::kSelectedModeIndex), kTimeAttack);
  const engine::Ref<play::Tarvo_GamePlayHandler> drive = play::Tarvo_GamePlayHandler::instance;
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->mode, play::Tarvo_GamePlayHandler::Mode::TimeAttack);

  // The player holds the throttle; the clock does the rest.
  engine.input().pressKey("w");
  for (int i = 0; i < 60 * 150 && drive && !drive->runStored(); ++i) engine.frame(taps.kFrame);
  engine.input().releaseKey("w");
  ASSERT_TRUE(drive && drive->runStored()) << "no result within two and a half minutes";
  taps.run(0.5f);
  EXPECT_TRUE(log.contains("Panel shown: Highway result"));
  EXPECT_TRUE(log.contains("Time up"));
  const int stored = engine.store().getInt(keys::kBestScoreTimeAttack);
  EXPECT_GT(stored, 0) << "a minute and a half on the road scores";
  EXPECT_EQ(engine.store().getInt(keys::kTopScoreTimeAttack), stored);

  taps.waitOutAd();
  ASSERT_TRUE(taps.tap("Menu Button")) << "the result screen has a Menu button";
  taps.run(2.0f);
  EXPECT_EQ(taps.sceneName(), "MainMenu");
  EXPECT_TRUE(log.contains("Scene loaded: MainMenu"));
  auto* menu = engine.scenes().activeScene()->findObjectOfType<menu::Tarvo_MainMenuHandler>();
  ASSERT_NE(menu, nullptr);
  menu->EnableMenu(menu->modsSelectionMenu.get());
  EXPECT_EQ(menu->bestScoreTimeLeft->text, std::to_string(stored)) << "the last run, in the scores panel";
  EXPECT_EQ(menu->topScoreTimeAttack->text, std::to_string(stored)) << "and the best one beside it";
}

}  // namespace
