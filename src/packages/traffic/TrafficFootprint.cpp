/*
 * Tests rectangles on the road for nearness, one axis at a time.
 */
#include "packages/traffic/TrafficFootprint.h"

#include <cmath>

namespace packages {

bool crowds(const Footprint& a, const Footprint& b, float gapAlong, float gapAcross) {
  // Half sizes add up because positions are centres: two cars 0.9 m to each side with a 0.3 m
  // margin need 2.1 m between centres.
  const bool sideBySide = std::abs(a.x - b.x) < a.halfWidth + b.halfWidth + gapAcross;
  const bool alongside = std::abs(a.z - b.z) < a.halfLength + b.halfLength + gapAlong;
  return sideBySide && alongside;
}

bool clearToSpawn(const Footprint& candidate, std::span<const Footprint> others, float gapAlong, float gapAcross) {
  for (const Footprint& other : others)
    if (crowds(candidate, other, gapAlong, gapAcross)) return false;
  return true;
}

}  // namespace packages
