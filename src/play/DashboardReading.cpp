/*
 * Turns a speed and a gearbox state into the three texts of a dashboard.
 */
#include "play/DashboardReading.h"

#include <algorithm>
#include <cmath>

namespace play {

namespace {

std::string gearName(const GearState& gear) {
  // Tested before direction, so a change made while reversing reads N, not R.
  if (gear.changingGear || gear.neutral) return "N";
  if (gear.direction != 1) return "R";
  return std::to_string(gear.currentGear + 1);
}

}  // namespace

DashboardReading readDashboard(float speed_kmh, const GearState& gear, packages::SpeedUnits units) {
  const bool miles = units == packages::SpeedUnits::MPH;
  // 100 km/h in miles becomes 62.1371, which rounds to 62.
  const float shown = std::max(0.0f, speed_kmh) * (miles ? kMilesPerKilometre : 1.0f);
  DashboardReading reading;
  reading.speed = std::to_string(static_cast<int>(std::lround(shown)));
  reading.units = miles ? "mph" : "km/h";
  reading.gear = gearName(gear);
  return reading;
}

}  // namespace play
