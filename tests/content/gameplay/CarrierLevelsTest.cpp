/*
 * Tests the reading of carrier level files in two ways. Small JSON texts are written to a
 * temporary file and loaded one at a time, to see which fields are accepted, refused or replaced
 * by a default and what the log says about it. The shipped levels are then loaded together with
 * the real town and compared in order for length, pay, seats and checkpoint positions.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "content/gameplay/CarrierLevels.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/TownLayout.h"
#include "engine/core/Log.h"

namespace {

using content::CarrierLevel;
using content::CarrierLevels;

std::filesystem::path dataDir() { return RICKSHAW_SOURCE_ASSETS; }

class CarrierLevelFileTest : public testing::Test {
 protected:
  testing_support::TempDir dir;
  engine::Log log;
  content::TownLayout town;

  // The file name is fixed because the tests look for it in the log. The unnamed stream closes at
  // the end of its statement, so the text is on disk before loadLevel() reads it.
  CarrierLevel loadText(const std::string& text) {
    const auto file = dir.path() / "carrier_00.json";
    std::ofstream(file) << text;
    return CarrierLevels::loadLevel(file, town, log);
  }
};

TEST_F(CarrierLevelFileTest, AGoodFileReadsTheCarrierFieldsOnTopOfTheRoute) {
  const CarrierLevel level = loadText(R"({"route": [[0,0],[0,2],[3,2]], "parkedAt": 25, "pickupAt": 100,
      "passengers": 3, "checkpoints": [200], "currencyGiven": 250, "timeReward": 30, "levelReward": 120,
      "hits": 4, "timeLimit": 180})");
  ASSERT_TRUE(level.valid);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FLOAT_EQ(level.parkedAt, 25.0f);
  EXPECT_FLOAT_EQ(level.pickupAt, 100.0f);
  EXPECT_EQ(level.passengers, 3);
  EXPECT_EQ(level.currencyGiven, 250);
  EXPECT_EQ(level.timeLimitSeconds, 180);
  EXPECT_EQ(level.course.hits, 4);
  EXPECT_EQ(level.course.levelReward, 120);
  ASSERT_EQ(level.course.checkpoints.size(), 1u);
}

// A level that cannot be played is refused with a line naming the file and
// the field; a value out of range keeps its default and says so.
TEST_F(CarrierLevelFileTest, ABrokenFieldIsNamedWithItsFile) {
  // A case with playable false must leave the level invalid; one with playable true only loses the
  // bad value. Five passengers is over the limit, so the level stays valid with the default of 1.
  struct Case {
    const char* text;
    bool playable;
    const char* field;
  };
  const Case cases[] = {
      {R"({"route": [[0,0],[0,2]]})", false, "'pickupAt' is missing"},
      {R"({"route": [[0,0],[0,2]], "pickupAt": 30})", false, "'pickupAt' must lie at least 40 m past 'parkedAt'"},
      {R"({"route": [[0,0],[0,2]], "pickupAt": 100})", false, "'pickupAt' must lie at least 40 m before the drop-off"},
      {R"({"route": [[0,0],[1,1]], "pickupAt": 90})", false, "'route[1]'"},
      {R"({"route": [[0,0],[0,2]], "pickupAt": 90, "passengers": 5})", true, "'passengers'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears the lines of the case before, which could otherwise satisfy the search below.
    log.clear();
    const CarrierLevel level = loadText(c.text);
    EXPECT_EQ(level.valid, c.playable);
    if (c.playable) {
      EXPECT_EQ(level.passengers, 1) << "the default stays";
    }
    // File name and field must stand in the same line; finding them in two separate lines does not
    // count.
    bool named = false;
    for (const auto& line : log.lines())
      named = named || (line.text.find("carrier_00.json") != std::string::npos &&
                        line.text.find(c.field) != std::string::npos);
    EXPECT_TRUE(named) << "no line names the file and " << c.field;
  }
}

// The shipped levels: all twenty load cleanly, each carries one to four
// passengers, four-seat levels come, routes grow longer and pay more.
TEST(ShippedCarrierLevelsTest, TwentyLevelsGrowInDistanceAndPay) {
  engine::Log log;
  const content::TownLayout town = content::TownLayout::load(dataDir() / "town.json", log);
  const CarrierLevels all = CarrierLevels::load(dataDir() / "levels", town, log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  // Stops the test here if a level is missing, because the loop below dereferences each one.
  ASSERT_EQ(all.playableCount(), CarrierLevels::kLevelCount);
  float lastLength = 0.0f;
  std::int32_t lastPay = 0;
  bool fourSeats = false;
  for (int i = 0; i < CarrierLevels::kLevelCount; ++i) {
    const CarrierLevel& level = *all.level(i);
    SCOPED_TRACE(level.course.file);
    const float length = content::RaceCourse::build(level.course, town, log).line.length();
    // Levels of the same length differ in their turns by rounding only.
    constexpr float kSameLength = 1.0f;  // metres
    // Lengths may fall back by up to 1 m: after a route of 900 m, 899.5 m passes and 898 m fails.
    EXPECT_GE(length + kSameLength, lastLength);
    // Pay has no such margin. It must rise at each level, and the first must pay more than 0.
    EXPECT_GT(level.currencyGiven, lastPay);
    EXPECT_GE(level.passengers, 1);
    EXPECT_LE(level.passengers, CarrierLevels::kMostPassengers);
    EXPECT_FALSE(level.course.checkpoints.empty());
    for (float d : level.course.checkpoints) {
      EXPECT_GT(d, level.pickupAt) << "a checkpoint before the pick-up";
      EXPECT_LT(d, length - CarrierLevels::kDropOffBeforeEnd) << "a checkpoint past the drop-off";
    }
    fourSeats = fourSeats || level.passengers == CarrierLevels::kMostPassengers;
    lastLength = length;
    lastPay = level.currencyGiven;
  }
  EXPECT_TRUE(fourSeats);
}

}  // namespace
