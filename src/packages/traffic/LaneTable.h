#pragma once

#include <span>

namespace packages {

// How the highway's carriageway is split. One-way: every lane runs with the
// player (+z). Two-way: the two lanes right of the centre line (x > 0) run
// with the player and the two left of it (x <= 0, where the score counts
// opposite-lane time) come the other way.
enum class RoadLayout { OneWay, TwoWay };

struct Lane {
  float centreX;   // metres from the road's centre line, +x to the player's right
  int direction;   // +1 drives along +z, -1 along -z
};

// The lanes of a layout, left to right. Lane centres are far enough apart
// for the widest traffic vehicle (a bus, 2.55 m) to pass another side by side,
// and all lie inside the controller's lane keeping (|x| <= 5 m).
std::span<const Lane> lanesOf(RoadLayout layout);

// Metres between neighbouring lane centres of each layout, for painting the
// lane lines half-way between them.
float laneSpacing(RoadLayout layout);

}  // namespace packages
