#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"
#include "engine/core/Log.h"

namespace {

using content::RaceCourse;
using content::RacingLevels;
using content::TownLayout;

std::filesystem::path dataDir() { return RICKSHAW_SOURCE_ASSETS; }

// The board ranks racers by their straight-line distance to the finish, so a
// route is only honest where that distance falls as a racer drives on. Two
// side-by-side racers differ by about a lane; a rise of more than that puts a
// racer who is truly behind in front.
constexpr float kAllowedRise = 2.0f;  // metres
constexpr float kSampleStep = 1.0f;   // metres along the racing line

class ShippedCourse : public testing::TestWithParam<int> {
 protected:
  engine::Log log;
  TownLayout town = TownLayout::load(dataDir() / "town.json", log);
  content::RacingLevel level =
      RacingLevels::loadLevel(RacingLevels::levelFile(dataDir() / "levels", GetParam()), town, log);
  RaceCourse course = RaceCourse::build(level, town, log);
};

TEST_P(ShippedCourse, DistanceToTheFinishNeverRisesFromTheGridToTheFinish) {
  ASSERT_TRUE(level.valid);
  ASSERT_FALSE(course.grid.empty());
  // From the back of the grid, where the last racer starts.
  float from = course.line.length();
  for (const content::CoursePose& spot : course.grid)
    from = std::min(from, course.line.project(spot.position).distanceAlong);

  float nearest = engine::Vector3::distance(course.line.pointAt(from), course.finish.position);
  float worstRise = 0.0f;
  float worstAt = from;
  for (float along = from; along <= course.line.length(); along += kSampleStep) {
    const float distance = engine::Vector3::distance(course.line.pointAt(along), course.finish.position);
    if (distance - nearest > worstRise) {
      worstRise = distance - nearest;
      worstAt = along;
    }
    nearest = std::min(nearest, distance);
  }
  EXPECT_LE(worstRise, kAllowedRise) << level.file << ": " << static_cast<int>(worstAt)
                                     << " m along the route a racer is " << static_cast<int>(worstRise)
                                     << " m further from the finish than someone behind";
}

// Racers brake to a stop past the line: the street has to go on there, not
// end at the fence round the town.
TEST_P(ShippedCourse, TheStreetGoesOnPastTheFinish) {
  ASSERT_TRUE(level.valid);
  const engine::Vector3 runOutEnd = course.driverRoute.back();
  EXPECT_GE(runOutEnd.x, 0.0f) << level.file;
  EXPECT_LE(runOutEnd.x, town.width()) << level.file;
  EXPECT_GE(runOutEnd.z, 0.0f) << level.file;
  EXPECT_LE(runOutEnd.z, town.depth()) << level.file;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedCourse, testing::Range(0, RacingLevels::kLevelCount),
                         [](const auto& c) { return "Level" + std::to_string(c.param); });

}  // namespace
