// The carrier run's words on screen: the driver is greeted by name, letter by
// letter, and the greeting goes once read; the pick-up objective's OK reaches
// the handler that closes it.
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/CarrierGreetingPanel.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIText.h"
#include "menu/TextTyper.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

// Stands in for the carrier handler's objective button.
class ObjectiveCloser : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;
  int presses = 0;
  ObjectiveCloser() { bindMethod("okBtn", &ObjectiveCloser::okBtn); }
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  // Counts the press as well as closing the panel, so a test can tell a handler that ran from a
  // panel that was hidden some other way.
  void okBtn() {
    ++presses;
    if (panel) panel->setActive(false);
  }
};

class CarrierGreetingPanelTest : public testing_support::EngineFixture {
 protected:
  content::CarrierGreetingPanel built;
  content::GameplayHud hud;
  ObjectiveCloser* closer = nullptr;
  gameplay_testing::ScreenTaps taps{engine};

  void start(int driver) {
    // Stored before the scene starts, because the test expects the greeting that belongs to this
    // driver number.
    engine.store().setInt(progress::keys::kCharacterNo, driver);
    startScene([this](engine::Scene& s) {
      auto& controller = s.createObject("GameController").addComponent<play::GameController>();
      hud = content::buildGameplayHud(s, controller, packages::PlayerCarCatalog{});
      // The closer has to exist first, since the panel builder takes it by reference. The panel is
      // known only after building, so it is handed back to the closer afterwards.
      closer = &s.createObject("Carrier").addComponent<ObjectiveCloser>();
      built = content::buildCarrierGreetingPanel(s, hud, *closer);
      closer->panel = built.objectivePanel;
    });
  }
  const std::string& greetingText() const { return built.greeting->sceneObject().getComponent<engine::UIText>()->text; }
  const engine::AudioSource& tick() const { return *built.greeting->sceneObject().getComponent<engine::AudioSource>(); }
};

TEST_F(CarrierGreetingPanelTest, GreetsTheChosenDriverLetterByLetterAndGoesOnceRead) {
  for (int driver = 0; driver < 3; ++driver) {
    SCOPED_TRACE(driver);
    start(driver);
    const std::string hello = menu::TextTyper1::greetingFor(driver);
    // Half a second lands in the middle of the typing: some letters are out, but not yet all of
    // them.
    taps.run(0.5f);
    EXPECT_FALSE(greetingText().empty());
    EXPECT_LT(greetingText().size(), hello.size()) << "typed, not shown whole";
    // rfind with position 0 can match only at the very start, so a result of 0 means the greeting
    // begins with the typed letters.
    EXPECT_EQ(hello.rfind(greetingText(), 0), 0u) << "the typed part is the start of the greeting";
    EXPECT_NE(tick().clip, nullptr) << "each letter ticks";
    taps.run(4.0f);
    EXPECT_EQ(greetingText(), hello);
    EXPECT_FALSE(tick().isPlaying()) << "the ticking stops with the last letter";
    // 4.5 s had run when the full text was checked with the greeting still up; at 6.5 s its canvas
    // must be off.
    taps.run(2.0f);
    EXPECT_FALSE(built.canvas->activeSelf()) << "read and gone";
    EXPECT_TRUE(hud.canvas->activeSelf()) << "the HUD stays";
    engine.scenes().unloadAll();
  }
}

TEST_F(CarrierGreetingPanelTest, TheObjectivesWaitHiddenAndOkReachesTheHandler) {
  start(0);
  taps.run(0.1f);
  EXPECT_FALSE(built.objectivePanel->activeSelf());
  EXPECT_FALSE(built.objectiveDrop->activeSelf());
  // The panel starts hidden, so the test shows it itself before there is an OK to tap.
  built.objectivePanel->setActive(true);
  ASSERT_TRUE(taps.tap("OK"));
  EXPECT_EQ(closer->presses, 1);
  // Follows from okBtn() switching off the panel that start() gave the closer.
  EXPECT_FALSE(built.objectivePanel->activeSelf());
  EXPECT_TRUE(built.objectivePanel->transform().isChildOf(hud.canvas->transform()));
}

}  // namespace
