#include "packages/traffic/NearMissRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using packages::NearMiss;
using packages::NearMissRule;

constexpr float kStep = 0.02f;  // s
constexpr float kPlayerHalfWidth = 0.7f;
constexpr float kCarHalfWidth = 0.9f;

// The player drives along +z; one traffic car starts `startAhead` metres
// ahead with its side `clearance` metres from the player's, and drives
// along z at `carSpeed` (negative: coming the other way).
struct Pass {
  std::string name;
  float clearance;    // metres; negative: the footprints overlap (a touch)
  float playerSpeed;  // m/s
  float carSpeed;     // m/s
  float startAhead;   // metres
  bool carOnLeft;
  bool touchedDuringPass;  // a collision reported while alongside
  int expected;
};

std::vector<NearMiss> drive(const Pass& p, float seconds, NearMissRule& rule) {
  const float side = p.carOnLeft ? -1.0f : 1.0f;
  const float carX = side * (kPlayerHalfWidth + kCarHalfWidth + p.clearance);
  float playerZ = 0.0f, carZ = p.startAhead;
  std::vector<NearMiss> all;
  for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
    playerZ += p.playerSpeed * kStep;
    carZ += p.carSpeed * kStep;
    const NearMissRule::Traffic traffic[] = {{{carX, carZ, kCarHalfWidth, 2.2f}, 1, true}};
    const bool alongside = std::abs(carZ - playerZ) < 2.2f + 1.35f;
    if (p.touchedDuringPass && alongside) rule.noteContact(0);
    for (const NearMiss& m : rule.update({0.0f, playerZ, kPlayerHalfWidth, 1.35f}, p.playerSpeed, traffic))
      all.push_back(m);
  }
  return all;
}

class NearMissPass : public testing::TestWithParam<Pass> {};

TEST_P(NearMissPass, CountsOnlyCloseCleanPassesAtSpeed) {
  const Pass& p = GetParam();
  NearMissRule rule;
  const auto misses = drive(p, 10.0f, rule);
  ASSERT_EQ(static_cast<int>(misses.size()), p.expected);
  for (const NearMiss& m : misses) {
    EXPECT_EQ(m.slot, 0);
    EXPECT_EQ(m.onLeft, p.carOnLeft);
    EXPECT_NEAR(m.clearance, p.clearance, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, NearMissPass,
    testing::Values(Pass{"overtaking_close_on_the_right", 0.5f, 25.0f, 12.0f, 20.0f, false, false, 1},
                    Pass{"overtaking_close_on_the_left", 0.3f, 25.0f, 12.0f, 20.0f, true, false, 1},
                    Pass{"meeting_oncoming_close", 0.8f, 20.0f, -15.0f, 60.0f, false, false, 1},
                    Pass{"right_at_the_limit", 1.2f, 25.0f, 12.0f, 20.0f, false, false, 1},
                    Pass{"too_far_off", 1.5f, 25.0f, 12.0f, 20.0f, false, false, 0},
                    Pass{"scraping_along_it", -0.05f, 25.0f, 12.0f, 20.0f, false, false, 0},
                    Pass{"hit_it_while_alongside", 0.4f, 25.0f, 12.0f, 20.0f, false, true, 0},
                    Pass{"crawling_past", 0.4f, 8.0f, 2.0f, 10.0f, false, false, 0},
                    Pass{"overtaken_by_it", 0.4f, 12.0f, 25.0f, -20.0f, false, false, 0}),
    [](const testing::TestParamInfo<Pass>& test) { return test.param.name; });

// A pool vehicle that disappears mid-pass and comes back as a new trip is a
// new vehicle: the half pass before counts for nothing, the next counts once.
TEST(NearMissRuleTrips, ARecycledVehicleStartsAfresh) {
  NearMissRule rule;
  const float x = kPlayerHalfWidth + kCarHalfWidth + 0.5f;
  auto step = [&](float carZ, int trip, bool active) {
    const NearMissRule::Traffic traffic[] = {{{x, carZ, kCarHalfWidth, 2.2f}, trip, active}};
    return rule.update({0.0f, 0.0f, kPlayerHalfWidth, 1.35f}, 20.0f, traffic).size();
  };
  EXPECT_EQ(step(10.0f, 1, true), 0u);
  EXPECT_EQ(step(1.0f, 1, true), 0u);   // alongside
  EXPECT_EQ(step(1.0f, 1, false), 0u);  // gone mid-pass
  EXPECT_EQ(step(-10.0f, 2, true), 0u); // back, already behind: never came alongside on this trip
  EXPECT_EQ(step(10.0f, 3, true), 0u);
  EXPECT_EQ(step(0.0f, 3, true), 0u);
  EXPECT_EQ(step(-10.0f, 3, true), 1u);
  EXPECT_EQ(step(-20.0f, 3, true), 0u);  // once per pass
}

}  // namespace
