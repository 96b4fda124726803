#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "modes/checkDistancewaypoint.h"
#include "packages/ai/AiDriver.h"
#include "play/AutopilotSetting.h"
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
  EXPECT_TRUE(controller->racewinPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScenario, testing::Range(0, 20));

}  // namespace
