/*
 * Checks how town layouts and racing levels are read from JSON and how a level's route becomes a
 * race course. The file tests write a short text into a temporary folder, load it, and look at
 * both the returned value and the log, because bad input still returns an object and is reported
 * only through the log. The shipped-data test runs the whole chain: the town layout is loaded
 * first, routes are checked against it, and each level with that layout is built into a course.
 * The geometry tests fill in levels by hand on the default layout, so their expected positions do
 * not depend on shipped data.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"
#include "engine/core/Log.h"

namespace {

using content::RacingLevel;
using content::RacingLevels;
using content::TownLayout;

std::filesystem::path dataDir() { return RICKSHAW_SOURCE_ASSETS; }

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and an
// empty log. The town is default-constructed, and routes in the tests must fit its junction grid.
class LevelFileTest : public testing::Test {
 protected:
  testing_support::TempDir dir;
  engine::Log log;
  TownLayout town;

  RacingLevel loadText(const std::string& text) {
    const auto file = dir.path() / "racing_00.json";
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before loadLevel opens the file.
    std::ofstream(file) << text;
    return RacingLevels::loadLevel(file, town, log);
  }
};

TEST_F(LevelFileTest, AGoodFileReadsEveryField) {
  const RacingLevel level = loadText(R"({"route": [[0,0],[0,2],[3,2]], "opponents": 4, "timeReward": 30,
      "levelReward": 120, "hits": 2, "opponentPace": 0.7, "coins": [90, 40], "checkpoints": [100],
      "brakeZones": [{"at": 150, "length": 20, "targetSpeed": 30}]})");
  // A fatal check, because the values below mean little for a level that was refused.
  ASSERT_TRUE(level.valid);
  EXPECT_EQ(level.route.size(), 3u);
  EXPECT_EQ(level.opponents, 4);
  EXPECT_EQ(level.timeReward, 30);
  EXPECT_EQ(level.levelReward, 120);
  EXPECT_EQ(level.hits, 2);
  EXPECT_FLOAT_EQ(level.opponentPace, 0.7f);
  // The file lists 90 before 40; the loader hands coins back in ascending order of distance.
  EXPECT_EQ(level.coins, (std::vector<float>{40.0f, 90.0f}));
  ASSERT_EQ(level.brakeZones.size(), 1u);
  EXPECT_FLOAT_EQ(level.brakeZones[0].targetSpeed, 30.0f);
  EXPECT_TRUE(log.lines().empty());
}

// One faulty level text: name becomes the test's suffix, so it must be unique and alphanumeric,
// and field is the piece of text the error must contain.
struct BrokenRoute {
  const char* name;
  const char* json;
  const char* field;
};

// LevelFileTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenRouteTest : public LevelFileTest, public testing::WithParamInterface<BrokenRoute> {};

TEST_P(BrokenRouteTest, ALevelWithABrokenRouteIsNotPlayableAndTheLogNamesFileAndField) {
  const RacingLevel level = loadText(GetParam().json);
  EXPECT_FALSE(level.valid);
  EXPECT_TRUE(log.contains("racing_00.json", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains(GetParam().field, engine::LogLevel::Error));
}

// Junctions are [column, row]. [0,0] to [2,2] changes both, so no single street joins them; [0,3]
// to [0,1] reverses along column 0. The index in the expected field is that of the junction where
// the route goes wrong, counted from 0.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenRouteTest,
                         testing::Values(BrokenRoute{"NoRoute", R"({"opponents": 2})", "'route'"},
                                         BrokenRoute{"OneJunction", R"({"route": [[0,0]]})", "'route'"},
                                         BrokenRoute{"OffTheStreets", R"({"route": [[0,0],[2,2]]})", "'route[1]'"},
                                         BrokenRoute{"OutsideTheTown", R"({"route": [[0,0],[0,99]]})", "'route[1]'"},
                                         BrokenRoute{"TurnsBack", R"({"route": [[0,0],[0,3],[0,1]]})", "'route[2]'"},
                                         BrokenRoute{"JunctionNotAPair", R"({"route": [[0,0],"north"]})", "'route[1]'"},
                                         BrokenRoute{"NotJson", R"(not json)", "valid JSON"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Unlike a broken route, a bad optional value does not cost the level its validity. Opponents 9
// falls back to 1, the two bad coins are dropped while 10 stays, and a brake zone with only a
// length is left out.
TEST_F(LevelFileTest, OddValuesKeepTheirDefaultsAndAreNamed) {
  const RacingLevel level =
      loadText(R"({"route": [[0,0],[0,2]], "opponents": 9, "coins": [10, -4, "x"], "brakeZones": [{"length": 3}]})");
  ASSERT_TRUE(level.valid);
  EXPECT_EQ(level.opponents, 1);
  EXPECT_EQ(level.coins, std::vector<float>{10.0f});
  EXPECT_TRUE(level.brakeZones.empty());
  EXPECT_TRUE(log.contains("'opponents'"));
  EXPECT_TRUE(log.contains("'coins[1]'"));
  EXPECT_TRUE(log.contains("'coins[2]'"));
  EXPECT_TRUE(log.contains("'brakeZones[0]'"));
}

TEST_F(LevelFileTest, AMissingFileLeavesTheLevelUnplayable) {
  const RacingLevel level = RacingLevels::loadLevel(dir.path() / "racing_07.json", town, log);
  EXPECT_FALSE(level.valid);
  EXPECT_TRUE(log.contains("racing_07.json", engine::LogLevel::Error));
}

// With level 3 invalid among five, the count is 3 (levels 0 to 2). Lookup by index does not stop
// at the gap: level 4 is still returned, while an invalid level or a negative index gives null.
TEST_F(LevelFileTest, PlayableCountStopsAtTheFirstGap) {
  RacingLevels levels;
  levels.levels.resize(5);
  for (auto& l : levels.levels) l.valid = true;
  levels.levels[3].valid = false;
  EXPECT_EQ(levels.playableCount(), 3);
  EXPECT_EQ(levels.level(3), nullptr);
  EXPECT_NE(levels.level(4), nullptr);
  EXPECT_EQ(levels.level(-1), nullptr);
}

TEST(ShippedLevels, AllTwentyLevelsLoadWithoutComplaintAndFitTheirLimits) {
  engine::Log log;
  const TownLayout town = TownLayout::load(dataDir() / "town.json", log);
  const RacingLevels levels = RacingLevels::load(dataDir() / "levels", town, log);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  // Must be fatal: the loop dereferences level(i) for 0 to 19, and a count of 20 is what
  // guarantees those pointers are not null.
  ASSERT_EQ(levels.playableCount(), 20);
  // Seconds each level's clock really gives (minutes after the first last 58 s).
  const float limits[20] = {97, 170, 125, 145, 160, 135, 130, 228, 261, 223,
                            213, 228, 165, 170, 218, 193, 223, 228, 203, 203};
  // The time limit bounds the course length. Level 0 has 97 s, so its line must be shorter than 97
  // * 5.5 = 533.5 m, and longer than 300 m.
  for (int i = 0; i < 20; ++i) {
    const RacingLevel& level = *levels.level(i);
    const content::RaceCourse course = content::RaceCourse::build(level, town, log);
    // A rickshaw tops out near 15 m/s; no level should ask for more than a
    // third of that on average, turns and start included.
    EXPECT_LT(course.line.length() / limits[i], 5.5f) << "level " << i;
    EXPECT_GT(course.line.length(), 300.0f) << "level " << i;
    EXPECT_GE(level.opponents, 1);
    EXPECT_LE(level.opponents, 5);
    EXPECT_FALSE(level.checkpoints.empty()) << "level " << i;
    EXPECT_FALSE(level.coins.empty()) << "level " << i;
    // Level 0 has no predecessor to compare with. Equal pace or reward from one level to the next
    // is allowed; a drop is not.
    if (i > 0) {
      EXPECT_GE(level.opponentPace, levels.level(i - 1)->opponentPace) << "opponents get no slower";
      EXPECT_GE(level.levelReward, levels.level(i - 1)->levelReward);
    }
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(RaceCourseGeometry, GridFinishArrowsAndPickupsLieOnTheRoute) {
  engine::Log log;
  TownLayout town;
  RacingLevel level;
  level.file = "test level";
  level.valid = true;
  // Two blocks up +Z, then two blocks along +X, which makes one right turn and a street length of
  // four blocks before the corner is rounded.
  level.route = {{0, 0}, {0, 2}, {2, 2}};
  level.coins = {50.0f, 5000.0f};
  level.checkpoints = {120.0f};
  const content::RaceCourse course = content::RaceCourse::build(level, town, log);

  // The level sets no opponent number, yet six grid spots are expected.
  ASSERT_EQ(course.grid.size(), 6u);
  // All grid spots face along the first street (+Z) and the player is in front.
  for (const auto& spot : course.grid) EXPECT_NEAR(spot.yaw, 0.0f, 1e-3f);
  // Spot 0 is the player's; another spot may be level with it but not ahead along +Z.
  for (std::size_t s = 1; s < course.grid.size(); ++s)
    EXPECT_LE(course.grid[s].position.z, course.grid[0].position.z + 1e-3f);
  // Finish at the last junction, facing +X.
  EXPECT_NEAR(course.finish.position.x, 2.0f * town.blockSize, 1e-3f);
  EXPECT_NEAR(course.finish.position.z, 2.0f * town.blockSize, 1e-3f);
  // Yaw is in degrees, with 0 along +Z and 90 along +X.
  EXPECT_NEAR(course.finish.yaw, 90.0f, 1e-3f);
  // One right turn: one arrow, pointing the new way, before the corner.
  ASSERT_EQ(course.arrows.size(), 1u);
  EXPECT_NEAR(course.arrows[0].yaw, 90.0f, 1e-3f);
  // The rounded corner begins one corner radius before the junction, so the arrow must come
  // earlier than that.
  EXPECT_LT(course.arrows[0].position.z, 2.0f * town.blockSize - town.cornerRadius);
  // It stands off the road, on the pavement of the side the route turns to,
  // facing the drivers coming up the first street.
  EXPECT_GT(course.arrows[0].position.x, town.roadWidth * 0.5f);
  // The first street's middle is x = 0, so the road edge is half a road width out and the pavement
  // ends one pavement width further.
  EXPECT_LT(course.arrows[0].position.x, town.roadWidth * 0.5f + town.pavementWidth);
  EXPECT_NEAR(course.arrows[0].approachYaw, 0.0f, 1e-3f);
  // The turn is rounded: a racing line shorter than the streets' corner.
  EXPECT_LT(course.line.length(), 4.0f * town.blockSize);
  // For a circular quarter turn of radius r, two straights of r each give way to an arc of about
  // 1.57 r, a saving near 0.43 r. The lower bound of 2 r therefore leaves ample room.
  EXPECT_GT(course.line.length(), 4.0f * town.blockSize - 2.0f * town.cornerRadius);
  // The coin past the end is left out, and said so.
  EXPECT_EQ(course.coins.size(), 1u);
  EXPECT_TRUE(log.contains("test level"));
  EXPECT_EQ(course.checkpoints.size(), 1u);
  // The drivers' route runs on past the finish so nobody stops short of it.
  EXPECT_GT(packages::RoutePath(course.driverRoute).length(), course.line.length() + 30.0f);
}

// Left or right, a turn's sign stands on the pavement of the street it turns into.
TEST(RaceCourseGeometry, TurnSignsStandOnTheKerbOfTheSideTheyPointTo) {
  engine::Log log;
  TownLayout town;
  struct Case {
    std::vector<content::Junction> route;
    float expectedX;  // the sign's side of the first street, which runs up x = 180
  };
  const float kerb = town.roadWidth * 0.5f;
  // Both routes go up column 2, at 2 * 90 = 180. Turning to column 3 puts the sign at the right
  // kerb, turning to column 1 at the left.
  const Case cases[] = {{{{2, 0}, {2, 2}, {3, 2}}, 180.0f + kerb}, {{{2, 0}, {2, 2}, {1, 2}}, 180.0f - kerb}};
  for (const Case& c : cases) {
    RacingLevel level;
    level.file = "test level";
    level.valid = true;
    level.route = c.route;
    const content::RaceCourse course = content::RaceCourse::build(level, town, log);
    ASSERT_EQ(course.arrows.size(), 1u);
    // The absolute distance holds on either side of the road; the next check is what ties the sign
    // to the turning side.
    EXPECT_GT(std::fabs(course.arrows[0].position.x - 180.0f), kerb) << "off the road";
    EXPECT_LT(std::fabs(course.arrows[0].position.x - c.expectedX), town.pavementWidth) << "on the turning side";
  }
}

// Columns 1 and a text block size are refused in favour of the defaults, while the valid rows
// value after them is still read.
TEST(TownLayoutFile, BadFieldsAreNamedAndKeepDefaults) {
  testing_support::TempDir dir;
  engine::Log log;
  const auto file = dir.path() / "town.json";
  std::ofstream(file) << R"({"columns": 1, "blockSize": "wide", "cornerRadius": 39, "rows": 5})";
  const TownLayout town = TownLayout::load(file, log);
  EXPECT_EQ(town.columns, TownLayout{}.columns);
  EXPECT_FLOAT_EQ(town.blockSize, TownLayout{}.blockSize);
  EXPECT_EQ(town.rows, 5);
  // Two corner radii and the road must fit in one block. With a 90 m block, a radius of 39 would
  // fit only if the road were at most 12 m wide.
  EXPECT_LE(town.cornerRadius, (town.blockSize - town.roadWidth) * 0.5f);
  EXPECT_TRUE(log.contains("'columns'"));
  EXPECT_TRUE(log.contains("'blockSize'"));
  EXPECT_TRUE(log.contains("'cornerRadius'"));
}

}  // namespace
