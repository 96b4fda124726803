/*
 * Checks the showroom and driver stand by driving the running menu and reading what the scene then
 * shows. The fixture swaps in a five-vehicle catalogue and opens the showroom, so each test starts
 * with vehicle 0 on the stand. Tests mostly call the menu handler's methods directly, let at least
 * one frame pass, then look at panels, texts, rectangles or directions. Coins are written straight
 * to the store, and that has to happen before a purchase is tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "menu/MenuFixture.h"

namespace {

namespace keys = progress::keys;
using engine::SceneObject;
using engine::Vector3;

// The showroom and driver stand of the real menu, on a small catalogue:
// 0 free, 1 for 500 coins or two videos, 2 unlocked by the catalogue,
// 3 for 700 coins and no videos, 4 for 300 coins or one video.
class MenuShowroomDetailsTest : public menu_testing::MenuFixture {
 protected:
  // The catalogue goes in before the menu starts, so that the menu comes up on these five
  // vehicles. The position of an entry is the vehicle number the tests pass to Select_Rikshaw.
  void SetUp() override {
    MenuFixture::SetUp();
    useCatalog({{0, 0}, {500, 2}, {900, 2, true}, {700, 0}, {300, 1}});
    startMenu();
    menu().EnableMenu(menu().carSelectionMenu.get());
    frames(1);
  }
  // A missing object is recorded as a failure, and the showroom panel is returned in its place,
  // because a reference has to refer to something. Callers that then ask for a component should be
  // ready for the panel not having it.
  SceneObject& named(const char* name) {
    SceneObject* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? *o : *menu().carSelectionMenu;
  }
  // The chips whose "Chosen" frame is lit.
  std::vector<int> markedChips() {
    // Collects indices in child order and skips chips without a "Chosen" child. Comparing the
    // whole list with one index proves both that this chip is marked and that no other is.
    std::vector<int> marked;
    engine::Transform& chips = menu().scroll->content->transform();
    for (std::size_t i = 0; i < chips.childCount(); ++i)
      if (engine::Transform* mark = chips.child(i)->find("Chosen"); mark && mark->sceneObject().activeInHierarchy())
        marked.push_back(static_cast<int>(i));
    return marked;
  }
  bool watchButtonShown() { return scene().find("Watch Video") != nullptr; }
  // The placeholder makes a popup without its message fail the text comparison with a readable
  // value instead of dereferencing null.
  std::string popupMessage(const engine::Ref<SceneObject>& popup) {
    engine::Transform* message = popup->transform().find("Card/Message");
    return message ? message->sceneObject().getComponent<engine::UIText>()->text : "(no message)";
  }
  // Buys the vehicle on the stand: BuyCar asks and YesBuy confirms, with a frame between for the
  // popup. The caller must already have selected the vehicle and stored enough coins.
  void buyShown() {
    menu().BuyCar();
    frames(1);
    menu().YesBuy();
    frames(1);
  }
};

TEST_F(MenuShowroomDetailsTest, TheChipOfTheRickshawOnTheStandIsTheOneMarked) {
  auto& m = menu();
  EXPECT_EQ(markedChips(), std::vector<int>{0}) << "the first rickshaw shown";
  // Each step continues from where the last one ended. With five vehicles the marks go 3, 4, then
  // wrap to 0, and one step back wraps to 4.
  struct Step {
    const char* press;
    void (*act)(menu::Tarvo_MainMenuHandler&);
    int marked;
  } steps[] = {
      {"chip 3", [](menu::Tarvo_MainMenuHandler& h) { h.Select_Rikshaw(3); }, 3},
      {"next", [](menu::Tarvo_MainMenuHandler& h) { h.PositiveCarIndex(); }, 4},
      {"next past the last", [](menu::Tarvo_MainMenuHandler& h) { h.PositiveCarIndex(); }, 0},
      {"previous past the first", [](menu::Tarvo_MainMenuHandler& h) { h.NegativeCarIndex(); }, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.press);
    step.act(m);
    frames(1);
    EXPECT_EQ(markedChips(), std::vector<int>{step.marked});
  }
}

TEST_F(MenuShowroomDetailsTest, WatchToUnlockIsOfferedOnlyForARickshawVideosCanStillUnlock) {
  struct Case {
    int vehicle;
    bool offered;
    const char* why;
  } cases[] = {
      {0, false, "free, so owned"},       {1, true, "priced, two videos open it"},
      {2, false, "opened by the catalogue"}, {3, false, "no videos open it"},
      {4, true, "priced, one video opens it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    menu().Select_Rikshaw(c.vehicle);
    frames(1);
    EXPECT_EQ(watchButtonShown(), c.offered);
  }
  // Exactly the price of vehicle 1, which the table above showed with the video offer, so the
  // purchase is what takes the offer away.
  store().setInt(keys::kCurrency, 500);
  menu().Select_Rikshaw(1);
  buyShown();
  EXPECT_FALSE(watchButtonShown()) << "bought with coins";
}

TEST_F(MenuShowroomDetailsTest, ThePurchasePopupsNameTheRickshawAndItsPrice) {
  struct Case {
    int vehicle;
    int coins;
    bool confirms;
    const char* message;
  } cases[] = {
      {1, 500, true, "Buy Test 1 for 500 coins?"},
      {4, 900, true, "Buy Test 4 for 300 coins?"},
      {1, 499, false, "You need 500 coins for Test 1"},
      {3, 0, false, "You need 700 coins for Test 3"},
  };
  // No case confirms its purchase, so vehicle 1 is still for sale when it returns with 499 coins,
  // one short of its price.
  auto& m = menu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    store().setInt(keys::kCurrency, c.coins);
    m.Select_Rikshaw(c.vehicle);
    m.BuyCar();
    frames(1);
    // The member names read the other way round: NotCashPop is the popup that asks for
    // confirmation when the coins suffice, and buyCarPop the one that says how many are needed.
    const auto& popup = c.confirms ? m.NotCashPop : m.buyCarPop;
    ASSERT_TRUE(shown(popup));
    EXPECT_EQ(popupMessage(popup), c.message);
    m.NotBuy();
  }
}

TEST_F(MenuShowroomDetailsTest, TheUnlockCheerLeavesWithTheShowroom) {
  auto& m = menu();
  store().setInt(keys::kCurrency, 500);
  m.Select_Rikshaw(1);
  buyShown();
  ASSERT_TRUE(shown(m.openingPart)) << "the cheer over the showroom";
  ASSERT_TRUE(named("Select").getComponent<engine::UIButton>()->click());
  frames(1);
  EXPECT_TRUE(shown(m.charcterselection));
  EXPECT_FALSE(shown(m.openingPart)) << "no cheer over the driver";
  // Waits with the showroom closed, so that the return below comes after the cheer's time has run
  // out.
  runFor(2.5f);
  m.EnableMenu(m.carSelectionMenu.get());
  frames(1);
  EXPECT_FALSE(shown(m.openingPart)) << "nor on coming back once it is over";
}

// The page dots and the rickshaw: the dots sit low, under the price, clear of
// every control of the showroom.
TEST_F(MenuShowroomDetailsTest, ThePageDotsSitUnderThePriceClearOfTheControls) {
  auto& m = menu();
  const engine::Rect price = m.CarPrice->getComponent<engine::UIRect>()->screenRect();
  const engine::Rect select = m.selectCarButton->getComponent<engine::UIRect>()->screenRect();
  ASSERT_EQ(m.Dot.size(), 3u);
  for (const auto& dot : m.Dot) {
    const engine::Rect r = dot->getComponent<engine::UIRect>()->screenRect();
    // Screen y grows downwards here, so a dot whose top edge is at or past the price's bottom edge
    // lies under it.
    EXPECT_GE(r.yMin(), price.yMax()) << dot->name() << " under the price";
    EXPECT_LE(r.yMax(), select.yMin()) << dot->name() << " over the main button";
  }
}

TEST_F(MenuShowroomDetailsTest, EachDriverShownFacesTheCameraHoweverLongTheStandHasTurned) {
  auto& m = menu();
  ASSERT_TRUE(named("Select").getComponent<engine::UIButton>()->click());
  ASSERT_EQ(m.manDriver.size(), 2u);
  const Vector3 camera = m.camera->transform().position();
  // Gives the angle in degrees between where the driver faces and where the camera is. Both
  // directions are flattened to the ground, so the camera's height does not count as turning away.
  auto facesCamera = [&](const SceneObject& driver) {
    Vector3 toCamera = camera - driver.transform().position();
    Vector3 facing = driver.transform().rotation().forward();
    toCamera.y = facing.y = 0.0f;
    return Vector3::angle(facing, toCamera);
  };
  constexpr float kMostDegreesOffCamera = 30.0f;
  // At 12 degrees a second the stand is side-on after 7.5 s and back-on after 15 s.
  for (float waited : {0.5f, 7.5f, 15.0f}) {
    SCOPED_TRACE("shown after " + std::to_string(waited) + " s");
    runFor(waited);
    m.NxtbtnDriver();
    frames(1);
    ASSERT_TRUE(shown(m.manDriver[1]));
    EXPECT_LT(facesCamera(*m.manDriver[1]), kMostDegreesOffCamera) << "the second driver";
    runFor(waited);
    m.PreviousBtnDriver();
    frames(1);
    ASSERT_TRUE(shown(m.manDriver[0]));
    EXPECT_LT(facesCamera(*m.manDriver[0]), kMostDegreesOffCamera) << "the first driver";
  }
}

}  // namespace
