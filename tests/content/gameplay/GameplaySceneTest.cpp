#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "modes/checkDistancewaypoint.h"
#include "packages/ai/AiDriver.h"
#include "play/AutopilotSetting.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

class GameplaySceneTest : public testing_support::EngineFixture {
 protected:
  int menu = -1;
  int gameplay = -1;
  void startRacing(int level, bool autopilot) {
    engine.store().setInt(keys::kModeNo, 2);
    engine.store().setInt(keys::kLevelNo, level);
    engine.store().setInt(keys::kVehNo, 0);
    engine.services().get<play::AutopilotSetting>().enabled = autopilot;
    menu = addScene({"MainMenu"}, [](engine::Scene&) {});
    gameplay = addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene);
    engine.scenes().startWith(gameplay);
  }
};

// The level's buttons and sliders act on real sources with the game's clips.
TEST_F(GameplaySceneTest, HornRadioMusicAndCheckpointChimeSoundThroughTheScenesSources) {
  startRacing(0, false);
  frames(2, 1.0f / 60.0f);
  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);
  engine::AudioSource* effects = controller->clip.source.get();
  engine::AudioSource* music = controller->gp.source.get();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, nullptr);
  auto& clips = engine.services().get<engine::ClipLibrary>();

  controller->HornBtn();
  EXPECT_EQ(effects->oneShotsPlaying(), 1u);

  // The race music comes on at GO; the music button stops and restarts it.
  frames(60 * 5, 1.0f / 60.0f);
  EXPECT_TRUE(music->isPlaying()) << "race music from GO";
  controller->MusicOnOff();
  EXPECT_FALSE(music->isPlaying());
  controller->MusicOnOff();
  EXPECT_TRUE(music->isPlaying());

  controller->RadioChange();
  EXPECT_EQ(music->clip, clips.get("radio 1"));
  EXPECT_TRUE(music->isPlaying());

  controller->musicbar->setValue(0.25f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  controller->Soundbar->setValue(0.5f);
  EXPECT_FLOAT_EQ(effects->volume, 0.5f);
  auto* checkpoints = play::CheckPointManager::instance.get();
  ASSERT_NE(checkpoints, nullptr);
  ASSERT_NE(checkpoints->CheckPointSound.source.get(), nullptr);
  EXPECT_FLOAT_EQ(checkpoints->CheckPointSound.source->volume, 0.5f);
}

// Every level, driven by the autopilot in the real town with the real
// physics: it wins inside the clock and the whole field gets home.
class LevelScenario : public GameplaySceneTest, public testing::WithParamInterface<int> {};

TEST_P(LevelScenario, AutopilotWinsInsideTheLimitAndEveryOpponentFinishes) {
  const int level = GetParam();
  // Played from the menu, where this level is the furthest one open.
  engine.store().setInt(keys::kRacingUnlock, level);
  startRacing(level, true);
  frames(1, 1.0f / 60.0f);
  // Two frames of start-up, then the race proper.
  frames(2, 1.0f / 60.0f);
  auto* racing = modes::GameplayHandlerRacing::instance.get();
  auto* controller = play::GameController::instance.get();
  ASSERT_NE(racing, nullptr);
  ASSERT_NE(controller, nullptr);
  const engine::Ref<play::GameController> levelController = controller;

  float played = 0.0f;
  while (levelController && !levelController->gameEnd && played < 300.0f) {
    frames(30, 1.0f / 60.0f);
    played += 0.5f;
  }
  ASSERT_TRUE(levelController) << "the level stayed loaded";
  EXPECT_TRUE(log.contains("Win Race")) << "level " << level << " after " << played << " s";
  EXPECT_FALSE(log.contains("Fail Race"));
  EXPECT_FALSE(controller->timeFail && controller->timeFail->activeSelf()) << "won inside the clock";
  EXPECT_EQ(engine.store().getInt(keys::kRacingUnlock), level + 1);
  // The win panel comes 2 s after the finish, however close behind the field is.
  EXPECT_FALSE(controller->racewinPanel->activeSelf()) << "shown at the finish already";
  frames(150, 1.0f / 60.0f);
  EXPECT_TRUE(controller->racewinPanel->activeSelf()) << "not shown 2.5 s after the finish";

  // The field keeps racing after the player is home.
  const auto allHome = [&] {
    for (const auto& car : racing->aiRikshaw)
      if (car && !car->getComponent<modes::checkDistancewaypoint>()->distanceCheck) return false;
    return true;
  };
  float after = 0.0f;
  while (!allHome() && after < 120.0f) {
    frames(30, 1.0f / 60.0f);
    after += 0.5f;
  }
  for (const auto& car : racing->aiRikshaw) {
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->getComponent<modes::checkDistancewaypoint>()->distanceCheck)
        << car->name() << " of level " << level << " did not finish";
    EXPECT_LE(car->getComponent<packages::AiDriver>()->resets(), 1) << car->name() << " was put back more than once";
  }
  EXPECT_TRUE(controller->racewinPanel->activeSelf()) << "the win panel stays up";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScenario, testing::Range(0, 20));

}  // namespace
