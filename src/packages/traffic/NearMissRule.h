#pragma once

#include <span>
#include <vector>

#include "packages/traffic/TrafficFootprint.h"

namespace packages {

// What counts as a near miss, our own rule: the player passes a traffic
// vehicle (it was ahead of the player's centre when they came alongside and
// is behind it when they part: overtaken, or met coming the other way) with
// its side never more than `clearance` metres from the player's side, never
// touching it, and the player going at least `minimumSpeed` as they part.
// A vehicle that overtakes the player, one that was touched, one passed far
// off, or one passed crawling is no near miss; each pass counts once.
struct NearMissSettings {
  float clearance = 1.2f;      // metres between the sides
  float minimumSpeed = 11.0f;  // m/s (about 40 km/h)
};

struct NearMiss {
  int slot = 0;          // the traffic vehicle's place in its pool
  float clearance = 0.0f;  // metres: the closest the sides came
  bool onLeft = false;   // the vehicle passed on the player's left (-x)
};

class NearMissRule {
 public:
  // A traffic vehicle as the rule sees it; `trip` changes when a pool
  // vehicle appears anew, so a recycled vehicle starts afresh.
  struct Traffic {
    Footprint footprint;
    int trip = 0;
    bool active = false;
  };

  explicit NearMissRule(NearMissSettings settings = {}) : settings_(settings) {}

  // One call per physics step; `traffic` holds every pool vehicle, by slot.
  std::vector<NearMiss> update(const Footprint& player, float playerSpeed, std::span<const Traffic> traffic);
  // A touch (a collision) with the vehicle in `slot` spoils its pass.
  void noteContact(int slot);
  const NearMissSettings& settings() const { return settings_; }

 private:
  struct Watch {
    int trip = -1;
    bool alongside = false;
    bool seenApart = false;  // seen not alongside since this trip began
    bool wasAhead = false;   // where it was when last seen not alongside
    bool cameFromAhead = false;
    bool touched = false;
    float closest = 0.0f;
  };
  Watch& watchOf(int slot);

  NearMissSettings settings_;
  std::vector<Watch> watches_;
};

}  // namespace packages
