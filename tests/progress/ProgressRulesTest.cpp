/*
 * Checks the rules that turn stored values into menu state, level locks, volumes and coins. The
 * rule functions keep their state in the store they are given, so each test sets keys, calls a
 * rule and reads the keys back. A round of play has an order the tests follow: the video level is
 * normalized at the start, a win then advances the unlock counter, and the video level is cleared
 * afterwards. Tables that need untouched keys open a new in-memory store for each row.
 */
#include "progress/ProgressRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "progress/ProgressKeys.h"

namespace {

using engine::ProgressStore;
namespace keys = progress::keys;
namespace values = progress::values;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

class Rules : public ::testing::Test {
 protected:
  // Members are built in the order declared: the store is opened with the log, and the reference
  // binds to the opened store. Moving either line up would use an object that does not exist yet.
  engine::Log log_;
  std::unique_ptr<ProgressStore> owned_ = ProgressStore::inMemory(log_);
  ProgressStore& store_ = *owned_;
};

// --- Menu start ------------------------------------------------------------------

TEST_F(Rules, FreshInstallationStartsTheMenuReadyToPlay) {
  // The result says whether the menu should open the showroom, not whether the rules succeeded, so
  // false is the normal answer here.
  EXPECT_FALSE(progress::applyMenuStartRules(store_));

  EXPECT_EQ(progress::coins(store_), 100);
  EXPECT_EQ(store_.getInt(keys::kCharacterNo), 1);
  EXPECT_EQ(store_.getString(keys::unlockLevelKey(0)), values::kTrue);
  EXPECT_FALSE(store_.hasKey(keys::unlockLevelKey(1)));
  for (int mode : {values::kModeRacing, values::kModeCarrier}) {
    // Level 0 is open although neither counter has been stored: an absent counter reads as 0, and
    // the level equal to the counter is playable.
    EXPECT_TRUE(progress::isLevelPlayable(store_, mode, 0)) << mode;
    EXPECT_FALSE(progress::isLevelPlayable(store_, mode, 1)) << mode;
  }
  EXPECT_EQ(progress::musicVolume(store_), 1.0f);
  EXPECT_EQ(progress::soundVolume(store_), 1.0f);
  // Looking for the announcement must not create its key.
  EXPECT_FALSE(store_.hasKey(keys::kAnnouncementDone));
}

TEST_F(Rules, FirstRunCoinsArePaidOnce) {
  (void)progress::applyMenuStartRules(store_);
  // 100 - 70 leaves 30. A second gift would lift that back to 100, so the balance shows whether
  // the flag was respected.
  progress::addCoins(store_, -70);  // spent in the showroom
  (void)progress::applyMenuStartRules(store_);

  EXPECT_EQ(progress::coins(store_), 30);
  EXPECT_FALSE(progress::grantFirstRunCoins(store_));
  EXPECT_EQ(progress::coins(store_), 30);
}

TEST_F(Rules, FirstRunCoinsReplaceTheBalanceOnlyWhileNotYetGiven) {
  store_.setInt(keys::kCurrency, 40);  // e.g. paid by the racing kit before the menu ever opened
  EXPECT_TRUE(progress::grantFirstRunCoins(store_));
  EXPECT_EQ(progress::coins(store_), 100);
  EXPECT_EQ(store_.getInt(keys::kOneTimeGiven), 1);
}

TEST_F(Rules, TheFirstRunGiftTopsTheBalanceUpToOneHundredAndNeverLowersIt) {
  const struct {
    std::int32_t before;
    std::int32_t after;
  } cases[] = {{0, 100}, {99, 100}, {100, 100}, {340, 340}, {-5, 100}};
  // The gift works as the larger of the balance and 100, so 340 stays and -5 becomes 100. It
  // returns true even when the balance does not move, since true means that the one-time gift has
  // now been used.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    engine::Log log;
    auto store = engine::ProgressStore::inMemory(log);
    store->setInt(keys::kCurrency, c.before);
    EXPECT_TRUE(progress::grantFirstRunCoins(*store));
    EXPECT_EQ(progress::coins(*store), c.after);
  }
}

TEST_F(Rules, DriverOneIsPreselectedAtEveryMenuStart) {
  (void)progress::applyMenuStartRules(store_);
  // A driver picked in between does not survive the next menu start.
  store_.setInt(keys::kCharacterNo, 2);
  (void)progress::applyMenuStartRules(store_);
  EXPECT_EQ(store_.getInt(keys::kCharacterNo), 1);
}

TEST_F(Rules, AnnouncementReturnOpensTheShowroomOnce) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    bool opensShowroom;
    std::optional<std::string> after;
  } cases[] = {
      {"accepted announcement", "Opened", true, "Closed"},
      {"already consumed", "Closed", false, "Closed"},
      {"never set", std::nullopt, false, std::nullopt},
      {"other spelling", "opened", false, "opened"},
  };
  for (const auto& c : cases) {
    engine::Log log;
    auto store = ProgressStore::inMemory(log);
    if (c.stored) store->setString(keys::kAnnouncementDone, *c.stored);

    EXPECT_EQ(progress::applyMenuStartRules(*store), c.opensShowroom) << c.name;
    EXPECT_EQ(store->hasKey(keys::kAnnouncementDone), c.after.has_value()) << c.name;
    if (c.after) {
      EXPECT_EQ(store->getString(keys::kAnnouncementDone), *c.after) << c.name;
    }
    EXPECT_FALSE(progress::applyMenuStartRules(*store)) << c.name << ": second start";
  }
}

// --- Level locks ---------------------------------------------------------------------

TEST(UnlockCounter, ModesWithLevelsHaveTheirOwnCounter) {
  EXPECT_EQ(progress::unlockCounterKeyForMode(values::kModeRacing), keys::kRacingUnlock);
  EXPECT_EQ(progress::unlockCounterKeyForMode(values::kModeCarrier), keys::kCarrierUnlock);
  // An empty key stands for a mode without levels, and callers can pass it on to the functions
  // that take a counter key.
  EXPECT_EQ(progress::unlockCounterKeyForMode(values::kModeEnvironment), "");
  EXPECT_EQ(progress::unlockCounterKeyForMode(0), "");
}

TEST_F(Rules, WinAdvancesTheCounterByTheUnlockTable) {
  // The counter goes up by one when it is at most the level plus one and the level won is not the
  // one opened by video. With level 3, counter 4 becomes 5 but counter 5 stays. The last rows sit
  // at the integer limits, where adding one to the level or to the counter must not wrap around.
  const struct {
    std::int32_t counter;
    std::int32_t level;
    std::int32_t rewardVideo;
    std::int32_t expected;
  } cases[] = {
      {0, 0, -1, 1},  // first win of level 0
      {1, 0, -1, 2},  // level 0 again: still within reach
      {2, 0, -1, 2},  // counter past "LevelNo" + 1
      {0, 0, 0, 0},   // "RewardVideo" equal to "LevelNo": opened by a video
      {3, 3, 3, 3},
      {3, 3, -1, 4},
      {4, 3, -1, 5},
      {5, 3, -1, 5},
      {2, 5, 4, 3},   // a video-opened level other than the one won
      {kMaxInt, kMaxInt, -1, kMaxInt},  // no overflow at the limits
      {0, kMaxInt, -1, 1},
      {kMinInt, kMinInt, -1, kMinInt + 1},
  };
  for (std::string_view counterKey : {keys::kRacingUnlock, keys::kCarrierUnlock}) {
    for (const auto& c : cases) {
      engine::Log log;
      auto store = ProgressStore::inMemory(log);
      store->setInt(counterKey, c.counter);
      store->setInt(keys::kLevelNo, c.level);
      store->setInt(keys::kRewardVideo, c.rewardVideo);
      const auto trace = std::string(counterKey) + " counter " + std::to_string(c.counter) + " level " +
                         std::to_string(c.level) + " video " + std::to_string(c.rewardVideo);

      EXPECT_EQ(progress::advanceUnlockCounter(*store, counterKey), c.expected) << trace;
      EXPECT_EQ(store->getInt(counterKey), c.expected) << trace;
      const std::string_view otherKey = counterKey == keys::kRacingUnlock ? keys::kCarrierUnlock : keys::kRacingUnlock;
      // A win in one mode must not even create the other mode's counter.
      EXPECT_FALSE(store->hasKey(otherKey)) << trace;
    }
  }
}

TEST_F(Rules, WinningLevelZeroThreeTimesUnlocksTwoLevels) {
  store_.setInt(keys::kLevelNo, 0);
  for (std::int32_t expected : {1, 2, 2}) {
    // Clearing stores 0, which would match level 0 and block the next unlock as if a video had
    // opened it. Normalizing first turns that 0 into -1, so the counter can go 1, 2 and then stop,
    // being past level 0 plus one.
    progress::normalizeRewardVideoAtPlayStart(store_);
    EXPECT_EQ(progress::advanceUnlockCounter(store_, keys::kRacingUnlock), expected);
    progress::clearRewardVideo(store_);
  }
  EXPECT_TRUE(progress::isLevelPlayable(store_, values::kModeRacing, 2));
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeCarrier, 1));
}

TEST_F(Rules, LevelOpenedByVideoDoesNotUnlockWhenWon) {
  store_.setInt(keys::kRacingUnlock, 1);
  progress::openLevelByVideo(store_, 3);
  // Counter 1 is within reach of level 3, so an ordinary win would raise it to 2; only the
  // matching video level holds it back. The video does not make the level playable by the counter
  // either.
  store_.setInt(keys::kLevelNo, 3);
  progress::normalizeRewardVideoAtPlayStart(store_);

  EXPECT_EQ(progress::advanceUnlockCounter(store_, keys::kRacingUnlock), 1);
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeRacing, 3));
}

TEST_F(Rules, ModeWithoutLevelsHasNoCounterToAdvance) {
  // The empty key gives 0 and must write nothing, or the store would gain an entry with an empty
  // name.
  EXPECT_EQ(progress::advanceUnlockCounter(store_, progress::unlockCounterKeyForMode(values::kModeEnvironment)), 0);
  EXPECT_FALSE(store_.hasKey(""));
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeEnvironment, 0));
}

TEST_F(Rules, PlayableLevelsRunFromZeroToTheCounter) {
  store_.setInt(keys::kCarrierUnlock, 2);
  // The counter itself is the highest open level, so 2 opens three levels.
  for (std::int32_t level : {0, 1, 2}) EXPECT_TRUE(progress::isLevelPlayable(store_, values::kModeCarrier, level));
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeCarrier, 3));
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeCarrier, -1));
  EXPECT_FALSE(progress::isLevelPlayable(store_, values::kModeRacing, 1));
}

// --- Rewarded video ----------------------------------------------------------------------

TEST_F(Rules, PlayStartTurnsRewardVideoZeroIntoNone) {
  const struct {
    std::optional<std::int32_t> stored;
    // An absent value and 0 both end as a stored -1, because 0 would otherwise name level 0 as
    // opened by video. A real level such as 4 is kept.
    std::int32_t after;
  } cases[] = {{std::nullopt, -1}, {0, -1}, {-1, -1}, {4, 4}};
  for (const auto& c : cases) {
    engine::Log log;
    auto store = ProgressStore::inMemory(log);
    if (c.stored) store->setInt(keys::kRewardVideo, *c.stored);
    progress::normalizeRewardVideoAtPlayStart(*store);
    EXPECT_EQ(store->getInt(keys::kRewardVideo), c.after) << c.stored.value_or(999);
  }
}

TEST_F(Rules, NextLevelAndHomeForgetTheVideoLevel) {
  progress::openLevelByVideo(store_, 5);
  progress::clearRewardVideo(store_);
  // The fallback of 99 tells a stored 0 from a removed key: clearing writes the 0.
  EXPECT_EQ(store_.getInt(keys::kRewardVideo, 99), 0);
}

// --- Volumes and coins ------------------------------------------------------------------

TEST_F(Rules, CheckpointSoundIsSilentUntilAVolumeIsStored) {
  const struct {
    std::optional<float> stored;
    float effects;
    // With nothing stored, effects default to full volume but the checkpoint sound to silence. A
    // stored 0 is a real setting and must not be taken for an absent one. The values are exact in
    // binary, so plain equality is enough.
    float checkpoint;
  } cases[] = {{std::nullopt, 1.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    engine::Log log;
    auto store = ProgressStore::inMemory(log);
    store->setFloat(keys::kMusicValue, 0.5f);  // the music slider must not leak into effects
    if (c.stored) store->setFloat(keys::kSoundValue, *c.stored);
    EXPECT_EQ(progress::soundVolume(*store), c.effects);
    EXPECT_EQ(progress::checkpointSoundVolume(*store), c.checkpoint);
    EXPECT_EQ(progress::musicVolume(*store), 0.5f);
  }
  EXPECT_EQ(progress::musicVolume(store_), 1.0f);
}

TEST_F(Rules, CoinsStopAtTheIntegerLimits) {
  // Sums past either end stop at the limit instead of wrapping, but a balance may go below zero:
  // 100 - 200 is -100. The largest and smallest values add up to -1, which fits and is not
  // clamped.
  const struct {
    std::int32_t balance;
    std::int32_t delta;
    std::int32_t expected;
  } cases[] = {
      {100, 500, 600},  {100, -200, -100}, {kMaxInt - 5, 100, kMaxInt},
      {kMinInt + 5, -100, kMinInt}, {kMaxInt, kMinInt, -1},
  };
  for (const auto& c : cases) {
    store_.setInt(keys::kCurrency, c.balance);
    EXPECT_EQ(progress::addCoins(store_, c.delta), c.expected) << c.balance << " + " << c.delta;
    EXPECT_EQ(progress::coins(store_), c.expected);
  }
}

}  // namespace
