/*
 * Checks the rule by which an offer is paid from a coin balance, using the real refill and repair
 * offers and no scene. Accepting does not change a balance in place: it returns whether the offer
 * was paid and the coins that are left.
 */
#include <string>

#include <gtest/gtest.h>

#include "play/CoinOffer.h"
#include "play/FuelTank.h"
#include "play/HitAllowance.h"

namespace {

using play::CoinOffer;
using play::HitAllowance;

struct OfferCase {
  std::string name;
  CoinOffer offer;
  int balance;
  bool paid;
  int coinsLeft;
};

class CoinOfferTest : public testing::TestWithParam<OfferCase> {};

TEST_P(CoinOfferTest, PaysOnlyFromABalanceAboveThePrice) {
  const OfferCase& c = GetParam();
  const auto result = c.offer.accept(c.balance);
  EXPECT_EQ(result.paid, c.paid);
  EXPECT_EQ(result.coinsLeft, c.coinsLeft);
}

// The balance must exceed the price, so 50 does not buy the refill and 51 leaves 1. From 640 the
// refill leaves 590. A balance of 70 would cover the refill but not the repair, which shows that
// each offer applies its own price.
const OfferCase kOfferCases[] = {
    {"RefillWithFiftyIsRefused", play::FuelTank::kRefillOffer, 50, false, 50},
    {"RefillWithFiftyOneKeepsOne", play::FuelTank::kRefillOffer, 51, true, 1},
    {"RefillWithNothingIsRefused", play::FuelTank::kRefillOffer, 0, false, 0},
    {"RefillFromPlenty", play::FuelTank::kRefillOffer, 640, true, 590},
    {"RepairWithAHundredIsRefused", HitAllowance::kRepairOffer, 100, false, 100},
    {"RepairWithAHundredAndOneKeepsOne", HitAllowance::kRepairOffer, 101, true, 1},
    {"RepairWithSeventyIsRefused", HitAllowance::kRepairOffer, 70, false, 70},
};

INSTANTIATE_TEST_SUITE_P(Balances, CoinOfferTest, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<OfferCase>& tested) { return tested.param.name; });

}  // namespace
