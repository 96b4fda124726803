/*
 * Drives the running menu through its button handlers and checks what they leave in the progress
 * store, on the scene objects and in the log. The shared fixture starts the menu before each test,
 * and small helpers read a level button's state from its interactable flag and its child objects.
 * The store links the handlers: a chosen mode decides which unlock counter applies and which
 * screen Next opens. The closing test builds a separate, smaller level list by hand, because that
 * controller reads the same counters with a different upper bound.
 */
#include "MenuFixture.h"

#include <numeric>

#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "menu/LevelSelectionController.h"
#include "support/EngineFixture.h"

namespace menu_testing {
namespace {

class SelectionTest : public MenuFixture {
 protected:
  // The base set-up has to run first, since startMenu() relies on the fixture being ready; after
  // this, menu() can be used straight away in a test.
  void SetUp() override {
    MenuFixture::SetUp();
    startMenu();
  }
  static bool open(const engine::Ref<engine::SceneObject>& button) {
    return button->getComponent<engine::UIButton>()->interactable();
  }
  // Depends on child order: child 0 of a level button is its lock, while child 1 is the selection
  // marker checked further down. Reordering a button's children breaks both checks.
  static bool lockShown(const engine::Ref<engine::SceneObject>& button) {
    return button->transform().child(0)->sceneObject().activeSelf();
  }
  // Collects the indices in ascending order, so a result can be compared directly with a literal
  // such as {0, 1, 2}.
  std::vector<int> openLevels() {
    std::vector<int> out;
    for (std::size_t i = 0; i < menu().btns.size(); ++i)
      if (open(menu().btns[i])) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(SelectionTest, ModeChoiceMarksTheModeAndNextOpensItsList) {
  auto& m = menu();
  // Without a chosen mode Next must leave the main menu up, so this call has to come before the
  // first modeSelection().
  m.ModeNxtBtn();  // no mode chosen yet
  EXPECT_TRUE(shown(m.MainMenu));
  m.modeSelection(2);
  EXPECT_EQ(store().getInt(keys::kModeNo), 2);
  // Modes count from 1 but the markers from 0, so mode 2 lights marker 1 and the other two stay
  // dark.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.selectMode[static_cast<std::size_t>(i)]->activeSelf(), i == 1);
  m.ModeNxtBtn();
  EXPECT_TRUE(shown(m.levelSelection));
  m.modeSelection(1);
  // Next branches on the stored mode: mode 2 led to the level list above, mode 1 leads to the
  // environment screen.
  m.ModeNxtBtn();
  EXPECT_TRUE(shown(m.sceneSelectionMenu));
  // The control scheme is a different key.
  m.SelectControl(1);
  EXPECT_EQ(store().getInt(keys::kModeNo), 1);
  EXPECT_EQ(store().getInt(keys::kControlModeNo), 1);
  // A mode outside 1 to 3 is refused with a warning and the earlier choice, 1, stays stored.
  // LevelSelection() treats a bad index differently and stores 0.
  m.modeSelection(4);
  EXPECT_EQ(store().getInt(keys::kModeNo), 1);
  EXPECT_TRUE(log.contains("Mode 4 is not 1, 2 or 3", engine::LogLevel::Warning));
}

// A counter of n opens levels 0 to n, so racing 3 opens four buttons. Mode 2 reads the racing
// counter and mode 3 the carrier one: {3, 4, 1} must open only 0 and 1, although the racing
// counter would open five. In the same way {2, 0, 5} opens level 0 alone.
TEST_F(SelectionTest, TheMenuOpensLevelsZeroToTheCounterInclusiveWithTheUnlockAnimation) {
  // The full list is sized from the buttons, and serves both 19, the last valid index, and 99,
  // which must stop at the last button instead of running past it.
  std::vector<int> every(menu().btns.size());
  std::iota(every.begin(), every.end(), 0);
  ASSERT_EQ(every.size(), 20u);  // two pages of ten
  struct Case {
    int mode;
    int racing;
    int carrier;
    std::vector<int> open;
  } cases[] = {
      {2, 0, 5, {0}},
      {2, 3, 0, {0, 1, 2, 3}},
      {2, 99, 0, every},
      {2, 19, 0, every},
      {2, -1, 0, {}},
      {3, 4, 1, {0, 1}},
  };
  // All cases run on one menu without a restart, so order matters: -1 comes after a case that
  // opened all 20 levels, which proves that LevelLockopen() also closes buttons and doesn't merely
  // open them.
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " racing " + std::to_string(c.racing));
    store().setInt(keys::kModeNo, c.mode);
    store().setInt(keys::kRacingUnlock, c.racing);
    store().setInt(keys::kCarrierUnlock, c.carrier);
    menu().LevelLockopen();
    EXPECT_EQ(openLevels(), c.open);
    for (std::size_t i = 0; i < menu().btns.size(); ++i) {
      const bool isOpen = open(menu().btns[i]);
      // Lock image, interactable flag and animator flag have to agree after LevelLockopen().
      // SetLock() and the video reward, tested below, change only some of them.
      EXPECT_EQ(lockShown(menu().btns[i]), !isOpen) << i;
      EXPECT_EQ(menu().rewardBtn_anim[i]->getBool("unlock"), isOpen) << i;
    }
  }
}

// SetLock() only ever adds open levels here. Counter 4 opens 0 to 4, and lowering it to 1 before
// SetLock() still leaves those five open, where LevelLockopen() would have closed 2, 3 and 4.
TEST_F(SelectionTest, SetLockOpensWithoutRelockingOrAnimating) {
  auto& m = menu();
  store().setInt(keys::kModeNo, 2);
  store().setInt(keys::kRacingUnlock, 4);
  m.LevelLockopen();
  store().setInt(keys::kRacingUnlock, 1);
  m.SetLock();
  EXPECT_EQ(openLevels(), (std::vector<int>{0, 1, 2, 3, 4}));
  // Puts button 6 in a known closed state, so that its opening can only come from the SetLock()
  // call with counter 6. The animator flag staying false then shows that this path skips the
  // animation.
  m.btns[6]->getComponent<engine::UIButton>()->setInteractable(false);
  store().setInt(keys::kRacingUnlock, 6);
  m.SetLock();
  EXPECT_TRUE(open(m.btns[6]));
  EXPECT_FALSE(m.rewardBtn_anim[6]->getBool("unlock"));
}

TEST_F(SelectionTest, AVideoOpensALockedLevelForNowAndReopeningTheListLocksItAgain) {
  auto& m = menu();
  m.modeSelection(2);
  m.ModeNxtBtn();
  // Asking for the video only records which level is waiting. The button opens later, when the
  // completion handler reports a finished video.
  m.LevelWtachVideo_Button(5);
  EXPECT_TRUE(log.contains("Watch_Int5"));
  EXPECT_EQ(m.pendingLevelVideo(), 5);
  // An unfinished video must change nothing: the level stays closed and the reward key isn't even
  // created.
  m.CompleteMethod_Level(false, "Peacock Media");
  EXPECT_FALSE(open(m.btns[5]));
  EXPECT_FALSE(store().hasKey(keys::kRewardVideo));
  m.CompleteMethod_Level(true, "Marigold Ads");
  EXPECT_TRUE(open(m.btns[5]));
  // The reward makes the button usable and sets the animator flag but leaves the lock object
  // active, unlike LevelLockopen(), which switches both. Code that reads the lock to decide
  // whether a level is open would be wrong here.
  EXPECT_TRUE(lockShown(m.btns[5]));
  EXPECT_TRUE(m.rewardBtn_anim[5]->getBool("unlock"));
  EXPECT_EQ(store().getInt(keys::kRewardVideo), 5);
  EXPECT_EQ(m.reward_sound->oneShotsPlaying(), 1u);
  // Going through Next again recomputes the locks from the stored counter, which the video did not
  // raise far enough to include level 5, so the reward lasts only until the list is next opened.
  m.EnableMenu(m.levelSelection.get());
  m.ModeNxtBtn();
  EXPECT_FALSE(open(m.btns[5]));
}

TEST_F(SelectionTest, ChoosingALevelMovesTheMarkerAndStoresIt) {
  auto& m = menu();
  // Two picks in a row show that the marker moves: after 3 and then 7, only button 7 may carry it.
  m.LevelSelection(3);
  m.LevelSelection(7);
  EXPECT_EQ(store().getInt(keys::kLevelNo), 7);
  for (std::size_t i = 0; i < m.btns.size(); ++i)
    EXPECT_EQ(m.btns[i]->transform().child(1)->sceneObject().activeSelf(), i == 7) << i;
  // There are 20 buttons, so 25 is out of range. The stored level becomes 0 with a warning; it
  // does not keep the earlier 7.
  m.LevelSelection(25);
  EXPECT_EQ(store().getInt(keys::kLevelNo), 0);
  EXPECT_TRUE(log.contains("Level button 25 is outside", engine::LogLevel::Warning));
}

TEST_F(SelectionTest, TheListsPlayWaitsForALevelPickedOnThisVisit) {
  auto& m = menu();
  // Play must not trust a stored level by itself. If it did, this 7 would start a level the player
  // never picked on this list.
  store().setInt(keys::kLevelNo, 7);  // left over from the carrier mode, locked in racing
  m.modeSelection(2);
  m.ModeNxtBtn();
  auto* play = m.levelSelection->transform().find("Play")->sceneObject().getComponent<engine::UIButton>();
  auto* events = engine::UIEventSystem::of(scene());
  EXPECT_FALSE(play->interactable());
  // Clicking through the event system, not by calling the handler, is what proves the disabled
  // button swallows the press: no load is held and no loading panel appears.
  EXPECT_FALSE(events->clickObject(play->sceneObject()));
  EXPECT_EQ(m.heldLoad(), nullptr);
  EXPECT_FALSE(shown(m.loadingPnl));
  // Level 0 is a useful pick because its index is zero: it has to count as a real choice, replace
  // the stored 7 and enable Play.
  ASSERT_TRUE(events->clickObject(*m.btns[0]));
  EXPECT_EQ(store().getInt(keys::kLevelNo), 0);
  EXPECT_TRUE(play->interactable());
  // Leaving the list and coming back asks for a level again.
  m.EnableMenu(m.charcterselection.get());
  m.ModeNxtBtn();
  EXPECT_FALSE(play->interactable());
}

// The two arrows are hidden at the ends: btnslvl[0] steps back and is hidden on the first page,
// btnslvl[1] steps forward and is hidden on the second.
TEST_F(SelectionTest, LevelPagesStepBetweenTheTwoPagesAndBackReturnsToTheFirst) {
  auto& m = menu();
  m.NxtbtnLvl();
  EXPECT_EQ(m.levelPage(), 1);
  EXPECT_FALSE(m.lvlgrp[0]->activeSelf());
  EXPECT_TRUE(m.lvlgrp[1]->activeSelf());
  EXPECT_TRUE(m.btnslvl[0]->activeSelf());
  EXPECT_FALSE(m.btnslvl[1]->activeSelf());
  m.PreviousBtnLvl();
  EXPECT_TRUE(m.lvlgrp[0]->activeSelf());
  EXPECT_FALSE(m.btnslvl[0]->activeSelf());
  EXPECT_TRUE(m.btnslvl[1]->activeSelf());
  // Moves to the second page again so that BackLvlTO() has something to reset; groups, arrows and
  // page number must all return together.
  m.NxtbtnLvl();
  m.BackLvlTO();
  EXPECT_EQ(m.levelPage(), 0);
  EXPECT_TRUE(m.lvlgrp[0]->activeSelf());
  EXPECT_FALSE(m.lvlgrp[1]->activeSelf());
  EXPECT_TRUE(m.btnslvl[1]->activeSelf());
  EXPECT_FALSE(m.btnslvl[0]->activeSelf());
}

TEST_F(SelectionTest, BuyingAnEnvironmentAtExactlyItsPriceOpensItAndShortOfItOpensTheCoinsPanel) {
  auto& m = menu();
  const int price = m.LevelsPrice[2];
  // A price of zero would make price - 1 negative and the lock checks meaningless, so the test
  // stops here in that case.
  ASSERT_GT(price, 0);
  EXPECT_FALSE(m.LevelLock[0]->activeSelf());
  EXPECT_TRUE(m.LevelLock[2]->activeSelf());

  // The environment screen has to be showing first, otherwise its replacement by the coins panel
  // could not be observed.
  m.EnableMenu(m.sceneSelectionMenu.get());
  store().setInt(keys::kCurrency, price - 1);
  m.BuyLevel(2);
  EXPECT_EQ(store().getInt(keys::kCurrency), price - 1);
  EXPECT_NE(store().getString(keys::unlockLevelKey(2)), "true");
  EXPECT_FALSE(shown(m.sceneSelectionMenu));
  EXPECT_TRUE(shown(m.coinsMenu));
  EXPECT_TRUE(m.LevelLock[2]->activeSelf());

  // With exactly the price in hand the purchase goes through and leaves 0 coins, so the comparison
  // must accept equality.
  store().setInt(keys::kCurrency, price);
  m.BuyLevel(2);
  EXPECT_EQ(store().getInt(keys::kCurrency), 0);
  EXPECT_EQ(store().getString(keys::unlockLevelKey(2)), "true");
  EXPECT_FALSE(m.LevelLock[2]->activeSelf());
}

TEST_F(SelectionTest, ChoosingAnEnvironmentStoresItWithTheShownRickshaw) {
  auto& m = menu();
  m.Select_Rikshaw(4);
  m.SelectSceneEnv(3);
  for (std::size_t i = 0; i < m.selectscn.size(); ++i) EXPECT_EQ(m.selectscn[i]->activeSelf(), i == 3);
  m.SelectScene(3);
  m.SelectMode(2);
  EXPECT_EQ(store().getInt(keys::kLevelNumber), 3);
  // SelectCar() was never called, so the 4 comes from the rickshaw on show. The environment goes
  // to kLevelNumber, a different key from the kLevelNo that the level list writes.
  EXPECT_EQ(store().getInt(keys::kSelectedPlayerCarIndex), 4);
  EXPECT_EQ(store().getInt(keys::kSelectedModeIndex), 2);
  // An environment index that is out of range is stored as 0, the same fallback that
  // LevelSelection() uses.
  m.SelectScene(9);
  EXPECT_EQ(store().getInt(keys::kLevelNumber), 0);
}

TEST_F(SelectionTest, DriverPagesShowOneModelAndSelectStoresTheShownDriver) {
  auto& m = menu();
  m.NxtbtnDriver();
  EXPECT_EQ(m.driverPage(), 1);
  EXPECT_FALSE(m.manDriver[0]->activeSelf());
  EXPECT_TRUE(m.manDriver[1]->activeSelf());
  EXPECT_TRUE(m.btnsDriver[0]->activeSelf());
  EXPECT_FALSE(m.btnsDriver[1]->activeSelf());
  // Paging alone only changes the model on show; CharacterSelect() is what stores the current
  // page, first 1 and later 0.
  m.CharacterSelect();
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 1);
  EXPECT_TRUE(log.contains("Character No1"));
  m.PreviousBtnDriver();
  EXPECT_TRUE(m.manDriver[0]->activeSelf());
  EXPECT_FALSE(m.manDriver[1]->activeSelf());
  EXPECT_TRUE(m.btnsDriver[1]->activeSelf());
  EXPECT_FALSE(m.btnsDriver[0]->activeSelf());
  m.CharacterSelect();
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 0);
  // Stores a driver by index without paging. 2 is accepted although the pages shown here are 0 and
  // 1, while 7 falls back to 0.
  m.driverSelect(2);
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 2);
  m.driverSelect(7);
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 0);
}

// The small level list opens levels 0 up to, not including, the counter.
class LevelSelectionControllerTest : public testing_support::EngineFixture {};

// Here a counter of n opens n levels, 0 to n - 1, so racing 3 opens three buttons where the main
// menu would open four. A counter of 40 stops at the five buttons, and mode 1 opens none even with
// both counters at 9.
TEST_F(LevelSelectionControllerTest, OpensLevelsBelowTheCounterOnly) {
  menu::LevelSelectionController* controller = nullptr;
  startScene([&](engine::Scene& s) {
    auto& canvas = engine::ui::makeCanvas(s, "Canvas").sceneObject();
    controller = &s.createObject("Levels").addComponent<menu::LevelSelectionController>();
    for (int i = 0; i < 5; ++i) {
      auto& b = engine::ui::makeButton(canvas, "Level " + std::to_string(i), engine::ui::Layout::centered({50, 50}), "");
      // The lock must be the button's first child, because openCount reads child 0.
      engine::ui::makeImage(b.sceneObject(), "Lock", engine::ui::Layout::fill(), "lock");
      controller->btns.push_back(&b.sceneObject());
    }
  });
  frames(1);
  // Counts the open buttons and, on the way, checks that each lock is the opposite of its button's
  // state.
  auto openCount = [&] {
    int n = 0;
    for (auto& b : controller->btns) {
      const bool isOpen = b->getComponent<engine::UIButton>()->interactable();
      EXPECT_EQ(b->transform().child(0)->sceneObject().activeSelf(), !isOpen);
      n += isOpen ? 1 : 0;
    }
    return n;
  };
  struct Case {
    int mode;
    int racing;
    int carrier;
    int open;
  } cases[] = {{2, 0, 0, 0}, {2, 3, 0, 3}, {2, 40, 0, 5}, {3, 9, 2, 2}, {1, 9, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.racing);
    engine.store().setInt(progress::keys::kModeNo, c.mode);
    engine.store().setInt(progress::keys::kRacingUnlock, c.racing);
    engine.store().setInt(progress::keys::kCarrierUnlock, c.carrier);
    controller->LevelLockopen();
    EXPECT_EQ(openCount(), c.open);
  }
  controller->LevelSelection(3);
  EXPECT_EQ(engine.store().getInt(progress::keys::kLevelNo), 3);
}

}  // namespace
}  // namespace menu_testing
