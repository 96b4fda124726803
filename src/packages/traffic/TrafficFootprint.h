#pragma once

#include <span>

namespace packages {

// What a road user takes up of the road seen from above: a rectangle round
// its centre, its sides along x and z. Metres.
struct Footprint {
  float x = 0.0f;
  float z = 0.0f;
  float halfWidth = 0.0f;
  float halfLength = 0.0f;
};

// Whether two footprints come closer than `gapAlong` metres nose to tail
// while side by side within `gapAcross` metres: the room a new vehicle needs
// from everything already on the road.
bool crowds(const Footprint& a, const Footprint& b, float gapAlong, float gapAcross);

// The spawn rule: a vehicle may appear at `candidate` only when it crowds
// none of `others` (traffic and the player alike).
bool clearToSpawn(const Footprint& candidate, std::span<const Footprint> others, float gapAlong, float gapAcross);

}  // namespace packages
