#include <string>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/MenuLayout.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/CarrierAutopilot.h"
#include "modes/GameplayHandlerCarrier.h"
#include "packages/links/OutwardLinks.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace layout = content::menu_layout;

std::string tapAt(double at, layout::Spot spot, const char* what) {
  return std::to_string(at) + " tap " + std::to_string(static_cast<int>(spot.x)) + " " +
         std::to_string(static_cast<int>(spot.y)) + "  # " + what + "\n";
}

// A first visit: from the splash through the menu into carrier level 1.
std::string menuToFirstCarrierLevel() {
  std::string s;
  s += tapAt(2.5, layout::kTitlePlay, "title: Play");
  s += tapAt(3.2, layout::kPrimary, "showroom: Select the free Classic");
  s += tapAt(3.8, layout::kPrimary, "driver: Select");
  s += tapAt(4.3, layout::kModeCarrier, "mode: Carrier");
  s += tapAt(4.8, layout::kPrimary, "mode: Next");
  s += tapAt(5.3, {layout::kLevelFirstX, layout::kLevelFirstRowY}, "level 1");
  s += tapAt(5.8, layout::kPrimary, "Play");
  s += tapAt(8.5, layout::kTapToContinue, "loading: Tap to continue");
  s += "9.0 end\n";
  return s;
}

// The win panel's Next, where it sits on the 1280x720 screen.
constexpr layout::Spot kWinNext{830.0f, 510.0f};

void play(engine::Engine& engine, const std::string& text) {
  std::string error;
  auto script = engine::InputScript::parse(text, error);
  ASSERT_TRUE(script) << error;
  const double from = engine.time().realTimeAsDouble();
  for (int i = 0; i < 60 * 30 && !script->finished(engine.time().realTimeAsDouble() - from); ++i) {
    script->playUntil(engine.time().realTimeAsDouble() - from, engine.input());
    engine.frame(gameplay_testing::ScreenTaps::kFrame);
  }
}

// The menu by taps, the level by the autopilot in the driver's shoes (as
// `--autopilot` puts it there), and Next on the win panel by a tap.
TEST(CarrierMenuToNextLevelTest, APlayerPicksCarrierLevelOneCarriesThePassengersAndNextStartsLevelTwo) {
  engine::Log log;
  engine::Engine engine(log);
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  gameplay_testing::ScreenTaps taps{engine};

  play(engine, menuToFirstCarrierLevel());
  ASSERT_EQ(taps.sceneName(), "Gameplay") << "the taps did not start the level";
  EXPECT_EQ(engine.store().getInt(keys::kModeNo), progress::values::kModeCarrier);
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 0);
  taps.run(0.5f);
  auto* carrier = modes::GameplayHandlerCarrier::instance.get();
  ASSERT_NE(carrier, nullptr);
  EXPECT_TRUE(carrier->objectivePanel->activeSelf()) << "the objective greets the player";
  ASSERT_TRUE(taps.tap("OK Button"));
  EXPECT_FALSE(carrier->objectivePanel->activeSelf()) << "OK closes the objective";

  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);
  const engine::Ref<play::GameController> first = controller;
  const int coinsBefore = engine.store().getInt(keys::kCurrency);
  for (int i = 0; i < 60 * 180 && first && !first->racewinPanel->activeSelf(); ++i) engine.frame(taps.kFrame);
  ASSERT_TRUE(first) << "the level went away";
  ASSERT_TRUE(first->racewinPanel->activeSelf()) << "no win panel within three minutes";
  EXPECT_EQ(first->totalEarnwin->text, "120");
  EXPECT_EQ(engine.store().getInt(keys::kCurrency), coinsBefore + 120);
  EXPECT_EQ(engine.store().getInt(keys::kCarrierUnlock), 1) << "level 2 is open";
  EXPECT_EQ(engine.store().getInt(keys::kRacingUnlock), 0) << "the racing levels are untouched";

  taps.waitOutAd();
  play(engine, tapAt(0.0, kWinNext, "win panel: Next") + "0.2 end\n");
  taps.run(0.5f);
  EXPECT_FALSE(first) << "Next did not leave the level";
  EXPECT_EQ(taps.sceneName(), "Gameplay");
  EXPECT_EQ(engine.store().getInt(keys::kLevelNo), 1);
  EXPECT_TRUE(log.contains("Gameplay: carrier, level 2, rickshaw Classic"));
  auto* second = modes::GameplayHandlerCarrier::instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->startPlayer->activeInHierarchy()) << "level 2 starts on foot";
  EXPECT_FALSE(play::GameController::instance->gameEnd);
}

}  // namespace
