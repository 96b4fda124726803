#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/links/OutwardLinks.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// The README's example script, played into the real game from the splash the
// way `rickshaw --headless --script` plays it.
TEST(MenuScriptTest, TheExampleScriptWalksFromTheSplashIntoARaceAndBack) {
  engine::Log log;
  engine::Engine engine(log);
  engine.services().get<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);

  std::string error;
  auto script = engine::InputScript::load(std::filesystem::path(RICKSHAW_DATA_DIR) / "scripts" / "menu-to-race.txt", error);
  ASSERT_TRUE(script) << error;
  std::vector<std::string> scenesSeen;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const double now = engine.time().realTimeAsDouble();
    if (script->finished(now)) break;
    script->playUntil(now, engine.input());
    engine.frame(1.0f / 60.0f);
    const std::string& name = engine.scenes().activeScene()->name();
    if (scenesSeen.empty() || scenesSeen.back() != name) scenesSeen.push_back(name);
  }
  ASSERT_TRUE(script->finished(engine.time().realTimeAsDouble()));
  EXPECT_EQ(scenesSeen, (std::vector<std::string>{"Splash", "MainMenu", "Gameplay", "MainMenu"}));

  // What the player saw, in order.
  const std::vector<std::string> expected = {
      "Panel shown: Splash",        "Panel shown: Title",         "Panel shown: Showroom",
      "Panel shown: Not enough coins", "Panel shown: Coins",      "Panel shown: Sponsor video",
      "Coins: 600",                 "Panel shown: Title",         "Panel shown: Showroom",
      "Panel shown: Buy rickshaw",  "Bought City Runner for 600 coins", "Coins: 0",
      "Rickshaw chosen: City Runner", "Panel shown: Driver choice", "Panel shown: Mode choice",
      "Mode chosen: racing",        "Panel shown: Level list",    "Level chosen: 1",
      "Panel shown: Loading",       "Panel shown: Tap to continue",
      "Gameplay: racing, level 1, rickshaw City Runner, driver Zuvan", "Panel shown: Title"};
  std::size_t next = 0;
  for (const auto& line : log.lines())
    if (next < expected.size() && line.text.find(expected[next]) != std::string::npos) ++next;
  EXPECT_EQ(next, expected.size()) << "missing from the log: " << (next < expected.size() ? expected[next] : "");

  const auto& store = engine.store();
  EXPECT_EQ(store.getInt(keys::kCurrency), 0);
  EXPECT_EQ(store.getInt(keys::ownedKey("RickshawCity")), 1);
  EXPECT_EQ(store.getInt(keys::kVehNo), 1);
  EXPECT_EQ(store.getInt(keys::kSelectedPlayerCarIndex), 1);
  EXPECT_EQ(store.getInt(keys::kModeNo), 2);
  EXPECT_EQ(store.getInt(keys::kLevelNo), 0);
  // Driver 2 was played; the menu preselects driver 1 again on return.
  EXPECT_EQ(store.getInt(keys::kCharacterNo), 1);
  EXPECT_EQ(store.getString(keys::unlockLevelKey(0)), "true");
  EXPECT_EQ(store.getInt(keys::kOneTimeGiven), 1);
}

}  // namespace
