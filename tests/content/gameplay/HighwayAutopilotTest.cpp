/*
 * Plays the endless highway with the autopilot on, once for each row of the table, and checks the
 * run second by second. HighwayDrive sets the game up and gives access to the player, the driver's
 * totals and the store. The loop tests the player's position and the road ahead; distance, score
 * and the stored result are judged after it.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "HighwayDriveKit.h"
#include "packages/vehicle/RoadPool.h"

namespace {

namespace keys = progress::keys;
using gameplay_testing::HighwayDrive;

struct RunCase {
  const char* name;
  int playMode;
  int environment;
  bool endsByItself;  // the clock ends it within the run
  float leastKm;      // distance it covers at the least
};

class HighwayAutopilotTest : public testing::TestWithParam<RunCase> {};

// A few simulated minutes of each play mode with the computer at the bars:
// it stays on the road, the road keeps coming, and the run is stored when it ends.
TEST_P(HighwayAutopilotTest, DrivesThePlayModeOnAnEndlessRoad) {
  const RunCase& c = GetParam();
  HighwayDrive drive({.playMode = c.playMode, .environment = c.environment, .autopilot = true});
  constexpr int kMinutes = 3;
  const auto* road = drive.engine.scenes().activeScene()->findObjectOfType<packages::RoadPool>();
  ASSERT_NE(road, nullptr);
  float lastZ = 0.0f;
  for (int second = 0; second < kMinutes * 60; ++second) {
    drive.taps.run(1.0f);
    // A stored run is over, so the checks stop here before they look at the player again.
    if (drive.play()->runStored()) break;
    const engine::SceneObject* player = drive.play()->player.get();
    ASSERT_NE(player, nullptr);
    const engine::Vector3 p = player->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "at " << second << " s";
    ASSERT_LE(std::fabs(p.x), road->roadHalfWidth + 1.0f) << "off the road at " << second << " s";
    ASSERT_GT(p.y, -1.0f) << "fell through at " << second << " s";
    // Starting far below any real position makes an empty pool fail the check. The farthest piece
    // must end more than two piece lengths ahead of the player, so new road has to be laid well
    // before it is reached.
    float farEnd = -1e9f;
    for (const auto& piece : road->pieces())
      if (piece) farEnd = std::max(farEnd, piece->transform().position().z + road->pieceLength);
    ASSERT_GT(farEnd - p.z, 2.0f * road->pieceLength) << "the road ran out at " << second << " s";
    lastZ = p.z;
  }
  EXPECT_GT(drive.driver()->distance, c.leastKm) << "km";
  EXPECT_GT(drive.driver()->score, 0.0f);
  // leastKm is in kilometres and z in metres: 1.5 asks for a z above 1500.
  EXPECT_GT(lastZ, c.leastKm * 1000.0f);
  if (c.endsByItself) {
    drive.taps.run(2.0f);
    EXPECT_TRUE(drive.play()->runStored());
    EXPECT_TRUE(HighwayDrive::shown(drive.play()->gameoverCanvas));
    EXPECT_EQ(drive.engine.store().getInt(keys::kTotalPlayedCount), 1);
  }
  if (c.playMode == 3) {
    EXPECT_TRUE(drive.driver()->bombTriggered) << "the bomb vehicle goes fast enough to arm it";
  }
  // A run in the other modes may end early as well, and then it must have been counted exactly
  // once.
  if (drive.play()->runStored()) {
    EXPECT_EQ(drive.engine.store().getInt(keys::kTotalPlayedCount), 1);
  }
}

const RunCase kRunCases[] = {
    {"OneWayByDay", 0, 0, false, 1.5f},
    {"TwoWayAtNight", 1, 1, false, 1.5f},
    {"TimeAttackInTheDesert", 2, 2, true, 0.8f},
    {"BombInTheSnow", 3, 3, false, 0.3f},
};

INSTANTIATE_TEST_SUITE_P(PlayModes, HighwayAutopilotTest, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& tested) { return tested.param.name; });

}  // namespace
