#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "packages/racingkit/GameProperties.h"
#include "packages/racingkit/PlayerCarCatalog.h"

namespace {

std::filesystem::path dataFile(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / name;
}

TEST(PlayerCarCatalogTest, TheShippedCatalogueIsAFairLadderOfAtLeastFourteenRickshaws) {
  engine::Log log;
  const auto catalog = packages::PlayerCarCatalog::load(dataFile("catalog.json"), log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_TRUE(catalog.loaded());
  ASSERT_GE(catalog.size(), 14u);
  EXPECT_EQ(catalog.cars[0].price, 0);
  std::set<std::string> models;
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const auto& car = catalog.cars[i];
    SCOPED_TRACE(car.modelName);
    EXPECT_TRUE(models.insert(car.modelName).second) << "two rickshaws would share one ownership key";
    EXPECT_FALSE(car.displayName.empty());
    EXPECT_FALSE(car.description.empty());
    if (i == 0) continue;
    const auto& before = catalog.cars[i - 1];
    EXPECT_GT(car.price, before.price);
    EXPECT_GE(car.videoTarget, before.videoTarget);
    EXPECT_GT(car.videoTarget, 0);
    // With wins paying 100 to 600 coins, the next rickshaw is a handful of
    // wins away, never a grind of dozens.
    const int step = car.price - before.price;
    EXPECT_GE(step, 300);
    EXPECT_LE(step, 3000);
  }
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
    EXPECT_FALSE(catalog.loaded());
    EXPECT_TRUE(log.contains("broken.json")) << log.lines().back().text;
    EXPECT_TRUE(log.contains(c.message)) << log.lines().back().text;
  }
  engine::Log log;
  EXPECT_EQ(packages::PlayerCarCatalog::load("/nonexistent/catalog.json", log).size(), 1u);
  EXPECT_TRUE(log.contains("/nonexistent/catalog.json: cannot be read"));
}

TEST(PlayerCarCatalogTest, ABadFieldIsNamedAndReplacedBySomethingSafe) {
  engine::Log log;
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
  EXPECT_FALSE(log.contains("rickshaws[0]"));
}

TEST(GamePropertiesTest, TheShippedSettingsLoadAndAWrongFieldKeepsItsDefault) {
  engine::Log log;
  const auto shipped = packages::GameProperties::load(dataFile("menu.json"), log);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(shipped.menuSoundtracks.empty());
  EXPECT_FALSE(shipped.testing);

  const auto odd = packages::GameProperties::fromJsonText(
      R"({"gameProperties": {"testing": "yes", "crashThreshold": -3, "menuSoundtracks": ["A", 4], "trafficCarLayer": 40,
          "sirenClip": "Wail"}})",
      "menu.json", log);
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

}  // namespace
