#pragma once

#include <string>

#include "packages/vehicle/VehicleSettings.h"

namespace play {

// What the gearbox is doing, as the dashboard shows it.
struct GearState {
  int currentGear = 0;         // 0 is first gear
  int direction = 1;           // 1 forward, anything else reverse
  bool changingGear = false;   // between two gears the clutch is out
  bool neutral = false;        // the neutral key is held
};

// The texts of a speedometer: "72" over "km/h", and the gear "N", "R" or
// "1".."n".
struct DashboardReading {
  std::string speed;
  std::string units;
  std::string gear;
};

inline constexpr float kMilesPerKilometre = 0.621371f;

// Speed is rounded to whole units and never reads below zero.
DashboardReading readDashboard(float speed_kmh, const GearState& gear, packages::SpeedUnits units);

}  // namespace play
