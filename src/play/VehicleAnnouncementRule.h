#pragma once

#include <cstdint>

namespace play {

// What a win knows of the next rickshaw in the showroom.
struct NextVehicleFacts {
  // "unlocked" + i + "rikshaw": the showroom sets it only for rickshaws that
  // are free in the catalogue.
  bool freeFlagSet = false;
  // The showroom copy's name + "Owned": set for free rickshaws too, and the
  // only trace of one bought with coins or unlocked by videos.
  bool ownedKeySet = false;
  bool announcedBefore = false;
  std::int32_t coins = 0;
  std::int32_t price = 0;  // coins
};

// Whether a win announces the next rickshaw: only one the player does not own
// yet, has not been told about, and can pay for now.
class VehicleAnnouncementRule {
 public:
  enum class Verdict { Announce, AlreadyOwned, AlreadyAnnounced, TooDear };

  static bool owned(const NextVehicleFacts& facts) { return facts.freeFlagSet || facts.ownedKeySet; }
  static Verdict decide(const NextVehicleFacts& facts);
};

}  // namespace play
