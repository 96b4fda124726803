#pragma once

#include <cstdint>
#include <string_view>

#include "play/CoinOffer.h"

namespace play {

// What one counted hit does to the allowance.
struct HitResult {
  std::int32_t hitsLeft = 0;  // hits still allowed after this one
  bool showWarning = false;   // show the careful-driving warning for kWarningSeconds
  bool offerRepair = false;   // the allowance is used up: stop the level and offer a repair
};

// The carrier mode's allowance of hits for a level. Each counted hit takes
// one from the hits left while more than one is left; the hit that finds one
// left stops the level with the repair offer instead, and leaves the counter
// at one. A paid repair gives the level's whole allowance back.
class HitAllowance {
 public:
  // Contacts with objects of this tag are never hits.
  static constexpr std::string_view kUncountedTag = "police";
  // How long (game seconds) the warning after a counted hit stays up.
  static constexpr float kWarningSeconds = 1.5f;
  static constexpr CoinOffer kRepairOffer{100};

  explicit HitAllowance(std::int32_t allowedHits) : allowedHits_(allowedHits) {}

  std::int32_t allowedHits() const { return allowedHits_; }
  // Whether touching an object with this tag counts as a hit.
  static bool countsAsHit(std::string_view otherTag) { return otherTag != kUncountedTag; }

  HitResult afterHit(std::int32_t hitsLeft) const;
  // Hits left after a paid repair.
  std::int32_t afterRepair() const { return allowedHits_; }

 private:
  std::int32_t allowedHits_;
};

}  // namespace play
