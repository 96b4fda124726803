/*
 * Tests the data behind the town's moving life: the waypoint chains that movers follow, the
 * loading of the plan from JSON, and the shipped plan itself. Chains are checked against
 * hand-worked positions, and faulty files against the exact complaint in the log and what survives
 * in the plan. The shipped test reduces race routes and traffic loops to the same street key, so
 * that a shared street shows up as a match in a set.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "VectorAsserts.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"
#include "content/gameplay/TownLifePlan.h"
#include "engine/core/Log.h"

namespace {

using content::LoopCorners;
using content::TownLifePlan;
using engine::Vector3;

constexpr float kReach = 5.0f;

TEST(TownLoopChainTest, StartsHalfwayAlongTheFirstSideTurnsOnEachCornerAndEndsWhereTheJumpIsNone) {
  // A lane loop: east along z = 3, back west along z = -3.
  const LoopCorners corners{{0, 0, 3}, {60, 0, 3}, {60, 0, -3}, {0, 0, -3}};
  const auto chain = content::loopChain(corners, kReach);
  // One waypoint for the start, one for each corner and one for the jump back: 4 + 2 = 6.
  ASSERT_EQ(chain.size(), corners.size() + 2);
  EXPECT_TRUE(testing_support::near(chain.front().position, {30, 0, 3}));
  // Each corner's waypoint stands `reach` past the corner on the line it is
  // approached along, so it is reached right on the corner.
  EXPECT_TRUE(testing_support::near(chain[1].position, {65, 0, 3}));
  // The second side runs down x = 60 from z = 3 to z = -3, so 5 further on gives z = -8.
  EXPECT_TRUE(testing_support::near(chain[2].position, {60, 0, -8}));
  EXPECT_TRUE(testing_support::near(chain[3].position, {-5, 0, -3}));
  EXPECT_TRUE(testing_support::near(chain[4].position, {0, 0, 8}));
  // The start at x = 30 plus the reach of 5. A mover counts as there when it is still 5 short,
  // which is exactly the start.
  EXPECT_TRUE(testing_support::near(chain.back().position, {35, 0, 3}))
      << "reached from the start itself, so the jump back lands where the mover stands";
  // The last waypoint has no successor to face, so the loop ends one short of it.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Vector3 toNext = (chain[i + 1].position - chain[i].position).normalized();
    EXPECT_TRUE(testing_support::near(chain[i].rotation * Vector3::forward(), toNext)) << "waypoint " << i;
  }
  EXPECT_TRUE(content::loopChain({{0, 0, 0}}, kReach).empty()) << "one corner makes no loop";
}

TEST(TownLoopChainTest, ARingHasItsCornersOnTheCircle) {
  const LoopCorners ring = content::ringCorners({100, 0, 50}, 20.0f, 8);
  ASSERT_EQ(ring.size(), 8u);
  for (const Vector3& p : ring) EXPECT_NEAR(Vector3::distance(p, {100, 0, 50}), 20.0f, 1e-3f);
}

class TownLifeLoadTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  engine::Log log;

  // Overwrites the same file on each call. The temporary stream closes before load reads it, so no
  // text is left in a buffer.
  TownLifePlan loadText(const std::string& text) {
    const auto file = dir.path() / "town_life.json";
    std::ofstream(file) << text;
    return TownLifePlan::load(file, log);
  }
};

// Each entry holds a different fault, so that one load shows both how far a fault spreads and that
// loading goes on after it.
TEST_F(TownLifeLoadTest, AFaultyEntryIsLoggedByFileAndFieldAndTheRestStillLoads) {
  const TownLifePlan plan = loadText(R"({
    "traffic": [
      {"name": "Good", "kind": "Tempo", "paint": "F1C40F", "speed": 5, "corners": [[0, 0], [10, 0], [10, 5]]},
      {"name": "Two Corners", "corners": [[0, 0], [10, 0]]},
      {"name": "No Corners", "paint": "yellow"}
    ],
    "walkers": {"look": 1},
    "fliers": [{"count": 3, "centre": [1, 2, 3]}],
    "canal": {"from": [0, 0], "to": [0, 0]},
    "windmills": [[5, 5], "here"]
  })");
  ASSERT_EQ(plan.traffic.size(), 1u);
  EXPECT_EQ(plan.traffic[0].kind, "Tempo");
  EXPECT_EQ(plan.traffic[0].paint, engine::Color::fromHex(0xF1C40F));
  // The two numbers of a point are x and z, so [10, 5] becomes (10, 0, 5).
  EXPECT_TRUE(testing_support::near(plan.traffic[0].corners[2], {10, 0, 5})) << "[x, z] on the ground";
  const std::string file = (dir.path() / "town_life.json").string();
  // The opening quote is added here and the closing one comes with the caller's text, so the whole
  // field path is matched, not just its beginning.
  const auto logged = [&](const std::string& fieldAndComplaint) {
    return log.contains(file + ": field '" + fieldAndComplaint);
  };
  EXPECT_TRUE(logged("traffic[1].corners' must be 3 or more points"));
  EXPECT_TRUE(logged("traffic[2].corners' is missing"));
  // The same entry also lacks corners; both faults are logged, so checking does not stop at an
  // entry's first one.
  EXPECT_TRUE(logged("traffic[2].paint' must be a colour as six hex digits"));
  EXPECT_TRUE(logged("walkers' must be a list"));
  EXPECT_TRUE(logged("fliers[0].centre' must be a point [x, z]"));
  EXPECT_TRUE(logged("canal.to' must lie away from 'from'"));
  EXPECT_TRUE(logged("windmills' must be 0 or more points"));
  EXPECT_EQ(plan.fliers.size(), 1u) << "a flock with a faulty centre still flies, round the origin";
  EXPECT_FALSE(plan.canal.present);
  // One bad item empties the whole windmill list, even though [5, 5] is a good point. A bad
  // traffic loop costs only itself.
  EXPECT_TRUE(plan.windmills.empty());
}

TEST_F(TownLifeLoadTest, AMissingFileLeavesTheTownStill) {
  const TownLifePlan plan = TownLifePlan::load(dir.path() / "none.json", log);
  EXPECT_TRUE(plan.traffic.empty());
  EXPECT_TRUE(plan.walkers.empty());
  EXPECT_FALSE(plan.canal.present);
}

// A street between two neighbouring junctions: along a row (fixed z) or a
// column (fixed x), by its line and the lower junction's index along it.
using Street = std::tuple<char, int, int>;

// The stretch of street a traffic loop runs on, from the middle of its corners.
Street streetOf(const LoopCorners& corners, const content::TownLayout& town) {
  // Averaging the corners cancels the lane offsets on both sides of the street, which leaves a
  // point near the street's middle line.
  Vector3 middle;
  for (const Vector3& c : corners) middle += c * (1.0f / static_cast<float>(corners.size()));
  const float nearestRow = std::round(middle.z / town.blockSize);
  const float nearestColumn = std::round(middle.x / town.blockSize);
  // On a row when the middle lies within half a road width of the nearest row line; otherwise it
  // is taken as a column. With 90 m blocks, a middle at (135, 0, 90) is on row 1 and floor(135 /
  // 90) = 1, giving {'r', 1, 1}.
  const bool onRow = std::fabs(middle.z - nearestRow * town.blockSize) < town.roadWidth * 0.5f;
  if (onRow) return {'r', static_cast<int>(nearestRow), static_cast<int>(std::floor(middle.x / town.blockSize))};
  return {'c', static_cast<int>(nearestColumn), static_cast<int>(std::floor(middle.z / town.blockSize))};
}

TEST(ShippedTownLifeTest, LoadsCleanlyAndKeepsItsTrafficToSideStreetsNoRaceUses) {
  engine::Log log;
  const std::filesystem::path data(RICKSHAW_SOURCE_ASSETS);
  const content::TownLayout town = content::TownLayout::load(data / "town.json", log);
  const content::RacingLevels levels = content::RacingLevels::load(data / "levels", town, log);
  const TownLifePlan plan = TownLifePlan::load(data / "town_life.json", log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_GE(plan.traffic.size(), 3u);
  EXPECT_GE(plan.walkers.size(), 4u);
  EXPECT_FALSE(plan.fliers.empty());
  EXPECT_TRUE(plan.canal.present);

  // Holds every single-block stretch that a race uses, keyed the same way as streetOf; the two
  // must agree or overlaps would go unnoticed.
  std::set<Street> raced;
  for (int i = 0; i < content::RacingLevels::kLevelCount; ++i) {
    const content::RacingLevel* level = levels.level(i);
    ASSERT_NE(level, nullptr);
    for (std::size_t j = 0; j + 1 < level->route.size(); ++j) {
      const content::Junction a = level->route[j], b = level->route[j + 1];
      // A leg may span several blocks and run either way. From column 3 to column 0 on row 2 it
      // adds stretches 0, 1 and 2 of that row, each named by its lower junction.
      if (a.row == b.row)
        for (int c = std::min(a.column, b.column); c < std::max(a.column, b.column); ++c) raced.insert({'r', a.row, c});
      else
        for (int r = std::min(a.row, b.row); r < std::max(a.row, b.row); ++r) raced.insert({'c', a.column, r});
    }
  }
  std::set<Street> used;
  for (const TownLifePlan::TrafficLoop& loop : plan.traffic) {
    const Street street = streetOf(loop.corners, town);
    EXPECT_FALSE(raced.contains(street)) << loop.name << " loops on a street a race runs along";
    // insert reports false in second when the street is already there, which means two loops on
    // one stretch.
    EXPECT_TRUE(used.insert(street).second) << loop.name << " shares its street with another loop";
    for (const Vector3& c : loop.corners) {
      // Both lanes of the one stretch, short of the junctions at its ends.
      const float along = std::get<0>(street) == 'r' ? c.x : c.z;
      // Distance past the lower junction: 135 with 90 m blocks gives 45. It must stay more than
      // half a road width from both ends, which keeps corners out of the crossings.
      const float offset = std::fmod(along, town.blockSize);
      EXPECT_GT(offset, town.roadWidth * 0.5f) << loop.name;
      EXPECT_LT(offset, town.blockSize - town.roadWidth * 0.5f) << loop.name;
    }
  }
}

}  // namespace
