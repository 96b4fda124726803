#pragma once

#include <cstdint>

namespace play {

// What the health offer leaves the player with.
struct HealthOfferResult {
  bool restored = false;        // health is refilled and the drive goes on
  bool coinsShort = false;      // show the "not enough coins" pop-up
  std::int32_t coinsLeft = 0;   // the balance afterwards, coins
};

// The offer that opens when crashes have used up the health: health for a
// price, or for a rewarded video that pays a bonus and then the same price,
// so a watched video leaves the player richer by the difference. Unlike the
// carrier's offers, a balance exactly at the price pays.
class HealthOffer {
 public:
  static constexpr std::int32_t kPriceCoins = 200;
  static constexpr std::int32_t kVideoBonusCoins = 300;

  static HealthOfferResult pay(std::int32_t balanceCoins) {
    if (balanceCoins < kPriceCoins) return {false, true, balanceCoins};
    return {true, false, balanceCoins - kPriceCoins};
  }
  // A video closed early changes nothing.
  static HealthOfferResult afterVideo(bool completed, std::int32_t balanceCoins) {
    if (!completed) return {false, false, balanceCoins};
    return {true, false, balanceCoins + kVideoBonusCoins - kPriceCoins};
  }
};

}  // namespace play
