/*
 * Checks which lane a row of coins is given, from a table of roads and traffic. A lane drops out
 * when a car stands between the player and a little past the row, and the choice from 0 to 1 picks
 * among those left, with -1 for none.
 */
#include "packages/traffic/CoinLane.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using packages::LaneUser;
using packages::RoadLayout;

// A row from 100 m to 120 m for a player at 0; one-way lanes 0, 1, 2 and
// two-way lanes 0, 1 (the player's way) and 2, 3 (oncoming).
TEST(CoinLane, GoesWhereNoTrafficWouldSweepItFirst) {
  struct Case {
    const char* what;
    RoadLayout layout;
    std::vector<LaneUser> traffic;
    float choice;
    int lane;
  };
  // Past the row's end at 120 m, a car at 125 still blocks and one at 140 does not. In the two-way
  // rows only lanes 2 and 3 are candidates: with both taken the answer is -1, though 0 and 1 are
  // empty.
  const Case cases[] = {
      {"an empty road, first choice", RoadLayout::OneWay, {}, 0.0f, 0},
      {"an empty road, last choice", RoadLayout::OneWay, {}, 1.0f, 2},
      {"a car between the player and the row", RoadLayout::OneWay, {{0, 50.0f}}, 0.0f, 1},
      {"a car on the row", RoadLayout::OneWay, {{0, 110.0f}}, 0.0f, 1},
      {"a car just past the row is too near", RoadLayout::OneWay, {{0, 125.0f}}, 0.0f, 1},
      {"a car well past the row is no bother", RoadLayout::OneWay, {{0, 140.0f}}, 0.0f, 0},
      {"a car behind the player is no bother", RoadLayout::OneWay, {{0, -20.0f}}, 0.0f, 0},
      {"every lane taken", RoadLayout::OneWay, {{0, 60.0f}, {1, 105.0f}, {2, 90.0f}}, 0.5f, -1},
      {"never an oncoming lane", RoadLayout::TwoWay, {{2, 60.0f}, {3, 70.0f}}, 0.0f, -1},
      {"the free lane of the player's way", RoadLayout::TwoWay, {{2, 60.0f}}, 0.0f, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(packages::coinLane(packages::lanesOf(c.layout), c.traffic, 0.0f, 100.0f, 120.0f, c.choice), c.lane)
        << c.what;
}

}  // namespace
