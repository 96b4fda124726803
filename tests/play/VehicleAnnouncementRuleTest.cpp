/*
 * Checks the rule that decides whether the next vehicle is announced, using a table of facts and
 * the verdict expected for each. No scene or engine is needed, as the rule is a plain function of
 * those facts.
 */
#include <gtest/gtest.h>

#include "play/VehicleAnnouncementRule.h"

namespace {

using play::NextVehicleFacts;
using Rule = play::VehicleAnnouncementRule;
using Verdict = Rule::Verdict;

TEST(VehicleAnnouncementRule, OnlyAnUnownedUnannouncedRickshawThePlayerCanPayForIsAnnounced) {
  struct Case {
    const char* name;
    NextVehicleFacts facts;
    Verdict verdict;
  };
  // Facts not named in a row keep their defaults. Ownership is settled ahead of price: with 10
  // coins against 500 an owned vehicle still counts as owned, not as too dear.
  const Case cases[] = {
      {"nothing stored, coins to spare", {.coins = 600, .price = 500}, Verdict::Announce},
      {"coins exactly the price", {.coins = 500, .price = 500}, Verdict::Announce},
      {"one coin short", {.coins = 499, .price = 500}, Verdict::TooDear},
      {"free in the catalogue", {.freeFlagSet = true, .ownedKeySet = true, .coins = 600, .price = 0},
       Verdict::AlreadyOwned},
      {"bought with coins: only the ownership key", {.ownedKeySet = true, .coins = 600, .price = 500},
       Verdict::AlreadyOwned},
      {"only the free flag", {.freeFlagSet = true, .coins = 600, .price = 500}, Verdict::AlreadyOwned},
      {"owned and too dear", {.ownedKeySet = true, .coins = 10, .price = 500}, Verdict::AlreadyOwned},
      {"announced after an earlier win", {.announcedBefore = true, .coins = 600, .price = 500},
       Verdict::AlreadyAnnounced},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rule::decide(c.facts), c.verdict) << c.name;
    // The separate ownership query has to agree with the verdict in every row.
    EXPECT_EQ(Rule::owned(c.facts), c.verdict == Verdict::AlreadyOwned) << c.name;
  }
}

}  // namespace
