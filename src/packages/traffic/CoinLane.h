#pragma once

#include <span>

#include "packages/traffic/LaneTable.h"

namespace packages {

// A traffic vehicle as the coin rule sees it.
struct LaneUser {
  int lane = 0;
  float z = 0.0f;  // metres
};

// Where a row of coins from `rowStartZ` to `rowEndZ` (metres) may go for a
// player at `playerZ`: a lane running the player's way (+z) with no traffic
// in it between the player and just past the row's end, since traffic takes
// the coins it drives through and the row is meant for the player. Among the
// lanes that qualify, `choice` (0..1) picks one; -1 when none does.
int coinLane(std::span<const Lane> lanes, std::span<const LaneUser> traffic, float playerZ, float rowStartZ,
             float rowEndZ, float choice);

// Metres past a row's end that traffic must leave free.
inline constexpr float kCoinRowMargin = 8.0f;

}  // namespace packages
