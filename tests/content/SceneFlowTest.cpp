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

TEST(SceneFlowTest, GameplayAnswersToBothNamesAndEscapeReturnsToTheMenu) {
  Game game;
  game.run(2.0f);
  game.engine.input().pressKey("return");
  game.run(0.1f);
  EXPECT_EQ(game.engine.scenes().activeScene()->buildIndex(), content::kGameplayScene);
  game.engine.input().releaseKey("return");
  game.engine.input().pressKey("escape");
  game.run(0.1f);
  EXPECT_EQ(game.scene(), "MainMenu");
}

TEST(SceneFlowTest, TwoRunsWithTheSameInputsPrintTheSameLines) {
  auto lines = [] {
    Game game;
    game.run(2.0f);
    game.engine.input().pressKey("return");
    game.run(1.0f);
    std::vector<std::string> out;
    for (const auto& l : game.log.lines()) out.push_back(l.text);
    out.push_back(std::to_string(game.engine.time().frameCount()) + " " + std::to_string(game.engine.time().time()));
    return out;
  };
  EXPECT_EQ(lines(), lines());
}

}  // namespace
