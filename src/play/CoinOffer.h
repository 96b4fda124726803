#pragma once

#include <cstdint>

namespace play {

struct CoinOfferResult {
  bool paid = false;
  std::int32_t coinsLeft = 0;  // the balance after the offer, in coins
};

// An offer a paused level makes for coins (a refill, a repair). The price is
// taken only from a balance above it, so paying never leaves the player with
// nothing; a balance at the price or below cannot pay, and the level is lost.
class CoinOffer {
 public:
  explicit constexpr CoinOffer(std::int32_t priceCoins) : priceCoins_(priceCoins) {}

  constexpr std::int32_t priceCoins() const { return priceCoins_; }
  constexpr bool affordable(std::int32_t balanceCoins) const { return balanceCoins > priceCoins_; }
  constexpr CoinOfferResult accept(std::int32_t balanceCoins) const {
    if (!affordable(balanceCoins)) return {false, balanceCoins};
    return {true, balanceCoins - priceCoins_};
  }

 private:
  std::int32_t priceCoins_;
};

}  // namespace play
