/*
 * Checks the shipped showroom and settings files and the loaders that read them. Some tests read
 * the real assets and hold prices and video targets to what the racing levels pay, so changing a
 * level's reward can fail a price test here. Others feed small broken texts to the loaders and
 * expect a usable result, with a log line that names the file and the field.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "packages/racingkit/GameProperties.h"
#include "packages/racingkit/PlayerCarCatalog.h"

namespace {

std::filesystem::path dataFile(const char* name) {
  return std::filesystem::path(RICKSHAW_SOURCE_ASSETS) / name;
}

TEST(PlayerCarCatalogTest, TheShippedCatalogueHasAtLeastFourteenDistinctRickshawsTheFirstFree) {
  engine::Log log;
  const auto catalog = packages::PlayerCarCatalog::load(dataFile("catalog.json"), log);
  // The first log line is read only when the check fails, and then there is at least one.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_TRUE(catalog.loaded());
  ASSERT_GE(catalog.size(), 14u);
  EXPECT_EQ(catalog.cars[0].price, 0);
  std::set<std::string> models;
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const auto& car = catalog.cars[i];
    SCOPED_TRACE(car.modelName);
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(models.insert(car.modelName).second) << "two rickshaws would share one ownership key";
    EXPECT_FALSE(car.displayName.empty());
    EXPECT_FALSE(car.description.empty());
    // The first rickshaw is free and has no predecessor, so the comparisons start with the second.
    if (i == 0) continue;
    EXPECT_GT(car.price, catalog.cars[i - 1].price);
    // Prices must rise at every step, while neighbours may share a video target.
    EXPECT_GE(car.videoTarget, catalog.cars[i - 1].videoTarget);
    EXPECT_GT(car.videoTarget, 0);
  }
}

// What winning each racing level pays (time reward + level reward), in order.
std::vector<int> racingWinPayouts() {
  std::vector<int> payouts;
  // Levels are numbered from 0 and the first number without a file ends the list, so a gap in the
  // numbering would hide the levels after it.
  for (int level = 0;; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/racing_%02d.json", level);
    std::ifstream in(dataFile(name));
    if (!in) break;
    // The last argument turns exceptions off: a file that does not parse comes back as discarded
    // and ends the list like a missing one.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) break;
    // A reward field that is absent counts as 0.
    payouts.push_back(doc.value("timeReward", 0) + doc.value("levelReward", 0));
  }
  return payouts;
}

// Prices against what play pays: a new player buys a first rickshaw after a
// few wins, one pass through the racing levels buys the first half of the
// showroom, and the whole showroom is a goal of a few passes, not a grind.
// Sponsor videos are a fair second road: a rickshaw never takes more of its
// own videos than the 500-coin videos it is worth.
TEST(PlayerCarCatalogTest, PricesAndVideoTargetsFollowTheRacingRewards) {
  constexpr int kWelcomeCoins = 100;
  constexpr int kCashVideoCoins = 500;
  engine::Log log;
  const auto catalog = packages::PlayerCarCatalog::load(dataFile("catalog.json"), log);
  const std::vector<int> payouts = racingWinPayouts();
  // Ten payouts are required before the code below indexes the first four and dereferences the
  // largest.
  ASSERT_GE(payouts.size(), 10u);
  ASSERT_GE(catalog.size(), 14u);
  const int onePass = std::accumulate(payouts.begin(), payouts.end(), 0);
  const int bestWin = *std::max_element(payouts.begin(), payouts.end());

  EXPECT_LE(catalog.cars[1].price, kWelcomeCoins + payouts[0] + payouts[1] + payouts[2] + payouts[3])
      << "the first rickshaw to buy should take no more than the first four wins";

  // With 14 rickshaws half is 7, so indexes 1 to 6 are added to firstHalf; the free one at index 0
  // costs nothing and is skipped.
  const std::size_t half = catalog.size() / 2;
  int firstHalf = 0;
  int fleet = 0;
  for (std::size_t i = 1; i < catalog.size(); ++i) {
    const auto& car = catalog.cars[i];
    SCOPED_TRACE(car.displayName);
    if (i < half) firstHalf += car.price;
    fleet += car.price;
    // The step up from the rickshaw before is limited as well as the price itself, so one big gap
    // fails even when both prices are within bounds.
    EXPECT_LE(car.price - catalog.cars[i - 1].price, 4 * bestWin) << "the next rickshaw is a handful of wins away";
    EXPECT_LE(car.price, 8 * bestWin);
    // The division drops the remainder: a price of 2600 allows 5 videos. Below 500 it gives 0,
    // which is raised to 1 because a rickshaw for sale needs a target above zero.
    EXPECT_LE(car.videoTarget, std::max(1, car.price / kCashVideoCoins))
        << "its own videos would be a worse deal than coin videos";
  }
  EXPECT_LE(firstHalf, kWelcomeCoins + onePass) << "one pass of the racing levels buys the first half of the showroom";
  // Together these two bounds keep the whole showroom between one and a half and four passes.
  EXPECT_GE(fleet, onePass + onePass / 2) << "the whole showroom should outlast one pass";
  EXPECT_LE(fleet, 4 * onePass) << "the whole showroom should be a few passes away";
}

TEST(PlayerCarCatalogTest, BrokenFilesFallBackToOneFreeRickshawAndSayWhichFile) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {"{}", "field \"rickshaws\" is missing"},
      {"{\"rickshaws\": []}", "field \"rickshaws\" is missing, empty"},
      {"{\"rickshaws\": [1, 2]}", "no usable entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Log log;
    const auto catalog = packages::PlayerCarCatalog::fromJsonText(c.text, "broken.json", log);
    ASSERT_EQ(catalog.size(), 1u);
    EXPECT_EQ(catalog.cars[0].price, 0);
    // A fallback and a real catalogue can both hold one rickshaw, so loaded() is what tells them
    // apart.
    EXPECT_FALSE(catalog.loaded());
    EXPECT_TRUE(log.contains("broken.json")) << log.lines().back().text;
    EXPECT_TRUE(log.contains(c.message)) << log.lines().back().text;
  }
  engine::Log log;
  // A file that cannot be read ends in the same single rickshaw as a broken text.
  EXPECT_EQ(packages::PlayerCarCatalog::load("/nonexistent/catalog.json", log).size(), 1u);
  EXPECT_TRUE(log.contains("/nonexistent/catalog.json: cannot be read"));
}

TEST(PlayerCarCatalogTest, ABadFieldIsNamedAndReplacedBySomethingSafe) {
  engine::Log log;
  // The second entry is wrong in five fields, and each is replaced on its own instead of dropping
  // the entry. The repeated model takes its index and becomes A_1, the price of -5 becomes 1000,
  // and the worded video count becomes 3.
  const auto catalog = packages::PlayerCarCatalog::fromJsonText(R"({"rickshaws": [
      {"model": "A", "name": "A", "description": "d", "price": 0, "videos": 0, "paint": "#FFFFFF", "trim": "#000000"},
      {"model": "A", "name": "B", "description": "d", "price": -5, "videos": "three", "unlocked": "yes",
       "paint": "red", "trim": "#000000"}
    ]})",
                                                                "cars.json", log);
  ASSERT_EQ(catalog.size(), 2u);
  const auto& b = catalog.cars[1];
  EXPECT_EQ(b.modelName, "A_1");
  EXPECT_EQ(b.price, 1000);
  EXPECT_EQ(b.videoTarget, 3);
  EXPECT_FALSE(b.unlocked);
  EXPECT_TRUE(log.contains("cars.json: rickshaws[1]: field \"model\" repeats \"A\""));
  EXPECT_TRUE(log.contains("cars.json: rickshaws[1]: field \"price\" is out of range (-5)"));
  EXPECT_TRUE(log.contains("cars.json: rickshaws[1]: field \"videos\""));
  EXPECT_TRUE(log.contains("cars.json: rickshaws[1]: field \"unlocked\""));
  EXPECT_TRUE(log.contains("cars.json: rickshaws[1]: field \"paint\""));
  // The first entry is correct, so no complaint may name it.
  EXPECT_FALSE(log.contains("rickshaws[0]"));
}

TEST(GamePropertiesTest, TheShippedSettingsLoadAndAWrongFieldKeepsItsDefault) {
  engine::Log log;
  const auto shipped = packages::GameProperties::load(dataFile("menu.json"), log);
  EXPECT_TRUE(log.lines().empty());
  // The menu's own music is the one tune of the menu, so its toggle silences the menu.
  EXPECT_TRUE(shipped.menuSoundtracks.empty());
  EXPECT_FALSE(shipped.gameplaySoundtracks.empty());
  EXPECT_FALSE(shipped.testing);

  // One bad element rejects a whole list: the tracks \"A\" and 4 give the default list, not a list
  // with just \"A\". The valid siren clip shows that a good field survives beside bad ones.
  const auto odd = packages::GameProperties::fromJsonText(
      R"({"gameProperties": {"testing": "yes", "crashThreshold": -3, "menuSoundtracks": ["A", 4], "trafficCarLayer": 40,
          "sirenClip": "Wail"}})",
      "menu.json", log);
  // Comparing with a default-constructed object keeps this test right when a default is changed.
  const packages::GameProperties defaults;
  EXPECT_EQ(odd.testing, defaults.testing);
  EXPECT_FLOAT_EQ(odd.crashThreshold, defaults.crashThreshold);
  EXPECT_EQ(odd.menuSoundtracks, defaults.menuSoundtracks);
  EXPECT_EQ(odd.trafficCarLayer, defaults.trafficCarLayer);
  EXPECT_EQ(odd.sirenClip, "Wail");
  for (const char* field : {"gameProperties.testing", "gameProperties.crashThreshold", "gameProperties.menuSoundtracks",
                            "gameProperties.trafficCarLayer"})
    EXPECT_TRUE(log.contains(std::string("menu.json: field \"") + field + "\"")) << field;
}

TEST(PlayerCarCatalogTest, TheBombDrivesVehicleIsNeverSoldAndFastEnoughToArmTheBomb) {
  engine::Log log;
  const auto shipped = packages::PlayerCarCatalog::load(dataFile("catalog.json"), log);
  const packages::BombModeCar& bomb = shipped.bombModeCar;
  EXPECT_TRUE(log.lines().empty());
  constexpr float kArmingSpeed = 80.0f;  // km/h
  // The margin of a fifth means a top speed above 96 km/h.
  EXPECT_GT(bomb.topSpeed, kArmingSpeed * 1.2f) << "room above the arming speed to pass traffic";
  // The index points into the showroom list, so it has to stay below the list's size.
  EXPECT_LT(bomb.tuningIndex, static_cast<int>(shipped.size()));
  for (const auto& car : shipped.cars) EXPECT_NE(car.modelName, bomb.look.modelName) << "it is not in the showroom";

  // An absent section is allowed and falls back to index 0 without a complaint. An index past the
  // list, here 5 with one rickshaw, and a section that is not an object fall back to 0 as well,
  // but are logged.
  const struct {
    const char* name;
    const char* json;
    const char* logged;  // empty: nothing
    int tuningIndex;
  } cases[] = {
      {"absent", R"({"rickshaws": [{"model": "A", "price": 0}, {"model": "B"}]})", "", 0},
      {"tuning past the list", R"({"rickshaws": [{"model": "A", "price": 0}], "bombModeVehicle": {"tuning": 5}})",
       "names no rickshaw", 0},
      {"not an object", R"({"rickshaws": [{"model": "A", "price": 0}], "bombModeVehicle": 3})", "not an object", 0},
  };
  for (const auto& c : cases) {
    // Each case gets its own log, so a message from one row cannot satisfy or fail another.
    engine::Log caseLog;
    const auto catalog = packages::PlayerCarCatalog::fromJsonText(c.json, "catalog.json", caseLog);
    EXPECT_EQ(catalog.bombModeCar.tuningIndex, c.tuningIndex) << c.name;
    if (*c.logged) {
      EXPECT_TRUE(caseLog.contains(c.logged)) << c.name;
    } else {
      // Only lines about the bomb vehicle are ruled out; the short entries in these texts may
      // still be logged for other fields.
      EXPECT_FALSE(caseLog.contains("bombModeVehicle")) << c.name;
    }
  }
}

}  // namespace
