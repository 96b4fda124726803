#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace {

struct Game {
  engine::Log log;
  engine::Engine engine{log};
  Game() {
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kSplashScene);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.frame(1.0f / 60.0f);
  }
  std::string scene() { return engine.scenes().activeScene()->name(); }
};

TEST(SceneFlowTest, TheSplashOpensTheMainMenuOneSecondAfterItStarts) {
  Game game;
  game.run(0.95f);
  EXPECT_EQ(game.scene(), "Splash");
  EXPECT_TRUE(game.engine.scenes().activeScene()->find("Splash"));  // the picture shows
  game.run(1.0f);
  EXPECT_EQ(game.scene(), "MainMenu");
  EXPECT_EQ(game.engine.store().getInt(progress::keys::kCurrency), 100);
}

TEST(SceneFlowTest, GameplayAnswersToBothNamesAndIndexTwoAndEscapeReturnsToTheMenu) {
  Game game;
  game.run(2.0f);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 0) game.engine.scenes().loadScene("Gameplay1");
    if (attempt == 1) game.engine.scenes().loadScene("GamePlay1");
    if (attempt == 2) game.engine.scenes().loadScene(content::kGameplayScene);
    game.run(0.1f);
    EXPECT_EQ(game.engine.scenes().activeScene()->buildIndex(), content::kGameplayScene) << attempt;
    game.engine.input().pressKey("escape");
    game.run(0.1f);
    game.engine.input().releaseKey("escape");
    game.run(0.1f);
    EXPECT_EQ(game.scene(), "MainMenu");
  }
}

TEST(SceneFlowTest, TheGameplayStandInShowsTheChosenKeysAndSurvivesOutOfRangeOnes) {
  Game game;
  game.run(2.0f);
  auto& store = game.engine.store();
  store.setInt(progress::keys::kModeNo, 1);
  store.setInt(progress::keys::kLevelNumber, 17);
  store.setInt(progress::keys::kVehNo, 99);
  store.setInt(progress::keys::kCharacterNo, -4);
  game.engine.scenes().loadScene("Gameplay1");
  game.run(0.2f);
  EXPECT_TRUE(game.log.contains("Gameplay: highway, day, rickshaw Classic, driver Kelmi"));
  for (const char* warning : {"Stored rickshaw 99", "Stored driver -4", "Stored environment 17"})
    EXPECT_TRUE(game.log.contains(warning, engine::LogLevel::Warning)) << warning;
  // The stored choices are left for the player to change.
  EXPECT_EQ(store.getInt(progress::keys::kVehNo), 99);
  EXPECT_EQ(store.getInt(progress::keys::kLevelNumber), 17);
}

TEST(SceneFlowTest, TwoRunsWithTheSameInputsPrintTheSameLines) {
  auto lines = [] {
    Game game;
    game.run(2.0f);
    game.engine.input().pressPointer({640.0f, 420.0f});
    game.run(0.05f);
    game.engine.input().releasePointer({640.0f, 420.0f});
    game.run(1.0f);
    std::vector<std::string> out;
    for (const auto& l : game.log.lines()) out.push_back(l.text);
    out.push_back(std::to_string(game.engine.time().frameCount()) + " " + std::to_string(game.engine.time().time()));
    return out;
  };
  EXPECT_EQ(lines(), lines());
}

}  // namespace
