/*
 * Follows each pool vehicle through a pass with one Watch per slot. While the footprints overlap
 * along z it records the smallest side gap and contact; when they part it decides whether that was
 * a near miss. A new trip number or an inactive vehicle resets the slot.
 */
#include "packages/traffic/NearMissRule.h"

#include <algorithm>
#include <cmath>

namespace packages {

NearMissRule::Watch& NearMissRule::watchOf(int slot) {
  if (watches_.size() <= static_cast<std::size_t>(slot)) watches_.resize(static_cast<std::size_t>(slot) + 1);
  return watches_[static_cast<std::size_t>(slot)];
}

void NearMissRule::noteContact(int slot) {
  if (slot >= 0) watchOf(slot).touched = true;
}

std::vector<NearMiss> NearMissRule::update(const Footprint& player, float playerSpeed,
                                           std::span<const Traffic> traffic) {
  std::vector<NearMiss> misses;
  for (std::size_t i = 0; i < traffic.size(); ++i) {
    const Traffic& t = traffic[i];
    Watch& w = watchOf(static_cast<int>(i));
    if (!t.active || t.trip != w.trip) {
      w = Watch{};
      w.trip = t.active ? t.trip : -1;
      if (!t.active) continue;
    }
    const Footprint& car = t.footprint;
    const bool overlapsAlong = std::abs(car.z - player.z) < car.halfLength + player.halfLength;
    // Distance between the sides: centres 2.5 apart with half widths 1.2 and 0.7 leave 0.6.
    const float gap = std::abs(car.x - player.x) - car.halfWidth - player.halfWidth;
    if (overlapsAlong) {
      if (!w.alongside) {
        w.alongside = true;
        // A vehicle first seen already alongside has no earlier side on record, so its present
        // position stands in.
        w.cameFromAhead = w.seenApart ? w.wasAhead : car.z > player.z;
        w.closest = gap;
      }
      w.closest = std::min(w.closest, gap);
      if (gap <= 0.0f) w.touched = true;
      continue;
    }
    const bool wasAlongside = w.alongside;
    w.alongside = false;
    w.seenApart = true;
    w.wasAhead = car.z > player.z;
    if (!wasAlongside) continue;
    const bool passed = w.cameFromAhead && car.z < player.z;
    if (passed && !w.touched && w.closest <= settings_.clearance && playerSpeed >= settings_.minimumSpeed)
      misses.push_back({static_cast<int>(i), w.closest, car.x < player.x});
    // Contact counts against the pass that has just ended; the next one starts untouched.
    w.touched = false;
  }
  return misses;
}

}  // namespace packages
