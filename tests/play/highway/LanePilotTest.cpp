/*
 * Puts small road layouts in front of the lane pilot and checks which lane it steers for and
 * whether it brakes. Each choice comes from the pilot's own position and speed plus lists of
 * traffic and coins, with positions ahead measured from the pilot. The default settings and the
 * pace-keeping ones have separate tables, and a last test ties the width the pilot treats as its
 * lane to the spacing of the real roads.
 */
#include <vector>

#include <gtest/gtest.h>

#include "play/HighwayAutopilot.h"
#include "play/highway/LanePilot.h"

namespace {

using play::LanePilot;
using play::RoadThing;

const std::vector<float> kLanes{-3.4f, 0.0f, 3.4f};

struct PilotCase {
  const char* name;
  float ownX;
  std::vector<RoadThing> traffic;
  std::vector<RoadThing> coins;
  float targetX;
  bool brake;
};

class LanePilotTest : public testing::TestWithParam<PilotCase> {};

TEST_P(LanePilotTest, ChoosesTheLaneTheRoadAheadCallsFor) {
  const PilotCase& c = GetParam();
  LanePilot pilot(kLanes);
  constexpr float kSpeed = 15.0f;  // m/s
  const LanePilot::Choice choice = pilot.choose(c.ownX, kSpeed, c.traffic, c.coins);
  EXPECT_FLOAT_EQ(choice.targetX, c.targetX);
  EXPECT_EQ(choice.brake, c.brake);
}

// Each thing is given as its x and its metres ahead, negative when behind. In OneLaneAtATime the
// right lane is empty but two lanes away, so the pilot stays where it is. A coin 20 m ahead is
// left when traffic stands 30 m ahead in its lane: a blocked lane is not entered even for a coin
// in front of the traffic.
const PilotCase kPilotCases[] = {
    {"AClearLaneIsKept", 0.1f, {{3.4f, 20.0f}, {-3.4f, 10.0f}}, {}, 0.0f, false},
    {"TrafficAheadSendsItToTheClearNeighbour", 0.0f, {{0.0f, 30.0f}, {3.4f, 25.0f}}, {}, -3.4f, false},
    {"TrafficBehindDoesNotBlock", 0.0f, {{0.0f, -20.0f}}, {}, 0.0f, false},
    {"OneLaneAtATime", -3.4f, {{-3.4f, 30.0f}, {0.0f, 20.0f}}, {}, -3.4f, false},
    {"EveryLaneBlockedCloseBrakes", 0.0f, {{-3.4f, 8.0f}, {0.0f, 6.0f}, {3.4f, 9.0f}}, {}, 0.0f, true},
    {"ACoinInAClearNeighbourIsFetched", 0.0f, {}, {{3.4f, 20.0f}}, 3.4f, false},
    {"ACoinBehindIsLeft", 0.0f, {}, {{3.4f, -5.0f}}, 0.0f, false},
    {"ACoinInABlockedLaneIsLeft", 0.0f, {{3.4f, 30.0f}}, {{3.4f, 20.0f}}, 0.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Roads, LanePilotTest, testing::ValuesIn(kPilotCases),
                         [](const testing::TestParamInfo<PilotCase>& tested) { return tested.param.name; });

TEST(LanePilotTest, LooksFurtherAheadTheFasterItGoes) {
  // The same 80 m is 16 seconds away at 5 m/s but only about 2.7 seconds at 30 m/s.
  const std::vector<RoadThing> traffic{{0.0f, 80.0f}};
  LanePilot slow(kLanes);
  EXPECT_FLOAT_EQ(slow.choose(0.0f, 5.0f, traffic, {}).targetX, 0.0f) << "80 m is far at 18 km/h";
  LanePilot fast(kLanes);
  EXPECT_NE(fast.choose(0.0f, 30.0f, traffic, {}).targetX, 0.0f) << "and under three seconds at 108 km/h";
}

// Keeping pace (the bomb drive), traffic is reckoned in seconds away, with
// its speed and length, and the pilot crosses the road toward the roomiest
// lane rather than settle behind traffic.
struct PaceCase {
  const char* name;
  float ownX;
  float speed;  // m/s
  std::vector<RoadThing> traffic;
  float targetX;
  bool brake;
};

class KeepingPaceTest : public testing::TestWithParam<PaceCase> {};

TEST_P(KeepingPaceTest, ChoosesTheLaneThatKeepsItsSpeed) {
  const PaceCase& c = GetParam();
  LanePilot::Settings settings;
  settings.keepPace = true;
  LanePilot pilot(kLanes, settings);
  const LanePilot::Choice choice = pilot.choose(c.ownX, c.speed, c.traffic, {});
  EXPECT_FLOAT_EQ(choice.targetX, c.targetX);
  EXPECT_EQ(choice.brake, c.brake);
}

// The third number of a thing is its speed, and what counts is the closing speed. In the first
// case 30 m at 25 - 11 = 14 m/s is about 2.1 seconds, the middle lane has about 4.3 and the right
// lane is empty, so the pilot moves one lane toward it. At equal speeds the gap never closes, so
// 12 m needs no brake, while 15 m at 15 m/s is one second and does.
const PaceCase kPaceCases[] = {
    {"HeadsAcrossThroughAPassableLaneForTheClearOne", -3.4f, 25.0f,
     {{-3.4f, 30.0f, 11.0f}, {0.0f, 60.0f, 11.0f}}, 0.0f, false},
    {"WaitsWhileTheWayAcrossIsBeside", -3.4f, 25.0f, {{-3.4f, 40.0f, 11.0f}, {0.0f, 1.0f, 24.0f}}, -3.4f, false},
    {"ALongBusBehindItsCentreIsStillBeside", -3.4f, 25.0f,
     {{-3.4f, 40.0f, 11.0f}, {0.0f, -6.0f, 11.0f, 6.0f}}, -3.4f, false},
    {"TrafficAsFastIsNoReasonToBrake", 0.0f, 25.0f,
     {{-3.4f, 12.0f, 25.0f}, {0.0f, 12.0f, 25.0f}, {3.4f, 12.0f, 25.0f}}, 0.0f, false},
    {"SlowTrafficCloseInEveryLaneBrakes", 0.0f, 25.0f,
     {{-3.4f, 15.0f, 10.0f}, {0.0f, 15.0f, 10.0f}, {3.4f, 15.0f, 10.0f}}, 0.0f, true},
    {"TheBumperNotTheCentreComesFirst", 0.0f, 25.0f,
     {{-3.4f, 15.0f, 10.0f}, {0.0f, 25.0f, 10.0f, 6.0f}, {3.4f, 15.0f, 10.0f}}, 0.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Roads, KeepingPaceTest, testing::ValuesIn(kPaceCases),
                         [](const testing::TestParamInfo<PaceCase>& tested) { return tested.param.name; });

// On the two-way road's narrow lanes, traffic in the next lane must not seem
// to be in the rickshaw's own, or it never changes lanes.
TEST(LanePilotTest, TheLaneReachFitsBetweenTheLanesOfEachRoad) {
  const std::vector<float> twoWayOwn{1.3f, 3.9f};
  for (const std::vector<float>* lanes : {&kLanes, &twoWayOwn}) {
    const float reach = play::HighwayAutopilot::laneReach(*lanes);
    // Twice the reach has to stay below the lane spacing, or the reaches of two neighbouring lanes
    // would overlap. The two-way lanes are 2.6 m apart, which leaves a reach between 1.0 and 1.3
    // m.
    EXPECT_LT(2.0f * reach, (*lanes)[1] - (*lanes)[0]) << "lane spacing " << (*lanes)[1] - (*lanes)[0];
    EXPECT_GT(reach, 1.0f) << "still wide enough to see a vehicle in its own lane";
    LanePilot::Settings settings;
    settings.laneHalfWidth = reach;
    LanePilot pilot(*lanes, settings);
    const float own = (*lanes)[1];
    // The neighbour's traffic is 8 seconds away at 15 m/s. On the three-lane road the right lane
    // is open as well, so this also fixes which side is taken: the left one.
    EXPECT_FLOAT_EQ(pilot.choose(own, 15.0f, {{own, 30.0f}, {(*lanes)[0], 120.0f}}, {}).targetX, (*lanes)[0])
        << "the neighbour's traffic far ahead leaves it open";
  }
}

}  // namespace
