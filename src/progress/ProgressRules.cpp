/*
 * Reads and writes saved progress values under fixed rules: menu start, level unlocking,
 * video-opened levels, volumes and coins. The functions keep nothing between calls, so the store
 * is the state they share. Level unlocking depends on order: normalizeRewardVideoAtPlayStart has
 * to run before a win reaches advanceUnlockCounter, or an unset "RewardVideo" of 0 looks like a
 * video-opened level 0.
 */
#include "progress/ProgressRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "progress/ProgressKeys.h"

namespace progress {

namespace {

constexpr std::int32_t kFirstRunCoins = 100;
constexpr std::int32_t kPreselectedDriver = 1;
constexpr int kFirstEnvironment = 0;

}  // namespace

void resetDriverChoice(engine::ProgressStore& store) { store.setInt(keys::kCharacterNo, kPreselectedDriver); }

bool grantFirstRunCoins(engine::ProgressStore& store) {
  if (store.getInt(keys::kOneTimeGiven) != 0) return false;
  // The batch stays open until the function returns, so the new balance and the flag that blocks a
  // second gift belong together. A balance of 30 becomes 100, while 250 stays 250.
  const auto gift = store.batch();
  // Coins won before the gift (a kit's reward, an older version's direct start)
  // are the player's: the gift only tops the balance up.
  store.setInt(keys::kCurrency, std::max(coins(store), kFirstRunCoins));
  store.setInt(keys::kOneTimeGiven, values::kFlagSet);
  return true;
}

bool consumeAnnouncementReturn(engine::ProgressStore& store) {
  // Any value other than "Opened" leaves the store untouched. Writing "Closed" below uses the
  // request up, so the next menu start gets false.
  if (store.getString(keys::kAnnouncementDone) != values::kAnnouncementOpened) return false;
  store.setString(keys::kAnnouncementDone, values::kAnnouncementClosed);
  return true;
}

void grantFirstEnvironment(engine::ProgressStore& store) {
  store.setString(keys::unlockLevelKey(kFirstEnvironment), values::kTrue);
}

bool applyMenuStartRules(engine::ProgressStore& store) {
  resetDriverChoice(store);
  grantFirstRunCoins(store);
  const bool openShowroom = consumeAnnouncementReturn(store);
  grantFirstEnvironment(store);
  return openShowroom;
}

std::string_view unlockCounterKeyForMode(int modeNo) {
  switch (modeNo) {
    case values::kModeRacing: return keys::kRacingUnlock;
    case values::kModeCarrier: return keys::kCarrierUnlock;
    default: return {};
  }
}

std::int32_t advanceUnlockCounter(engine::ProgressStore& store, std::string_view counterKey) {
  if (counterKey.empty()) return 0;
  const std::int32_t counter = store.getInt(counterKey);
  const std::int32_t level = store.getInt(keys::kLevelNo);
  const bool openedByVideo = store.getInt(keys::kRewardVideo) == level;
  // Wide arithmetic: "LevelNo" + 1 must not overflow for any stored value.
  const bool withinReach = std::int64_t{counter} <= std::int64_t{level} + 1;
  // With "LevelNo" at 2, a counter of 3 still rises to 4, but a counter of 4 is beyond reach and
  // stays. The test for the largest value keeps counter + 1 from overflowing when "LevelNo" is
  // itself near the limit.
  if (!withinReach || openedByVideo || counter == std::numeric_limits<std::int32_t>::max()) return counter;
  store.setInt(counterKey, counter + 1);
  return counter + 1;
}

bool isLevelPlayable(const engine::ProgressStore& store, int modeNo, std::int32_t level) {
  const std::string_view counterKey = unlockCounterKeyForMode(modeNo);
  if (counterKey.empty()) return false;
  // A counter of 2 makes levels 0, 1 and 2 playable. A negative counter makes none playable,
  // because level must also be at least 0.
  return level >= 0 && level <= store.getInt(counterKey);
}

void openLevelByVideo(engine::ProgressStore& store, std::int32_t level) { store.setInt(keys::kRewardVideo, level); }

void normalizeRewardVideoAtPlayStart(engine::ProgressStore& store) {
  if (store.getInt(keys::kRewardVideo) == 0) store.setInt(keys::kRewardVideo, values::kNoRewardVideoLevel);
}

void clearRewardVideo(engine::ProgressStore& store) { store.setInt(keys::kRewardVideo, 0); }

float musicVolume(const engine::ProgressStore& store) { return store.getFloat(keys::kMusicValue, 1.0f); }

float soundVolume(const engine::ProgressStore& store) { return store.getFloat(keys::kSoundValue, 1.0f); }

float checkpointSoundVolume(const engine::ProgressStore& store) { return store.getFloat(keys::kSoundValue); }

std::int32_t coins(const engine::ProgressStore& store) { return store.getInt(keys::kCurrency); }

std::int32_t addCoins(engine::ProgressStore& store, std::int32_t delta) {
  // The sum is taken in 64 bits, where two 32-bit values can't overflow, and is clamped before it
  // is narrowed.
  const std::int64_t sum = std::int64_t{coins(store)} + delta;
  const auto balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  store.setInt(keys::kCurrency, balance);
  return balance;
}

}  // namespace progress
