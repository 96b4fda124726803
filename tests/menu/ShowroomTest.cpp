/*
 * Runs the rickshaw showroom on a small made-up catalogue and checks browsing, ownership,
 * purchases, video unlocks and the choice handed to play. Selecting a rickshaw refreshes
 * everything on show, so most tests select first, then call a buy, video or select handler, and
 * compare widgets with the store. Ownership is stored under the model's name, while video counts
 * and the unlocked flag use the catalogue index, so a change to one key scheme doesn't cover the
 * other.
 */
#include "MenuFixture.h"

#include "engine/ui/UIText.h"
#include "menu/MouseOrbitImproved.h"
#include "packages/ads/AdPresenter.h"
#include "packages/ads/AdService.h"

namespace menu_testing {
namespace {

class ShowroomTest : public MenuFixture {
 protected:
  // Vehicle 0 free, 1 for 500 coins, 2 catalogue-unlocked, 3 unlocked by three videos, the rest priced.
  void SetUp() override {
    // The catalogue is replaced before startMenu(), because the menu builds its showroom copies
    // from it. The showroom screen is opened last so that its widgets can count as shown.
    MenuFixture::SetUp();
    std::vector<Car> cars{{0, 0}, {500, 2}, {900, 2, true}, {1200, 3}};
    // Adds vehicles 4 to 13 at 4000 to 13000 coins with five videos each, making 14 in all. The
    // wrap-around and tag tests depend on 13 being the last index.
    for (int i = 4; i < 14; ++i) cars.push_back({1000 * i, 5});
    useCatalog(cars);
    startMenu();
    menu().EnableMenu(menu().carSelectionMenu.get());
  }
  std::string priceText() { return menu().CarPrice->getComponentInChildren<engine::UIText>(true)->text; }
  // The widgets form two opposite groups: select and modify for an owned rickshaw; buy, lock and
  // cash background for one that isn't. Checking both groups catches a widget left over from the
  // previous rickshaw.
  void expectOwnedWidgets(bool owned) {
    auto& m = menu();
    EXPECT_EQ(shown(m.selectCarButton), owned);
    EXPECT_EQ(shown(m.modCarPanel), owned);
    EXPECT_EQ(shown(m.buyCarButton), !owned);
    EXPECT_EQ(shown(m.CarLock), !owned);
    EXPECT_EQ(shown(m.CarCashBg), !owned);
  }
  std::string ownedKey(int vehicle) { return keys::ownedKey("TestRickshaw" + std::to_string(vehicle)); }
};

TEST_F(ShowroomTest, FreeAndCatalogueUnlockedRickshawsAreOwnedWhenShownAndPricedOnesShowTheirPrice) {
  auto& m = menu();
  EXPECT_EQ(priceText(), "Owned");
  expectOwnedWidgets(true);
  // Being unlocked in the catalogue writes nothing by itself. Only showing rickshaw 2 stores its
  // ownership, under both keys checked below.
  EXPECT_FALSE(store().hasKey(keys::unlockedRickshawKey(2)));
  m.Select_Rikshaw(1);
  EXPECT_EQ(priceText(), "500");
  expectOwnedWidgets(false);
  EXPECT_EQ(store().getInt(ownedKey(1)), 0);
  m.Select_Rikshaw(2);
  EXPECT_EQ(priceText(), "Owned");
  EXPECT_EQ(store().getInt(ownedKey(2)), 1);
  EXPECT_EQ(store().getInt(keys::unlockedRickshawKey(2)), 1);
  EXPECT_EQ(m.rikshaName->text, "Test 2");
}

TEST_F(ShowroomTest, TheShowroomShowsOneCopyOfEachModelOnTheStand) {
  auto& m = menu();
  ASSERT_EQ(m.createdCars.size(), 14u);
  m.Select_Rikshaw(3);
  // Every model is created up front under the stand, and selecting only switches which copy is
  // active, so exactly one may be active at a time.
  for (std::size_t i = 0; i < m.createdCars.size(); ++i) {
    EXPECT_EQ(m.createdCars[i]->name(), "TestRickshaw" + std::to_string(i) + "(Clone)");
    EXPECT_EQ(m.createdCars[i]->transform().parent(), &m.carParent->transform());
    EXPECT_EQ(m.createdCars[i]->activeSelf(), i == 3);
  }
}

TEST_F(ShowroomTest, BuyingAtExactlyThePriceSucceedsAndOneCoinShortStoresNothing) {
  struct Case {
    int coins;
    bool bought;
  } cases[] = {{500, true}, {499, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    auto& m = menu();
    store().setInt(keys::kCurrency, c.coins);
    // The first round buys rickshaw 1, so its ownership is cleared before the second. Selecting it
    // afterwards makes the showroom read the cleared value again.
    store().setInt(ownedKey(1), 0);
    m.Select_Rikshaw(1);
    m.BuyCar();
    // The panel names read the other way round: NotCashPop is the one that appears when the coins
    // suffice and is answered by YesBuy(), while buyCarPop appears at 499 coins and is closed by
    // NotBuy().
    EXPECT_EQ(shown(m.NotCashPop), c.bought);
    EXPECT_EQ(shown(m.buyCarPop), !c.bought);
    if (c.bought) m.YesBuy();
    else m.NotBuy();
    EXPECT_EQ(store().getInt(keys::kCurrency), c.bought ? 0 : c.coins);
    EXPECT_EQ(store().getInt(ownedKey(1)), c.bought ? 1 : 0);
    EXPECT_EQ(priceText(), c.bought ? "Owned" : "500");
    EXPECT_FALSE(shown(m.NotCashPop));
    EXPECT_FALSE(shown(m.buyCarPop));
  }
  EXPECT_EQ(log.count("Buy Car with Currency", engine::LogLevel::Error), 1u);
}

TEST_F(ShowroomTest, TheCelebrationShowsForTwoSecondsAfterAPurchase) {
  auto& m = menu();
  store().setInt(keys::kCurrency, 600);
  m.Select_Rikshaw(1);
  m.BuyCar();
  m.YesBuy();
  EXPECT_TRUE(shown(m.openingPart));
  // The checks fall at 1.9 and 2.1 seconds, either side of the two-second limit, which leaves room
  // for frame rounding.
  runFor(1.9f);
  EXPECT_TRUE(shown(m.openingPart));
  runFor(0.2f);
  EXPECT_FALSE(shown(m.openingPart));
}

TEST_F(ShowroomTest, NextAndPreviousWrapAroundTheCatalogue) {
  auto& m = menu();
  m.Select_Rikshaw(13);
  // With 14 entries, a step forward from 13 lands on 0 and a step back from 0 returns to 13.
  // Index, name and active model have to move together.
  m.PositiveCarIndex();
  EXPECT_EQ(m.carIndex, 0);
  EXPECT_EQ(m.rikshaName->text, "Test 0");
  m.NegativeCarIndex();
  EXPECT_EQ(m.carIndex, 13);
  EXPECT_TRUE(m.createdCars[13]->activeSelf());
  EXPECT_EQ(m.rikshaName->text, "Test 13");
}

TEST_F(ShowroomTest, TheTagsMarkRickshawsTenToThirteen) {
  struct Case {
    int from;  // stepping forward from here
    bool myTag;
    bool newTag;
  } cases[] = {{8, false, false}, {9, false, true}, {10, true, true}, {11, true, true}, {12, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + 1);
    auto& m = menu();
    m.Select_Rikshaw(c.from);
    m.PositiveCarIndex();
    EXPECT_EQ(shown(m.MyTag), c.myTag);
    EXPECT_EQ(shown(m.NewTag), c.newTag);
  }
  // Stepping back shows the same marks.
  menu().Select_Rikshaw(10);
  menu().NegativeCarIndex();
  EXPECT_FALSE(shown(menu().NewTag));
}

TEST_F(ShowroomTest, SelectingWritesTheVehicleForBothHandOverKeys) {
  auto& m = menu();
  m.Select_Rikshaw(2);
  m.SelectCar();
  EXPECT_EQ(store().getInt(keys::kSelectedPlayerCarIndex), 2);
  // The two handlers write different keys, and SelectCar() must leave kVehNo alone; only
  // RikshawSelect() fills it.
  EXPECT_FALSE(store().hasKey(keys::kVehNo));
  m.RikshawSelect();
  EXPECT_EQ(store().getInt(keys::kVehNo), 2);
}

TEST_F(ShowroomTest, TheThirdCompletedVideoUnlocksAndAnEarlyCloseCountsNothing) {
  auto& m = menu();
  m.Select_Rikshaw(3);
  EXPECT_EQ(m.totalwatch_vide0txt->text, "3");
  // Rickshaw 3 needs three videos. Completed, closed early, completed gives a count of 2, so it is
  // still locked, and the next completed one unlocks it whichever network served it.
  m.CompleteMethod_Vehicle(true, "Marigold Ads");
  m.CompleteMethod_Vehicle(false, "Peacock Media");
  m.CompleteMethod_Vehicle(true, "Monsoon Network");
  EXPECT_EQ(store().getInt(keys::totalVideosKey(3)), 2);
  EXPECT_EQ(m.Watchedvideo_text->text, "2");
  EXPECT_EQ(store().getInt(ownedKey(3)), 0);
  EXPECT_TRUE(log.contains("Closed rewarded from: Peacock Media -> Completed False"));
  m.CompleteMethod_Vehicle(true, "Marigold Ads");
  EXPECT_EQ(store().getInt(ownedKey(3)), 1);
  EXPECT_EQ(priceText(), "Owned");
  EXPECT_TRUE(shown(m.openingPart));
  EXPECT_EQ(m.reward_sound->oneShotsPlaying(), 1u);
  // Every further video for the owned rickshaw counts and celebrates again.
  m.CompleteMethod_Vehicle(true, "Marigold Ads");
  EXPECT_EQ(store().getInt(keys::totalVideosKey(3)), 4);
  // No frames run between the two rewards, so the first sound is still playing and the count
  // reaches 2.
  EXPECT_EQ(m.reward_sound->oneShotsPlaying(), 2u);
}

TEST_F(ShowroomTest, TheSponsorVideoPaysOnlyWhenWatchedToTheEnd) {
  auto& m = menu();
  m.Select_Rikshaw(1);
  m.Rewarded_Video_Vehicle();
  // The overlay is looked up and checked only after a couple of frames, once the request has had
  // time to reach the screen.
  frames(2);
  auto* presenter = scene().findObjectOfType<packages::AdPresenter>();
  ASSERT_NE(presenter, nullptr);
  EXPECT_TRUE(shown(presenter->overlayPanel()));
  // Closing before the countdown ends reports the video as not completed, so the count stays 0.
  presenter->Close();
  EXPECT_EQ(store().getInt(keys::totalVideosKey(1)), 0);
  EXPECT_TRUE(log.contains("-> Completed False"));
  m.Rewarded_Video_Vehicle();
  // The countdown runs in real time, so a paused game still gets there.
  engine.time().setTimeScale(0.0f);
  runFor(packages::AdService::kRewardedVideoSeconds + 0.2f);
  EXPECT_EQ(store().getInt(keys::totalVideosKey(1)), 1);
  EXPECT_EQ(log.count("-> Completed True"), 1u);
  EXPECT_FALSE(shown(presenter->overlayPanel()));
}

TEST_F(ShowroomTest, AShowroomIndexOutsideTheCatalogueFallsBackToTheFirstRickshawWithAWarning) {
  auto& m = menu();
  // Sets the index directly, past the selecting handlers, so the range check has to sit in
  // SpawnCar() itself. The warning quotes the bad value, 40, and the valid range 0 to 13.
  m.carIndex = 40;
  m.SpawnCar();
  EXPECT_EQ(m.carIndex, 0);
  EXPECT_TRUE(m.createdCars[0]->activeSelf());
  EXPECT_TRUE(log.contains("Showroom rickshaw 40 is outside 0..13", engine::LogLevel::Warning));
  m.Select_Rikshaw(-3);
  EXPECT_EQ(m.carIndex, 0);
}

TEST_F(ShowroomTest, EnteringTheShowroomStartsTheOrbitCameraAndHidesTheDrivers) {
  auto& m = menu();
  // Starts from the opposite of the expected result, a driver visible and the stand hidden, so
  // both changes must come from CarActive().
  m.manDriver[0]->setActive(true);
  m.carParent->setActive(false);
  m.CarActive();
  EXPECT_TRUE(m.carParent->activeSelf());
  EXPECT_FALSE(m.manDriver[0]->activeSelf());
  EXPECT_FALSE(m.manDriver[1]->activeSelf());
  EXPECT_TRUE(m.camera->getComponent<menu::MouseOrbitImproved>()->enabled());
}

}  // namespace
}  // namespace menu_testing
