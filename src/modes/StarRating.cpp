/*
 * Turns the hit counter into a star count with its message, or into nothing when the counter
 * exceeds the allowance.
 */
#include "modes/StarRating.h"

namespace modes {

namespace {
constexpr int kNoHitStars = 5;
constexpr int kOneHitStars = 4;
constexpr int kManyHitsStars = 2;
}  // namespace

std::optional<Rating> StarRating::rate(std::int32_t allowedHits, std::int32_t hitsLeft) {
  if (hitsLeft > allowedHits) return std::nullopt;
  const std::int32_t hits = allowedHits - hitsLeft;
  if (hits == 0) return Rating{kNoHitStars, kFiveStarMessage};
  if (hits == 1) return Rating{kOneHitStars, kFourStarMessage};
  // With 5 allowed and 2 left there were 3 hits.
  return Rating{kManyHitsStars, kTwoStarMessage};
}

}  // namespace modes
