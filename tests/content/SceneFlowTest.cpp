/*
 * Runs the whole game without a window, from the splash through the menu into gameplay and back,
 * and checks which scene is active, what the store holds and what the log says. Each test builds
 * its own game, starting on the splash, and advances it in fixed frames of 1/60 s. Tests that need
 * gameplay first run two seconds to get past the splash, then write their choices to the store and
 * load the scene.
 */
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

// The log is declared before the engine because the engine is constructed with it and, members
// being destroyed in reverse order, goes first.
struct Game {
  engine::Log log;
  engine::Engine engine{log};
  Game() {
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kSplashScene);
  }
  // Turns seconds into whole frames and drops any fraction: 0.95 s is 57 frames, 0.1 s is 6.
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
  // The first run stopped at 57 frames, just short of the second; 60 more carry the game past it
  // and give the menu time to start and hand out the 100 coins.
  game.run(1.0f);
  EXPECT_EQ(game.scene(), "MainMenu");
  EXPECT_EQ(game.engine.store().getInt(progress::keys::kCurrency), 100);
}

TEST(SceneFlowTest, GameplayAnswersToBothNamesAndIndexTwoAndHomeOnThePausePanelReturnsToTheMenu) {
  Game game;
  game.run(2.0f);
  game.engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);
  gameplay_testing::ScreenTaps taps{game.engine};
  // Every attempt ends on the main menu, which is where the next one loads from. The mode is
  // stored once, before the loop, and has to outlast each return to the menu.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 0) game.engine.scenes().loadScene("Gameplay1");
    if (attempt == 1) game.engine.scenes().loadScene("GamePlay1");
    if (attempt == 2) game.engine.scenes().loadScene(content::kGameplayScene);
    game.run(0.1f);
    EXPECT_EQ(game.engine.scenes().activeScene()->buildIndex(), content::kGameplayScene) << attempt;
    // The race itself, not a stand-in: its controller and handler are up.
    EXPECT_TRUE(play::GameController::instance) << attempt;
    EXPECT_TRUE(modes::GameplayHandlerRacing::instance) << attempt;

    ASSERT_TRUE(taps.tap("Pause")) << attempt;
    EXPECT_EQ(game.engine.time().timeScale(), 0.0f);
    // An ad may follow the pause and another the way home, so each is waited out before the next
    // tap or check.
    taps.waitOutAd();
    ASSERT_TRUE(taps.tap("Home")) << attempt;
    taps.waitOutAd();
    game.run(0.2f);
    EXPECT_EQ(game.scene(), "MainMenu") << attempt;
    EXPECT_EQ(game.engine.time().timeScale(), 1.0f) << "the menu runs at normal speed";
    EXPECT_EQ(game.engine.store().getInt(progress::keys::kRewardVideo), 0);
  }
}

// The gameplay scene starts on whatever the store holds: out-of-range choices
// are named in the log and played with a fallback, and stay stored as they are.
TEST(SceneFlowTest, TheGameplaySceneNamesTheChosenKeysAndSurvivesOutOfRangeOnes) {
  namespace keys = progress::keys;
  // The expected line and the warnings are matched as parts of log text. Levels are stored from
  // zero but logged from one, so stored level 25 appears as level 26 in the line while its warning
  // still says 25.
  struct Case {
    int mode, level, environment, vehicle, driver;
    const char* line;
    std::vector<const char*> warnings;
    int playMode = 0;  // the highway's: 3 is the bomb drive, in a vehicle of its own
  };
  const Case cases[] = {
      {2, 0, 0, 1, 2, "Gameplay: racing, level 1, rickshaw City Runner, driver Zuvan", {}},
      {2, 25, 0, 99, -4, "Gameplay: racing, level 26, rickshaw Classic, driver Kelmi",
       {"Stored rickshaw 99", "Stored driver -4", "racing level 25 has no data"}},
      {2, 3, 0, -1, 0, "Gameplay: racing, level 4, rickshaw Classic, driver Kelmi", {"Stored rickshaw -1"}},
      {1, 0, 17, 0, 1, "Gameplay: highway, day, rickshaw Classic, driver Ostra", {"Stored environment 17"}},
      {1, 0, 2, 1, 0, "Gameplay: highway, desert, rickshaw Bomb Runner, driver Kelmi", {}, 3},
  };
  for (const Case& c : cases) {
    Game game;
    // The menu must be up before the choices are written, since it stores some itself, such as the
    // preselected driver. A new game for each case also keeps one case's log lines from satisfying
    // another.
    game.run(2.0f);
    auto& store = game.engine.store();
    store.setInt(keys::kModeNo, c.mode);
    store.setInt(keys::kLevelNo, c.level);
    store.setInt(keys::kLevelNumber, c.environment);
    store.setInt(keys::kVehNo, c.vehicle);
    store.setInt(keys::kCharacterNo, c.driver);
    store.setInt(keys::kSelectedModeIndex, c.playMode);
    game.engine.scenes().loadScene("Gameplay1");
    game.run(3.0f);
    EXPECT_EQ(game.scene(), "Gameplay") << c.line;
    EXPECT_TRUE(game.log.contains(c.line)) << c.line;
    for (const char* warning : c.warnings) EXPECT_TRUE(game.log.contains(warning)) << c.line << ": " << warning;
    // The stored choices are left for the player to change.
    EXPECT_EQ(store.getInt(keys::kVehNo), c.vehicle);
    EXPECT_EQ(store.getInt(keys::kCharacterNo), c.driver);
    EXPECT_EQ(store.getInt(keys::kLevelNumber), c.environment);
    EXPECT_EQ(store.getInt(keys::kLevelNo), c.level);
    // Of the table this leaves the first and third rows, so it also covers stored rickshaw -1,
    // where the fallback rickshaw must be on the grid.
    if (c.mode == 2 && c.level < 20 && c.vehicle != 99) {
      // A race with a rickshaw in it: the one the player is given is out on the grid.
      auto* racing = modes::GameplayHandlerRacing::instance.get();
      ASSERT_NE(racing, nullptr);
      ASSERT_NE(racing->player.get(), nullptr) << c.line;
      EXPECT_TRUE(racing->player->activeInHierarchy()) << c.line;
    }
  }
}

TEST(SceneFlowTest, TwoRunsWithTheSameInputsPrintTheSameLines) {
  // Builds a separate game on each call, so the two runs share no log, store or clock. Both play
  // 120, 3 and 60 frames, with the pointer held down during the middle three.
  auto lines = [] {
    Game game;
    game.run(2.0f);
    game.engine.input().pressPointer({640.0f, 420.0f});
    game.run(0.05f);
    game.engine.input().releasePointer({640.0f, 420.0f});
    game.run(1.0f);
    std::vector<std::string> out;
    for (const auto& l : game.log.lines()) out.push_back(l.text);
    // The frame count and clock go in as a last line, so a difference in timing fails the
    // comparison even if no log line shows it.
    out.push_back(std::to_string(game.engine.time().frameCount()) + " " + std::to_string(game.engine.time().time()));
    return out;
  };
  EXPECT_EQ(lines(), lines());
}

}  // namespace
