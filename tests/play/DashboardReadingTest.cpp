/*
 * Turns a speed and a gear state into the three texts of the dashboard and compares them with a
 * table. The speed always goes in as km/h, and the units setting affects only the conversion and
 * the label.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/DashboardReading.h"

namespace {

using packages::SpeedUnits;
using play::GearState;

struct Case {
  const char* what;
  float speed_kmh;
  GearState gear;
  SpeedUnits units;
  const char* speed;
  const char* units_text;
  const char* gear_text;
};

TEST(DashboardReadingTest, ShowsTheSpeedInWholeUnitsAndTheGearByName) {
  // The gear state holds a gear index from 0, a direction, a shifting flag and a neutral flag.
  // Index 2 therefore shows as 3, direction -1 shows R, and either flag shows N ahead of both.
  // 72.5 rounds up to 73, -0.8 is held at 0, and 100 km/h is about 62.1 mph, shown as 62.
  const std::vector<Case> cases{
      {"standing in first", 0.0f, {0, 1, false, false}, SpeedUnits::KMH, "0", "km/h", "1"},
      {"rounds to the nearest", 72.5f, {2, 1, false, false}, SpeedUnits::KMH, "73", "km/h", "3"},
      {"just below a half", 72.49f, {2, 1, false, false}, SpeedUnits::KMH, "72", "km/h", "3"},
      {"top gear of a four-speed", 95.0f, {3, 1, false, false}, SpeedUnits::KMH, "95", "km/h", "4"},
      {"backing up", 8.0f, {0, -1, false, false}, SpeedUnits::KMH, "8", "km/h", "R"},
      {"between gears", 40.0f, {1, 1, true, false}, SpeedUnits::KMH, "40", "km/h", "N"},
      {"neutral key wins over reverse", 3.0f, {0, -1, false, true}, SpeedUnits::KMH, "3", "km/h", "N"},
      {"a jolt never reads negative", -0.8f, {0, 1, false, false}, SpeedUnits::KMH, "0", "km/h", "1"},
      {"miles for the mph setting", 100.0f, {4, 1, false, false}, SpeedUnits::MPH, "62", "mph", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const play::DashboardReading r = play::readDashboard(c.speed_kmh, c.gear, c.units);
    EXPECT_EQ(r.speed, c.speed);
    EXPECT_EQ(r.units, c.units_text);
    EXPECT_EQ(r.gear, c.gear_text);
  }
}

}  // namespace
