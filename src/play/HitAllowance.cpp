/*
 * Works out one more hit: 3 left becomes 2 with a warning, 1 stays 1 with the repair offer.
 */
#include "play/HitAllowance.h"

namespace play {

HitResult HitAllowance::afterHit(std::int32_t hitsLeft) const {
  HitResult result;
  if (hitsLeft >= 2) {
    result.hitsLeft = hitsLeft - 1;
    result.showWarning = true;
  } else {
    result.hitsLeft = hitsLeft;
    result.offerRepair = true;
  }
  return result;
}

}  // namespace play
