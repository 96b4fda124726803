// The splash, the main menu and the racing and carrier gameplay scenes are wired by hand:
// every reference a behaviour declares it needs must point at something once
// the scene is built and started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "play/AutopilotSetting.h"
#include "play/ComingSoonNotice.h"
#include "play/Gameplaytime.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// Every unwired declared reference of the scene, one line each.
std::vector<std::string> unwiredReferences(const engine::Scene& scene, std::size_t* behavioursChecked = nullptr) {
  engine::ReferenceCheck check;
  check.check(scene);
  if (behavioursChecked) *behavioursChecked = check.checkedCount();
  return check.misses();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

class SceneWiringTest : public ::testing::Test {
 protected:
  engine::Log log;
  engine::Engine engine{log};

  engine::Scene& start(int scene) {
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(scene);
    return *engine.scenes().activeScene();
  }
  engine::Scene& startRacing() {
    engine.store().setInt(keys::kModeNo, progress::values::kModeRacing);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.store().setInt(keys::kVehNo, 0);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
    return start(content::kGameplayScene);
  }
  void expectFullyWired(const engine::Scene& scene) {
    std::size_t checked = 0;
    const auto misses = unwiredReferences(scene, &checked);
    EXPECT_GT(checked, 0u) << "the scene has behaviours to check";
    EXPECT_TRUE(misses.empty()) << joined(misses);
  }
};

TEST_F(SceneWiringTest, TheSplashWiresEveryReferenceItsBehavioursNeed) { expectFullyWired(start(content::kSplashScene)); }

TEST_F(SceneWiringTest, TheMainMenuWiresEveryReferenceItsBehavioursNeed) {
  expectFullyWired(start(content::kMainMenuScene));
}

TEST_F(SceneWiringTest, TheRacingGameplayWiresEveryReferenceItsBehavioursNeed) { expectFullyWired(startRacing()); }

TEST_F(SceneWiringTest, TheHighwayGameplayOfEveryPlayModeWiresEveryReferenceItsBehavioursNeed) {
  for (int playMode = 0; playMode < 4; ++playMode) {
    engine.store().setInt(keys::kModeNo, progress::values::kModeEnvironment);
    engine.store().setInt(keys::kSelectedModeIndex, playMode);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = playMode % 2 == 0;
    SCOPED_TRACE("play mode " + std::to_string(playMode));
    expectFullyWired(start(content::kGameplayScene));
    engine.scenes().unloadAll();
  }
}

// With a person at the controls and with the autopilot, whose pieces come on top.
TEST_F(SceneWiringTest, TheCarrierGameplayWiresEveryReferenceItsBehavioursNeed) {
  for (const bool autopilot : {false, true}) {
    engine.store().setInt(keys::kModeNo, progress::values::kModeCarrier);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.store().setInt(keys::kVehNo, 0);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = autopilot;
    SCOPED_TRACE(autopilot ? "autopilot" : "player");
    expectFullyWired(start(content::kGameplayScene));
    engine.scenes().unloadAll();
  }
}

// A mode still to come stands on the coming-soon card; the rest of its level
// is wired by the mode's own builder once it lands.
TEST_F(SceneWiringTest, TheComingSoonCardOfAModeStillToComeIsWired) {
  constexpr int kUnknownMode = 4;
  for (const int mode : {kUnknownMode}) {
    engine.store().setInt(keys::kModeNo, mode);
    engine.store().setInt(keys::kLevelNo, 0);
    const engine::Scene& scene = start(content::kGameplayScene);
    const auto* notice = scene.findObjectOfType<play::ComingSoonNotice>(true);
    ASSERT_NE(notice, nullptr) << "mode " << mode;
    engine::ReferenceCheck check;
    check.check(*notice);
    EXPECT_GT(check.checkedCount(), 0u) << "mode " << mode;
    EXPECT_TRUE(check.misses().empty()) << "mode " << mode << ":\n" << joined(check.misses());
    engine.scenes().unloadAll();
  }
}

TEST_F(SceneWiringTest, AClearedReferenceIsReportedWithItsObjectBehaviourAndField) {
  engine::Scene& scene = startRacing();
  auto* timer = scene.findObjectOfType<play::Gameplaytime>(true);
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(unwiredReferences(scene).empty());
  timer->Timetext.reset();
  EXPECT_EQ(unwiredReferences(scene), std::vector<std::string>{"Level Timer/Gameplaytime.Timetext is not wired"});
}

}  // namespace
