/*
 * Buys one thing in a store kept in a file, lets the store die at a chosen write and reopens the
 * file to see what was saved. The list of purchases is crossed with the write positions, giving
 * eight tests. The saved coins and goods must agree, while the running game carries on with the
 * purchase either way.
 */
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "TempDir.h"
#include "engine/store/DataDirectory.h"

namespace menu_testing {
namespace {

// A purchase takes the coins and gives what was bought: the game killed at any
// write of it must leave the saved game with both or with neither.
struct Purchase {
  const char* name;
  std::function<void(menu::Tarvo_MainMenuHandler&)> buy;
  std::string boughtKey;  // read as an integer flag, or as the string "true"
  bool stringFlag;
};

// Built at the first call, so it is ready when the test instances are made during static
// initialisation.
const std::vector<Purchase>& purchases() {
  static const std::vector<Purchase> all = {
      {"Rickshaw",
       [](menu::Tarvo_MainMenuHandler& m) {
         m.EnableMenu(m.carSelectionMenu.get());
         m.Select_Rikshaw(1);
         m.YesBuy();
       },
       keys::ownedKey("TestRickshaw1"), false},
      {"Environment", [](menu::Tarvo_MainMenuHandler& m) { m.BuyLevel(1); }, keys::unlockLevelKey(1), true},
  };
  return all;
}

struct Case {
  std::size_t purchase;
  // The number of writes let through first: 0, 1 or 2 lose the purchase, 3 lets it finish.
  std::size_t killAt;
};

class PurchaseSavingTest : public MenuFixture, public testing::WithParamInterface<Case> {
 protected:
  testing_support::TempDir dir;
  std::filesystem::path file = engine::progressFileIn(dir.path());
};

constexpr int kCoins = 5000;
constexpr int kRickshawPrice = 600;
constexpr int kEnvironmentPrice = 800;
// The coins, the bought thing and the commit.
constexpr std::size_t kWritesOfAPurchase = 3;

TEST_P(PurchaseSavingTest, KilledAtAnyWriteOfAPurchaseTheSavedGameHasTheCoinsTakenAndTheThingOrNeither) {
  const Purchase& purchase = purchases()[GetParam().purchase];
  engine.setStore(engine::ProgressStore::open(file, log));
  useCatalog({{0, 0}, {kRickshawPrice, 3}});
  startMenu();
  menu().LevelsPrice = {0, kEnvironmentPrice, kEnvironmentPrice, kEnvironmentPrice};
  // Set after the start, which gives a new game its own coins.
  store().setInt(keys::kCurrency, kCoins);

  // Armed last, so that it counts the writes of the purchase and not those of the setup.
  store().injectWriteFault(engine::ProgressStore::WriteFault::Kill, GetParam().killAt);
  purchase.buy(menu());
  const int coinsAfter = store().getInt(keys::kCurrency);
  ASSERT_LT(coinsAfter, kCoins) << "the game plays on with the purchase";

  engine::Log reopenLog;
  auto saved = engine::ProgressStore::open(file, reopenLog);
  const bool bought = purchase.stringFlag ? saved->getString(purchase.boughtKey) == "true"
                                          : saved->getInt(purchase.boughtKey) == 1;
  // For the rickshaw that is 4400 coins if it was saved, otherwise the full 5000.
  EXPECT_EQ(saved->getInt(keys::kCurrency), bought ? coinsAfter : kCoins) << "coins and goods are saved together";
  EXPECT_EQ(bought, GetParam().killAt >= kWritesOfAPurchase);
}

std::vector<Case> everyWriteOfEveryPurchase() {
  std::vector<Case> cases;
  for (std::size_t p = 0; p < purchases().size(); ++p) {
    // Goes one past the last write, as the case where the purchase survives.
    for (std::size_t write = 0; write <= kWritesOfAPurchase; ++write) cases.push_back({p, write});
  }
  return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& c) {
  // Gives names such as RickshawKilledAtWrite0, unique and of letters and digits as the test
  // library requires.
  return std::string(purchases()[c.param.purchase].name) + "KilledAtWrite" + std::to_string(c.param.killAt);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, PurchaseSavingTest, testing::ValuesIn(everyWriteOfEveryPurchase()), caseName);

}  // namespace
}  // namespace menu_testing
