#include "packages/traffic/TrafficModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using packages::Footprint;
using packages::PlayerOnRoad;
using packages::RoadLayout;
using packages::TrafficModel;

constexpr float kStep = 0.02f;  // s
constexpr float kSlowestTraffic = 9.0f;  // m/s, the bus below

// A small car, a long slow bus, a quick motorbike.
std::vector<packages::TrafficVehicleType> types() {
  return {{0.9f, 2.2f, 12.0f, 18.0f}, {1.28f, 5.6f, 9.0f, 13.0f}, {0.4f, 1.0f, 14.0f, 22.0f}};
}
std::vector<int> mix(int n) {
  std::vector<int> slots;
  for (int i = 0; i < n; ++i) slots.push_back(i % 3);
  return slots;
}
PlayerOnRoad playerAt(float x, float z, float speed) { return {{x, z, 0.7f, 1.35f}, speed}; }

// No two vehicles on the road overlap (sides and ends apart, by `gap` metres at least).
void expectApart(const TrafficModel& m, float gap, const std::string& when) {
  const auto& cars = m.cars();
  for (std::size_t i = 0; i < cars.size(); ++i)
    for (std::size_t j = i + 1; j < cars.size(); ++j)
      if (cars[i].active && cars[j].active) {
        ASSERT_FALSE(packages::crowds(m.footprintOf(cars[i]), m.footprintOf(cars[j]), gap, 0.0f))
            << when << ": vehicles " << i << " and " << j << " at z " << cars[i].z << ", " << cars[j].z;
      }
}

TEST(TrafficSpawnRule, NeedsRoomFromEveryoneAlongAndAcross) {
  const Footprint car{0.0f, 0.0f, 0.9f, 2.2f};
  struct Case {
    const char* what;
    Footprint other;
    bool clear;
  };
  const Case cases[] = {
      {"same spot", {0.0f, 0.0f, 0.9f, 2.2f}, false},
      {"nose within the gap of a tail", {0.0f, 2.2f + 2.2f + 9.9f, 0.9f, 2.2f}, false},
      {"just past the gap", {0.0f, 2.2f + 2.2f + 10.1f, 0.9f, 2.2f}, true},
      {"in the next lane alongside", {3.4f, 0.0f, 0.9f, 2.2f}, true},
      {"straddling two lanes alongside", {1.9f, 0.0f, 1.2f, 2.2f}, false},
  };
  for (const Case& c : cases) {
    const Footprint others[] = {c.other};
    EXPECT_EQ(packages::clearToSpawn(car, others, 10.0f, 0.3f), c.clear) << c.what;
  }
}

TEST(TrafficLanes, OneWayRunsWithThePlayerAndTwoWayComesTheOtherWayOnTheLeft) {
  for (const auto& lane : packages::lanesOf(RoadLayout::OneWay)) EXPECT_EQ(lane.direction, 1);
  for (const auto& lane : packages::lanesOf(RoadLayout::TwoWay)) EXPECT_EQ(lane.direction, lane.centreX <= 0.0f ? -1 : 1);
  for (RoadLayout layout : {RoadLayout::OneWay, RoadLayout::TwoWay}) {
    const auto lanes = packages::lanesOf(layout);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
      EXPECT_LE(std::abs(lanes[i].centreX), 5.0f) << "inside the lane keeping";
      if (i > 0) {
        EXPECT_GE(lanes[i].centreX - lanes[i - 1].centreX, 2.55f) << "two buses pass side by side";
      }
    }
  }
}

// The start: vehicles spread ahead, none in another's way or the player's.
TEST(TrafficModel, PopulatesAheadWithRoomBetweenAll) {
  for (RoadLayout layout : {RoadLayout::OneWay, RoadLayout::TwoWay}) {
    packages::TrafficSettings settings;
    settings.spawnAhead = 60.0f;  // a short stretch for a big pool: most places are taken
    settings.spawnSpread = 30.0f;
    TrafficModel m(layout, settings, types(), mix(40));
    const PlayerOnRoad player = playerAt(-1.3f, 0.0f, 0.0f);
    m.populate(player);
    EXPECT_GT(m.activeCount(), 3);
    EXPECT_LT(m.activeCount(), 40);
    expectApart(m, settings.spawnGap - 1e-3f, "at the start");
    for (const auto& car : m.cars()) {
      if (!car.active) continue;
      EXPECT_FALSE(packages::crowds(m.footprintOf(car), player.footprint, settings.spawnGap - 1e-3f, 0.0f));
      EXPECT_GT(car.z, 0.0f);
    }
  }
}

struct TrafficDrive {
  std::string name;
  RoadLayout layout;
  float playerX;      // metres
  float playerSpeed;  // m/s along +z
  float seconds;
};

class TrafficRun : public testing::TestWithParam<TrafficDrive> {};

// A long drive: traffic never overlaps (nor runs into a slower player going
// its way), vehicles behind the player go back to the pool, the pool stays the
// same size and never runs dry, and two-way roads carry both directions.
TEST_P(TrafficRun, FlowsRoundThePlayerForAsLongAsItDrives) {
  const TrafficDrive& run = GetParam();
  packages::TrafficSettings settings;
  TrafficModel m(run.layout, settings, types(), mix(14));
  float z = 0.0f;
  m.populate(playerAt(run.playerX, z, run.playerSpeed));
  int fewest = 1 << 20;
  bool sawOncoming = false, sawOwnWay = false;
  std::vector<float> lastZ(m.cars().size());
  const int steps = static_cast<int>(run.seconds / kStep);
  for (int i = 0; i < steps; ++i) {
    for (std::size_t c = 0; c < m.cars().size(); ++c) lastZ[c] = m.cars()[c].z;
    const int serialsBefore = m.spawnCount();
    z += run.playerSpeed * kStep;
    const PlayerOnRoad player = playerAt(run.playerX, z, run.playerSpeed);
    m.step(player, kStep);
    ASSERT_EQ(m.cars().size(), 14u);
    expectApart(m, 0.0f, "step " + std::to_string(i));
    for (std::size_t c = 0; c < m.cars().size(); ++c) {
      const auto& car = m.cars()[c];
      if (!car.active) continue;
      ASSERT_TRUE(std::isfinite(car.z) && std::isfinite(car.speed));
      EXPECT_GE(car.z - z, -(settings.recycleBehind + 7.0f)) << "left behind, step " << i;
      const int dir = m.lanes()[static_cast<std::size_t>(car.lane)].direction;
      if (dir > 0) {
        sawOwnWay = true;
        // A player faster than the traffic may run into it; one slower never
        // has traffic run into it.
        if (run.playerSpeed < kSlowestTraffic) {
          EXPECT_FALSE(packages::crowds(m.footprintOf(car), player.footprint, 0.0f, 0.0f)) << "ran into the player";
        }
      } else {
        sawOncoming = true;
        if (m.spawnCount() == serialsBefore) {
          EXPECT_LE(car.z, lastZ[c]) << "oncoming traffic comes at the player";
        }
      }
    }
    if (i * kStep > 10.0f) fewest = std::min(fewest, m.activeCount());
  }
  EXPECT_GE(fewest, 5) << "the road never empties";
  EXPECT_GT(m.recycleCount(), 0);
  EXPECT_TRUE(sawOwnWay);
  EXPECT_EQ(sawOncoming, run.layout == RoadLayout::TwoWay);
}

INSTANTIATE_TEST_SUITE_P(Runs, TrafficRun,
                         testing::Values(TrafficDrive{"one_way_cruising", RoadLayout::OneWay, 0.0f, 25.0f, 240.0f},
                                         TrafficDrive{"one_way_slower_than_traffic", RoadLayout::OneWay, 3.4f, 8.0f, 120.0f},
                                         TrafficDrive{"one_way_standing_still", RoadLayout::OneWay, 0.0f, 0.0f, 60.0f},
                                         TrafficDrive{"two_way_cruising", RoadLayout::TwoWay, -1.3f, 25.0f, 240.0f},
                                         TrafficDrive{"two_way_flat_out", RoadLayout::TwoWay, -3.9f, 40.0f, 120.0f}),
                         [](const testing::TestParamInfo<TrafficDrive>& test) { return test.param.name; });

// Traffic catching up with a slower player in its lane slows behind it
// instead of driving through.
TEST(TrafficModel, FollowsASlowPlayerInItsLane) {
  packages::TrafficSettings settings;
  TrafficModel m(RoadLayout::OneWay, settings, {{0.9f, 2.2f, 20.0f, 20.0f}}, {0});
  PlayerOnRoad player = playerAt(0.0f, 0.0f, 0.0f);
  m.populate(player);
  ASSERT_EQ(m.activeCount(), 1);
  // Put the player ahead of the car (nearer than the recycling distance), crawling.
  const float carZ = m.cars()[0].z;
  const float lane = m.cars()[0].x;
  float z = carZ + 25.0f;
  for (int i = 0; i < 500; ++i) {
    z += 2.0f * kStep;
    player = playerAt(lane, z, 2.0f);
    m.step(player, kStep);
  }
  ASSERT_TRUE(m.cars()[0].active);
  EXPECT_LT(m.cars()[0].z, z - 1.35f - 2.2f);
  EXPECT_NEAR(m.cars()[0].speed, 2.0f, 0.5f);
}

}  // namespace
