#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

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

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameCap = 60 * 60;

// The shipped script that earns coins with sponsor videos and buys the
// cheapest environment, played on a new player from the splash with a fixed
// frame, as `rickshaw --headless --script` plays it.
TEST(MenuEnvironmentPurchaseScriptTest, ANewPlayerEarnsTheCoinsAndBuysTheNightEnvironment) {
  engine::Log log;
  engine::Engine engine{log};
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  std::string error;
  auto script = engine::InputScript::load(
      std::filesystem::path(RICKSHAW_SOURCE_ASSETS) / "scripts" / "menu-buy-environment.txt", error);
  ASSERT_TRUE(script) << error;

  for (int i = 0; i < kFrameCap && !script->finished(engine.time().realTimeAsDouble()); ++i) {
    script->playUntil(engine.time().realTimeAsDouble(), engine.input());
    engine.frame(kFrame);
  }
  ASSERT_TRUE(script->finished(engine.time().realTimeAsDouble()));
  EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), content::kMainMenuScene);

  const auto& store = engine.store();
  EXPECT_EQ(store.getInt(keys::kCurrency), 100);  // 100 welcome + 3 x 500 videos - 1,500 for Night
  EXPECT_EQ(store.getInt(keys::kModeNo), 1);       // the highway's environments
  EXPECT_EQ(store.getString(keys::unlockLevelKey(0)), "true");  // Day, free
  EXPECT_EQ(store.getString(keys::unlockLevelKey(1)), "true");  // Night, bought
  EXPECT_NE(store.getString(keys::unlockLevelKey(2)), "true");  // the dearer ones stay on sale
  EXPECT_NE(store.getString(keys::unlockLevelKey(3)), "true");
  const auto& lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    return line.text.find("Bought environment 1 for 1500 coins") != std::string::npos;
  }));
  engine.scenes().unloadAll();
}

}  // namespace
