#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "menu/GameplayWayHome.h"
#include "packages/links/OutwardLinks.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// What the gameplay scene found in the store when it started.
struct HandOver {
  int vehNo, selectedCar, characterNo, modeNo, levelNo;
};

// The real game from the splash, driven by the README's example script with
// a fixed 1/60 s frame, as `rickshaw --headless --script` drives it. Nothing is
// asked of the gameplay scene but to load and to offer a way home.
class MenuScriptTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Log log;
  engine::Engine engine{log};
  std::vector<int> scenesSeen;  // build indices, each change once
  std::optional<HandOver> handOver;

  void SetUp() override {
    engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kSplashScene);
    std::string error;
    script = engine::InputScript::load(std::filesystem::path(RICKSHAW_SOURCE_ASSETS) / "scripts" / "menu-to-race.txt", error);
    ASSERT_TRUE(script) << error;
  }
  void TearDown() override { engine.scenes().unloadAll(); }

  int sceneIndex() { return engine.scenes().activeScene()->buildIndex(); }
  void frame() {
    engine.frame(kFrame);
    if (!scenesSeen.empty() && scenesSeen.back() == sceneIndex()) return;
    scenesSeen.push_back(sceneIndex());
    if (sceneIndex() == content::kGameplayScene && !handOver) {
      const auto& s = engine.store();
      handOver = HandOver{s.getInt(keys::kVehNo), s.getInt(keys::kSelectedPlayerCarIndex), s.getInt(keys::kCharacterNo),
                          s.getInt(keys::kModeNo), s.getInt(keys::kLevelNo)};
    }
  }
  // Plays the script until it ends, or only until the gameplay scene is up.
  void play(bool stopInGameplay) {
    for (int i = 0; i < 60 * 60; ++i) {
      const double now = engine.time().realTimeAsDouble();
      if (script->finished(now)) return;
      if (stopInGameplay && sceneIndex() == content::kGameplayScene) return;
      script->playUntil(now, engine.input());
      frame();
    }
  }
  // Whether the log holds these lines in this order (others may come between).
  std::string firstMissing(const std::vector<std::string>& expected) const {
    std::size_t next = 0;
    for (const auto& line : log.lines())
      if (next < expected.size() && line.text.find(expected[next]) != std::string::npos) ++next;
    return next < expected.size() ? expected[next] : std::string();
  }

  std::optional<engine::InputScript> script;
};

TEST_F(MenuScriptTest, TheScriptBuysSelectsAndPicksARaceThenThePlayerComesHome) {
  play(/*stopInGameplay=*/true);
  ASSERT_EQ(sceneIndex(), content::kGameplayScene) << "the script never reached the gameplay scene";
  for (int i = 0; i < 30; ++i) frame();  // the race scene settles in
  menu_testing::GameplayWayHome home(engine, kFrame, [this] { frame(); });
  ASSERT_TRUE(home.take()) << home.steps();
  EXPECT_EQ(scenesSeen, (std::vector<int>{content::kSplashScene, content::kMainMenuScene, content::kGameplayScene,
                                          content::kMainMenuScene}));

  // What the player saw, in order.
  EXPECT_EQ(firstMissing({"Panel shown: Splash", "Panel shown: Title", "Panel shown: Showroom",
                          "Panel shown: Not enough coins", "Panel shown: Coins", "Panel shown: Sponsor video",
                          "Coins: 600", "Panel shown: Showroom", "Panel shown: Buy rickshaw",
                          "Bought City Runner for 600 coins", "Coins: 0", "Rickshaw chosen: City Runner",
                          "Panel shown: Driver choice", "Panel shown: Mode choice", "Mode chosen: racing",
                          "Panel shown: Level list", "Level chosen: 1", "Panel shown: Loading",
                          "Panel shown: Tap to continue", "Scene loaded: Gameplay", "Scene loaded: MainMenu",
                          "Panel shown: Title"}),
            "");

  // The gameplay scene started on the choices made in the menu.
  ASSERT_TRUE(handOver);
  EXPECT_EQ(handOver->vehNo, 1);
  EXPECT_EQ(handOver->selectedCar, 1);
  EXPECT_EQ(handOver->characterNo, 2);
  EXPECT_EQ(handOver->modeNo, 2);
  EXPECT_EQ(handOver->levelNo, 0);

  // And the store holds what the walk earned and chose.
  const auto& store = engine.store();
  EXPECT_EQ(store.getInt(keys::kOneTimeGiven), 1);
  EXPECT_EQ(store.getInt(keys::kCurrency), 0);  // 100 welcome + 500 video - 600 rickshaw
  EXPECT_EQ(store.getInt(keys::ownedKey("RickshawCity")), 1);
  EXPECT_EQ(store.getInt(keys::ownedKey("RickshawClassic")), 1);  // free, owned once shown
  EXPECT_EQ(store.getInt(keys::unlockedRickshawKey(0)), 1);
  EXPECT_EQ(store.getInt(keys::kVehNo), 1);
  EXPECT_EQ(store.getInt(keys::kSelectedPlayerCarIndex), 1);
  EXPECT_EQ(store.getInt(keys::kModeNo), 2);
  EXPECT_EQ(store.getInt(keys::kLevelNo), 0);
  EXPECT_EQ(store.getInt(keys::kRacingUnlock), 0);  // nothing was won
  EXPECT_EQ(store.getInt(keys::kRewardVideo), 0);   // no level was opened by a video
  EXPECT_EQ(store.getString(keys::unlockLevelKey(0)), "true");
  // Driver 2 was played; the menu preselects driver 1 again on return.
  EXPECT_EQ(store.getInt(keys::kCharacterNo), 1);
}

// `rickshaw --headless --script` has no one to take over: the script itself
// must bring the player back to the menu.
TEST_F(MenuScriptTest, TheScriptAloneEndsBackOnTheTitle) {
  play(/*stopInGameplay=*/false);
  ASSERT_TRUE(script->finished(engine.time().realTimeAsDouble()));
  EXPECT_EQ(scenesSeen, (std::vector<int>{content::kSplashScene, content::kMainMenuScene, content::kGameplayScene,
                                          content::kMainMenuScene}));
  EXPECT_EQ(firstMissing({"Scene loaded: Gameplay", "Scene loaded: MainMenu", "Panel shown: Title"}), "");
  EXPECT_EQ(engine.store().getInt(keys::kCurrency), 0);
}

// The README's example of the script format is a script the game accepts,
// and it shows every kind of event the format has.
TEST(InputScriptReadmeTest, TheReadmeExampleIsAValidScriptShowingEveryEvent) {
  std::ifstream in(std::filesystem::path(RICKSHAW_SOURCE_ASSETS).parent_path() / "README.md");
  ASSERT_TRUE(in);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string readme = buffer.str();
  const auto section = readme.find("### Input scripts");
  ASSERT_NE(section, std::string::npos);
  const auto open = readme.find("```\n", section);
  ASSERT_NE(open, std::string::npos);
  const auto close = readme.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  const std::string example = readme.substr(open + 4, close - open - 4);
  std::string error;
  const auto script = engine::InputScript::parse(example, error);
  ASSERT_TRUE(script) << error;
  for (const char* verb : {" key down ", " key up ", " key tap ", " hold ", " tap ", " pointer down ", " pointer move ",
                           " pointer up ", " axis ", " end"})
    EXPECT_NE(example.find(verb), std::string::npos) << "the example shows no" << verb;
  // And a mistake is refused with its line number.
  EXPECT_FALSE(engine::InputScript::parse(example + "9.5 jump\n", error));
  EXPECT_NE(error.find("line "), std::string::npos) << error;
}

}  // namespace
