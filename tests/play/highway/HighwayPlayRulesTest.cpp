/*
 * Drives the rules of a highway run by hand, passing speeds and time steps directly instead of
 * running a scene. Hits are sorted by a stateless rule, while the score sheet, the countdown and
 * the bomb gauge carry state from call to call, so the order of calls within a test matters. The
 * audio fade keeps nothing itself: its caller holds the volume.
 */
#include <gtest/gtest.h>

#include "play/highway/AudioFadeIn.h"
#include "play/highway/BombGauge.h"
#include "play/highway/HighwayCrashRule.h"
#include "play/highway/HighwayScore.h"
#include "play/highway/TimeAttackClock.h"

namespace {

using play::HighwayHit;
using play::HighwayScore;

constexpr float kFrame = 0.02f;  // seconds

struct HitCase {
  const char* name;
  float impactSpeed;
  int layer;
  bool bomb;
  HighwayHit expected;
};

class HighwayCrashRuleTest : public testing::TestWithParam<HitCase> {};

TEST_P(HighwayCrashRuleTest, OnlyAHardHitWithTrafficCostsMoreThanTheCombo) {
  const play::HighwayCrashRule rule{.minimumCrashSpeed = 5.0f, .trafficLayer = 9};
  EXPECT_EQ(rule.classify(GetParam().impactSpeed, GetParam().layer, GetParam().bomb), GetParam().expected);
}

// A hit must reach 5.0, the threshold included, and be on layer 9 to be more than ComboOnly; only
// then does the bomb flag choose BombDamage over Health. The 40.0 hit on layer 0 therefore stays
// ComboOnly.
const HitCase kHitCases[] = {
    {"SoftTrafficHit", 4.9f, 9, false, HighwayHit::ComboOnly},
    {"HardWallHit", 40.0f, 0, false, HighwayHit::ComboOnly},
    {"HardTrafficHitAtTheThreshold", 5.0f, 9, false, HighwayHit::Health},
    {"HardTrafficHitInTheBombDrive", 40.0f, 9, true, HighwayHit::BombDamage},
    {"SoftHitInTheBombDrive", 1.0f, 9, true, HighwayHit::ComboOnly},
};

INSTANTIATE_TEST_SUITE_P(Hits, HighwayCrashRuleTest, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& tested) { return tested.param.name; });

TEST(HighwayScoreTest, SpeedDistanceAndTimersCountOnlyAboveTheirSpeeds) {
  HighwayScore sheet;
  const auto& s = sheet.settings();
  // One second and ten metres on a two-way road, in the opposite lanes. The speed is just too low
  // to score, but with the default settings it must still reach half the high speed, or the
  // opposite-lane timer would stay at zero.
  sheet.drive(s.minimumSpeedForGainScore - 1.0f, 1.0f, 10.0f, true, true);
  EXPECT_FLOAT_EQ(sheet.score(), 0.0f);
  EXPECT_FLOAT_EQ(sheet.distanceKm(), 0.01f);
  EXPECT_FLOAT_EQ(sheet.oppositeDirectionTotal(), 1.0f) << "half the high speed is enough for the opposite lanes";
  EXPECT_FLOAT_EQ(sheet.highSpeedTotal(), 0.0f);

  sheet.drive(60.0f, 2.0f, 33.0f, false, true);
  EXPECT_FLOAT_EQ(sheet.score(), 60.0f * 2.0f * s.pointsPerKmhSecond);
  EXPECT_FLOAT_EQ(sheet.highSpeedTotal(), 2.0f);
  EXPECT_FLOAT_EQ(sheet.oppositeDirectionCurrent(), 0.0f) << "a one-way road has no opposite lanes";
  EXPECT_FLOAT_EQ(sheet.oppositeDirectionTotal(), 1.0f);

  sheet.drive(10.0f, 1.0f, 3.0f, false, false);
  EXPECT_FLOAT_EQ(sheet.highSpeedCurrent(), 0.0f);
  EXPECT_FLOAT_EQ(sheet.highSpeedTotal(), 2.0f) << "the total keeps what the current streak lost";
}

TEST(HighwayScoreTest, NearMissesBuildAComboThatLapsesOrEndsInACollision) {
  HighwayScore sheet;
  sheet.nearMiss();
  // At speed zero only time passes, and 1.9 seconds is just inside the combo's limit.
  sheet.drive(0.0f, 1.9f, 0.0f, false, false);
  sheet.nearMiss();
  EXPECT_EQ(sheet.combo(), 2) << "a near miss within two seconds adds to the combo";
  sheet.drive(0.0f, 2.0f, 0.0f, false, false);
  EXPECT_EQ(sheet.combo(), 0) << "two quiet seconds end it";
  sheet.nearMiss();
  sheet.collision();
  EXPECT_EQ(sheet.combo(), 0);
  // The best combo and the near-miss count survive both the lapse and the collision, which clear
  // only the running combo.
  EXPECT_EQ(sheet.maxCombo(), 2);
  EXPECT_EQ(sheet.nearMisses(), 3);
}

TEST(HighwayScoreTest, ACoinAddsExactlyTenPoints) {
  HighwayScore sheet;
  sheet.coin();
  sheet.coin();
  EXPECT_FLOAT_EQ(sheet.score(), 20.0f);
  EXPECT_EQ(sheet.coins(), 2);
}

TEST(TimeAttackClockTest, RunsOutOnceAndStaysAtZero) {
  play::TimeAttackClock clock(1.0f);
  EXPECT_FALSE(clock.tick(0.6f));
  // After the first tick 0.4 seconds are left, so this one would reach -0.2; the clock is held at
  // zero instead.
  EXPECT_TRUE(clock.tick(0.6f));
  EXPECT_FLOAT_EQ(clock.secondsLeft(), 0.0f);
  EXPECT_FALSE(clock.tick(0.6f)) << "it reports running out only once";
  EXPECT_TRUE(clock.expired());
}

TEST(BombGaugeTest, ArmsAboveEightyChargesWhileFastDrainsWhileSlowAndExplodesEmpty) {
  play::BombGauge gauge;
  EXPECT_FALSE(gauge.tick(80.0f, 1.0f));
  EXPECT_FALSE(gauge.armed()) << "80 km/h is not above 80";
  gauge.tick(81.0f, 1.0f);
  EXPECT_TRUE(gauge.armed());
  EXPECT_FLOAT_EQ(gauge.health(), 100.0f) << "the arming frame only arms";
  // Slow driving drains 10 a second, so 3 seconds take 100 to 70. Fast driving gives back only 5 a
  // second, so the 2 seconds after it reach 80.
  gauge.tick(60.0f, 3.0f);
  EXPECT_FLOAT_EQ(gauge.health(), 70.0f);
  gauge.tick(90.0f, 2.0f);
  EXPECT_FLOAT_EQ(gauge.health(), 80.0f);
  gauge.tick(90.0f, 100.0f);
  EXPECT_FLOAT_EQ(gauge.health(), 100.0f) << "the gauge holds at full";
  EXPECT_FALSE(gauge.hit(60.0f));
  EXPECT_FLOAT_EQ(gauge.health(), 70.0f) << "a hit drains half its impact speed";
  // Seven seconds at 10 a second use up exactly the 70 that are left: reaching zero is enough to
  // explode.
  EXPECT_TRUE(gauge.tick(0.0f, 7.0f));
  EXPECT_TRUE(gauge.exploded());
  EXPECT_FALSE(gauge.tick(0.0f, 1.0f)) << "it explodes only once";
}

TEST(BombGaugeTest, AnUnarmedBombNeverDrains) {
  play::BombGauge gauge;
  for (int i = 0; i < 1000; ++i) gauge.tick(30.0f, kFrame);
  EXPECT_FLOAT_EQ(gauge.health(), 100.0f);
}

TEST(AudioFadeInTest, SilentAtLoadAndFullAboutASecondAndAHalfLater) {
  float volume = 0.0f;
  float since = 0.0f;
  // Stays negative until full volume is first seen, so a fade that never gets there fails the
  // check after the loop.
  float fullAt = -1.0f;
  while (since < 3.0f) {
    since += kFrame;
    // The result is fed back in as the next frame's volume. After half a second of silence it
    // climbs by about one a second, which makes it full near 1.5 seconds.
    volume = play::AudioFadeIn::next(volume, since, kFrame, false);
    if (fullAt < 0.0f && volume >= 1.0f) fullAt = since;
    if (since <= 0.5f) {
      EXPECT_FLOAT_EQ(volume, 0.0f) << since;
    }
  }
  EXPECT_NEAR(fullAt, 1.5f, 2.0f * kFrame);
  EXPECT_FLOAT_EQ(play::AudioFadeIn::next(0.3f, 2.0f, kFrame, true), 0.3f) << "the fade holds while paused";
}

}  // namespace
