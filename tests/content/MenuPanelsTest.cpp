#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/gameplay/ScreenTaps.h"
#include "engine/ui/UIText.h"
#include "menu/MenuFixture.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

namespace keys = progress::keys;

// The main menu as a player taps through it: where each Back leads and what
// each panel shows of the choices made.
class MenuPanelsTest : public menu_testing::MenuFixture {
 protected:
  gameplay_testing::ScreenTaps taps{engine};

  void SetUp() override {
    MenuFixture::SetUp();
    startMenu();
    runFor(0.5f);  // the title's slides settle
  }
  engine::SceneObject* find(const engine::Ref<engine::SceneObject>& under, const char* path) {
    engine::Transform* t = under ? under->transform().find(path) : nullptr;
    return t ? &t->sceneObject() : nullptr;
  }
  bool lit(const engine::Ref<engine::SceneObject>& panel, const char* button) {
    engine::SceneObject* b = find(panel, button);
    engine::Transform* mark = b ? b->transform().find("Highlight") : nullptr;
    return mark && mark->sceneObject().activeInHierarchy();
  }
  void tap(const char* control) {
    ASSERT_TRUE(taps.tap(control)) << control << " is not on screen";
    runFor(0.3f);
  }
};

TEST_F(MenuPanelsTest, EveryVisitToTheDriverChoiceStartsOnTheDriverAndLevelsBackOnTheModes) {
  auto& m = menu();
  tap("Play");
  tap("Select");  // the free rickshaw, owned from the start
  engine::SceneObject* page = find(m.charcterselection, "Driver Page");
  engine::SceneObject* modes = find(m.charcterselection, "Mode Choice");
  ASSERT_TRUE(page && modes);
  EXPECT_TRUE(shown(page));
  EXPECT_FALSE(shown(modes));
  auto* name = find(m.charcterselection, "Driver Page/Driver Name")->getComponent<engine::UIText>();
  EXPECT_EQ(name->text, "Kelmi");
  tap("Next Driver");
  EXPECT_EQ(name->text, "Ostra");

  // Picking a driver lays the modes over the driver's own controls.
  tap("Select Driver");
  EXPECT_TRUE(shown(modes));
  EXPECT_FALSE(shown(page));
  tap("Racing Mode");
  tap("Next");
  EXPECT_TRUE(shown(m.levelSelection));
  // Back from the levels comes back to the modes, not to the driver.
  tap("Back");
  EXPECT_TRUE(shown(modes));
  EXPECT_FALSE(shown(page));
  tap("Back");
  EXPECT_TRUE(shown(page));
  EXPECT_FALSE(shown(modes));

  // Leaving with the modes open and coming back through the showroom starts on the driver.
  tap("Select Driver");
  m.EnableMenu(m.carSelectionMenu.get());
  m.CarActive();
  runFor(0.3f);
  tap("Select");
  EXPECT_TRUE(shown(page));
  EXPECT_FALSE(shown(modes));
}

TEST_F(MenuPanelsTest, TheCoinsPanelsBackReturnsToWhereThePlayerWasSentFrom) {
  struct Case {
    const char* from;
    std::function<void(menu::Tarvo_MainMenuHandler&)> open;
    engine::SceneObject* (*expected)(menu::Tarvo_MainMenuHandler&);
  };
  const Case cases[] = {
      {"the title's side menu",
       [this](menu::Tarvo_MainMenuHandler& m) {
         m.sideBtns();
         runFor(0.5f);
         tap("Free Coins");
       },
       [](menu::Tarvo_MainMenuHandler& m) { return m.MainMenu.get(); }},
      {"a rickshaw short of coins",
       [this](menu::Tarvo_MainMenuHandler&) {
         tap("Play");
         tap("Next");  // City Runner, more than the welcome coins
         tap("Buy");
         tap("Get Coins");
       },
       [](menu::Tarvo_MainMenuHandler& m) { return m.carSelectionMenu.get(); }},
      {"an environment short of coins",
       [this](menu::Tarvo_MainMenuHandler& m) {
         m.modeSelection(1);
         m.ModeNxtBtn();
         runFor(0.3f);
         tap("Buy");
       },
       [](menu::Tarvo_MainMenuHandler& m) { return m.sceneSelectionMenu.get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    reopenMenu();
    runFor(0.5f);
    auto& m = menu();
    c.open(m);
    ASSERT_TRUE(shown(m.coinsMenu));
    tap("Back");
    EXPECT_FALSE(shown(m.coinsMenu));
    EXPECT_TRUE(shown(c.expected(m)));
    if (c.expected(m) == m.carSelectionMenu.get()) {
      EXPECT_TRUE(shown(m.carParent)) << "the rickshaw is back on its stand";
    }
  }
}

TEST_F(MenuPanelsTest, ControlModeAndPlayModeButtonsMarkTheChoiceInForceAndKeepItOnReturn) {
  auto& m = menu();
  m.EnableMenu(m.controlSelection.get());
  runFor(0.1f);
  // Nothing chosen yet: automatic throttle and touch steering are what the game plays with.
  EXPECT_TRUE(lit(m.controlSelection, "Automatic Throttle"));
  EXPECT_FALSE(lit(m.controlSelection, "Manual Throttle"));
  EXPECT_TRUE(lit(m.controlSelection, "Touch"));
  EXPECT_FALSE(lit(m.controlSelection, "Tilt"));
  tap("Manual Throttle");
  tap("Tilt");
  EXPECT_EQ(store().getInt(keys::kControlModeNo), 1);
  EXPECT_TRUE(lit(m.controlSelection, "Manual Throttle"));
  EXPECT_FALSE(lit(m.controlSelection, "Automatic Throttle"));
  EXPECT_TRUE(lit(m.controlSelection, "Tilt"));
  EXPECT_FALSE(lit(m.controlSelection, "Touch"));

  store().setInt(keys::kModeNo, 3);
  reopenMenu();
  auto& again = menu();
  // The mode that Next would open is marked when the modes come up again.
  again.EnableMenu(again.charcterselection.get());
  find(again.charcterselection, "Mode Choice")->setActive(true);
  runFor(0.1f);
  EXPECT_TRUE(lit(again.charcterselection, "Mode Choice/Carrier Mode"));
  EXPECT_FALSE(lit(again.charcterselection, "Mode Choice/Racing Mode"));
  again.EnableMenu(again.controlSelection.get());
  runFor(0.1f);
  EXPECT_TRUE(lit(again.controlSelection, "Manual Throttle"));
  EXPECT_TRUE(lit(again.controlSelection, "Tilt"));

  again.EnableMenu(again.sceneSelectionMenu.get());
  runFor(0.1f);
  EXPECT_TRUE(lit(again.sceneSelectionMenu, "One way"));
  tap("Time attack");
  EXPECT_EQ(store().getInt(keys::kSelectedModeIndex), 2);
  EXPECT_TRUE(lit(again.sceneSelectionMenu, "Time attack"));
  EXPECT_FALSE(lit(again.sceneSelectionMenu, "One way"));
}

}  // namespace
