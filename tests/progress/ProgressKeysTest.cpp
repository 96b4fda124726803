/*
 * Pins the exact text of the keys that progress is saved under, both those built from an index or
 * object name and the fixed ones. A changed spelling would make existing saves unreadable under
 * the new key, so odd spellings such as "rikshaw" and "announcment" have to stay.
 */
#include "progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace progress::keys;

// Indexes are written in plain decimal with their sign and no padding, down to the smallest int,
// whose negation would overflow. ownedKey adds "(Clone)" itself, while ownedKeyForObject takes a
// name that already has it; both must reach the same key.
TEST(ProgressKeys, CompositeKeysAreConcatenatedWithDecimalIndexes) {
  const struct {
    std::string built;
    std::string_view expected;
  } cases[] = {
      {totalVideosKey(12), "Total_Videos12"},
      {totalVideosKey(1), "Total_Videos1"},
      {totalVideosKey(0), "Total_Videos0"},
      {totalVideosKey(-3), "Total_Videos-3"},
      {totalVideosKey(std::numeric_limits<int>::min()), "Total_Videos-2147483648"},
      {unlockedRickshawKey(12), "unlocked12rikshaw"},
      {unlockedRickshawKey(-1), "unlocked-1rikshaw"},
      {announcementOpenedKey(3), "announcment3_opened"},
      {announcementOpenedKey(10), "announcment10_opened"},
      {unlockLevelKey(0), "unlocklevel0"},
      {unlockLevelKey(3), "unlocklevel3"},
      {ownedKey("Rickshaw_Green"), "Rickshaw_Green(Clone)Owned"},
      {ownedKeyForObject("Rickshaw_Green(Clone)"), "Rickshaw_Green(Clone)Owned"},
      {ownedKey(""), "(Clone)Owned"},
      {sirenAttachedKey("Rickshaw_Green(Clone)"), "Rickshaw_Green(Clone)SirenAttached"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ProgressKeys, NoTwoNamedKeysCollide) {
  const std::string_view named[] = {
      kCurrency,        kOneTimeGiven,     kVehNo,          kSelectedPlayerCarIndex, kModeNo,
      kSelectedModeIndex, kControlModeNo,  kLevelNo,        kRacingUnlock,           kCarrierUnlock,
      kRewardVideo,     kLevelNumber,      kCharacterNo,    kMusicValue,             kSoundValue,
      kGameHealth,      kRateUs,           kBestScoreOneWay, kBestScoreTwoWay,       kBestScoreTimeAttack,
      kBestScoreBomb,   kTotalPlayedCount, kAnnouncementDone,
  };
  // A set drops equal entries, so any two keys sharing a text make it smaller than the list. A new
  // key is covered only once it is added to the list above.
  std::set<std::string_view> distinct(std::begin(named), std::end(named));
  EXPECT_EQ(distinct.size(), std::size(named));
  // The two pairs that differ only in spelling details are separate keys.
  EXPECT_NE(kModeNo, kControlModeNo);
  EXPECT_NE(kLevelNo, kLevelNumber);
}

}  // namespace
