/*
 * Picks the first verdict that applies: ownership, then an earlier announcement, then price; coins
 * equal to the price still announce.
 */
#include "play/VehicleAnnouncementRule.h"

namespace play {

VehicleAnnouncementRule::Verdict VehicleAnnouncementRule::decide(const NextVehicleFacts& facts) {
  if (owned(facts)) return Verdict::AlreadyOwned;
  if (facts.announcedBefore) return Verdict::AlreadyAnnounced;
  if (facts.coins < facts.price) return Verdict::TooDear;
  return Verdict::Announce;
}

}  // namespace play
