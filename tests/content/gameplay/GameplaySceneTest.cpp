#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BoardWatch.h"
#include "EngineFixture.h"
#include "content/gameplay/GameplayRecords.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldLabel.h"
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
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = autopilot;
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
  auto& clips = engine.services().getOrCreate<engine::ClipLibrary>();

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

// The opponents take their names and lanes from the roster, in grid order.
TEST_F(GameplaySceneTest, OpponentsDriveUnderTheRostersNamesInTheRostersLanes) {
  content::gameplayRecords(engine);
  engine.services().getOrCreate<content::GameplayRecords>().racers.opponents = {{"Asha", 3.0f}, {"Gopal", -2.0f}};
  startRacing(5, false);
  frames(1);
  auto* racing = scene().findObjectOfType<modes::GameplayHandlerRacing>(true);
  ASSERT_NE(racing, nullptr);
  ASSERT_GE(racing->aiRikshaw.size(), 3u) << "a level that fields more drivers than the roster lists";
  const std::vector<std::pair<std::string, float>> expected{{"Asha", 3.0f}, {"Gopal", -2.0f}, {"Opponent 3", 0.0f}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    engine::SceneObject* car = racing->aiRikshaw[k].get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getComponent<modes::DriverName>()->name, expected[k].first);
    EXPECT_FLOAT_EQ(car->getComponent<packages::AiDriver>()->laneOffset, expected[k].second) << expected[k].first;
  }
}

// The board the scene builds reads, row by row, the rank and the name of the
// racer in that place, and each racer's tag carries the same rank, frame after
// frame while the autopilot race runs.
TEST_F(GameplaySceneTest, TheBuiltBoardReadsEachRacersRankAndName) {
  startRacing(5, true);
  frames(1);
  auto* racing = scene().findObjectOfType<modes::GameplayHandlerRacing>(true);
  ASSERT_NE(racing, nullptr);
  frames(6 * 60);  // through the countdown
  for (int look = 0; look < 5; ++look) {
    frames(60);
    ASSERT_FALSE(racing->posArr1.empty());
    for (std::size_t i = 0; i < racing->posArr1.size() && i < racing->positonsTxtfinal.size(); ++i) {
      engine::SceneObject* racer = racing->posArr1[i].get();
      engine::UIText* row = racing->positonsTxtfinal[i].get();
      ASSERT_TRUE(racer && row) << "row " << i;
      const auto* tag = racer->getComponent<modes::DriverName>();
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(row->text, std::to_string(i + 1) + "     " + tag->name) << "row " << i;
      EXPECT_EQ(tag->position, static_cast<std::int32_t>(i) + 1) << tag->name;
      if (i > 0) {
        EXPECT_LE(racing->posArr[i - 1], racing->posArr[i]) << "nearest the finish first";
      }
    }
  }
}

// The racers the scene builds carry their labels: each opponent's name over
// its rickshaw and its rank once the race ranks it; the player's own stay hidden.
TEST_F(GameplaySceneTest, TheBuiltRacersShowTheirNamesAndRanksOverTheirRickshaws) {
  startRacing(5, false);
  frames(1);
  auto* racing = scene().findObjectOfType<modes::GameplayHandlerRacing>(true);
  ASSERT_NE(racing, nullptr);
  ASSERT_FALSE(racing->aiRikshaw.empty());
  frames(6 * 60);  // through the countdown, so the board ranks everyone
  for (const auto& ref : racing->aiRikshaw) {
    engine::SceneObject* car = ref.get();
    ASSERT_NE(car, nullptr);
    const auto* driver = car->getComponent<modes::DriverName>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->namePos && driver->pos) << driver->name << ": labels not wired";
    const auto* name = driver->namePos->getComponent<engine::WorldLabel>();
    const auto* rank = driver->pos->getComponent<engine::WorldLabel>();
    ASSERT_TRUE(name && rank) << driver->name;
    EXPECT_EQ(name->text, driver->name);
    EXPECT_TRUE(name->visible) << driver->name;
    EXPECT_FALSE(rank->text.empty()) << driver->name << " has no rank shown after GO";
    EXPECT_EQ(&driver->namePos->transform().parent()->sceneObject(), car) << "the label rides on its rickshaw";
  }
  engine::SceneObject* player = nullptr;
  for (const auto& ref : racing->playerRikshaw)
    if (ref) player = ref.get();
  ASSERT_NE(player, nullptr);
  const auto* own = player->getComponent<modes::DriverName>();
  ASSERT_TRUE(own && own->namePos);
  EXPECT_FALSE(own->namePos->getComponent<engine::WorldLabel>()->visible) << "the player's own tag would cover the road";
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

  std::vector<engine::SceneObject*> field{racing->player.get()};
  for (const auto& car : racing->aiRikshaw) field.push_back(car.get());
  ASSERT_GE(field.size(), 2u);
  const packages::AiRoute* route = field.back()->getComponent<packages::AiDriver>()->route();
  ASSERT_NE(route, nullptr);
  ASSERT_NE(racing->currentFinish(), nullptr);
  // Home is within the finish's radius of it, so just short of it along the route.
  const float homeAlong = route->path().project(racing->currentFinish()->transform().position()).distanceAlong -
                          modes::checkDistancewaypoint::kFinishRadius;
  testing_support::BoardWatch board(route->path(), homeAlong, field);

  float played = 0.0f;
  while (levelController && !levelController->gameEnd && played < 300.0f) {
    for (int frame = 0; frame < 30; ++frame) {
      frames(1, 1.0f / 60.0f);
      board.observe(1.0f / 60.0f);
    }
    played += 0.5f;
  }
  ASSERT_TRUE(levelController) << "the level stayed loaded";
  // What the player reads on the board agrees with the road: whoever is in
  // front is shown first, bar a moment as one racer draws past another.
  EXPECT_TRUE(board.decided()) << "level " << level << ": nobody reached the finish";
  EXPECT_LE(board.longestMisread(), testing_support::BoardWatch::kAllowedMisread)
      << "level " << level << ": the leader of the road was not shown first for " << board.longestMisread()
      << " s on end, " << static_cast<int>(board.misreadShare() * 100.0f) << " % of the race";
  EXPECT_TRUE(log.contains("Win Race")) << "level " << level << " after " << played << " s";
  EXPECT_FALSE(log.contains("Fail Race"));
  EXPECT_FALSE(controller->timeFail && controller->timeFail->activeSelf()) << "won inside the clock";
  EXPECT_EQ(engine.store().getInt(keys::kRacingUnlock), level + 1);
  // The win panel comes 2 s after the finish, however close behind the field is.
  EXPECT_FALSE(controller->racewinPanel->activeSelf()) << "shown at the finish already";
  // A fair field: well beaten on the first levels, closer later, but never
  // a photo finish a slightly worse line would lose.
  const auto anyHome = [&] {
    for (const auto& car : racing->aiRikshaw)
      if (car && car->getComponent<modes::checkDistancewaypoint>()->distanceCheck) return true;
    return false;
  };
  int behind = 0;
  while (!anyHome() && behind < 150) {
    frames(1, 1.0f / 60.0f);
    ++behind;
  }
  const float lead = static_cast<float>(behind) / 60.0f;
  EXPECT_GE(lead, 1.0f) << "level " << level << ": the first opponent came home right behind";
  if (level < 5) {
    while (!anyHome() && behind < 60 * 60) {
      frames(1, 1.0f / 60.0f);
      ++behind;
    }
    EXPECT_GE(static_cast<float>(behind) / 60.0f, 0.15f * played)
        << "level " << level << " is an early one: the field should be well beaten";
  }
  frames(150 - std::min(behind, 150), 1.0f / 60.0f);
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

  // Parked past the finish (each stops 1.5 s after it gets there), nobody
  // drives on or is put back on the road.
  frames(2 * 60, 1.0f / 60.0f);
  std::vector<engine::SceneObject*> racers{racing->player.get()};
  for (const auto& car : racing->aiRikshaw) racers.push_back(car.get());
  std::vector<engine::Vector3> parked;
  std::vector<int> resets;
  for (engine::SceneObject* car : racers) {
    parked.push_back(car->transform().position());
    resets.push_back(car->getComponent<packages::AiDriver>()->resets());
  }
  frames(20 * 60, 1.0f / 60.0f);
  for (std::size_t i = 0; i < racers.size(); ++i) {
    EXPECT_LT(engine::Vector3::distance(racers[i]->transform().position(), parked[i]), 0.05f)
        << racers[i]->name() << " of level " << level << " moved after it had stopped";
    EXPECT_EQ(racers[i]->getComponent<packages::AiDriver>()->resets(), resets[i]) << racers[i]->name();
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScenario, testing::Range(0, 20),
                         [](const auto& c) { return "Level" + std::to_string(c.param); });

}  // namespace
