#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names of every saved key. They are written into players' progress files,
// so they never change, misspellings included ("announcment", "rikshaw").
namespace progress::keys {

// Coins and first start.
inline constexpr std::string_view kCurrency = "Currency";
inline constexpr std::string_view kOneTimeGiven = "onetimegiven";

// Vehicle choice (vehicle index in showroom order).
inline constexpr std::string_view kVehNo = "vehNo";
inline constexpr std::string_view kSelectedPlayerCarIndex = "SelectedPlayerCarIndex";

// Mode, control scheme and levels. "ModeNo" and "modeNo" are different keys.
inline constexpr std::string_view kModeNo = "ModeNo";
inline constexpr std::string_view kSelectedModeIndex = "SelectedModeIndex";
inline constexpr std::string_view kControlModeNo = "modeNo";
inline constexpr std::string_view kLevelNo = "LevelNo";
inline constexpr std::string_view kRacingUnlock = "racingunlock";
inline constexpr std::string_view kCarrierUnlock = "carrierunlock";
inline constexpr std::string_view kRewardVideo = "RewardVideo";
inline constexpr std::string_view kLevelNumber = "Level_Number";

// Driver, volumes, health and rating.
inline constexpr std::string_view kCharacterNo = "characterNo";
inline constexpr std::string_view kMusicValue = "Music_Value";
inline constexpr std::string_view kSoundValue = "Sound_Value";
inline constexpr std::string_view kGameHealth = "GameHealth";
inline constexpr std::string_view kRateUs = "RateUs";

// Environment mode results.
inline constexpr std::string_view kBestScoreOneWay = "bestScoreOneWay";
inline constexpr std::string_view kBestScoreTwoWay = "bestScoreTwoWay";
inline constexpr std::string_view kBestScoreTimeAttack = "bestScoreTimeAttack";
inline constexpr std::string_view kBestScoreBomb = "bestScoreBomb";
inline constexpr std::string_view kTotalPlayedCount = "TotalPlayedCount";
// The four keys above hold the last run's score of each play mode; the best
// run of each is kept under these.
inline constexpr std::string_view kTopScoreOneWay = "TopScoreOneWay";
inline constexpr std::string_view kTopScoreTwoWay = "TopScoreTwoWay";
inline constexpr std::string_view kTopScoreTimeAttack = "TopScoreTimeAttack";
inline constexpr std::string_view kTopScoreBomb = "TopScoreBomb";

// Return from play straight to the showroom after a vehicle announcement.
inline constexpr std::string_view kAnnouncementDone = "Announcment_Done";

// The see-through rickshaw of a racing level's best race: shown (1, the
// default) or hidden (0), switched in the race's pause panel.
inline constexpr std::string_view kGhostShown = "GhostShown";

// Parts of the composite keys below.
inline constexpr std::string_view kTotalVideosPrefix = "Total_Videos";
inline constexpr std::string_view kCloneSuffix = "(Clone)";
inline constexpr std::string_view kOwnedSuffix = "Owned";
inline constexpr std::string_view kUnlockedPrefix = "unlocked";
inline constexpr std::string_view kUnlockedSuffix = "rikshaw";
inline constexpr std::string_view kAnnouncementPrefix = "announcment";
inline constexpr std::string_view kAnnouncementSuffix = "_opened";
inline constexpr std::string_view kUnlockLevelPrefix = "unlocklevel";
inline constexpr std::string_view kSirenAttachedSuffix = "SirenAttached";

// Composite keys: prefix, index in decimal (a minus sign for negatives, no
// padding), suffix.

// Rewarded videos watched toward unlocking a vehicle.
std::string totalVideosKey(int vehicle);
// Ownership of a vehicle, from its catalogue model name; the showroom copy of
// the model carries the engine's "(Clone)" suffix, and the key is built on it.
std::string ownedKey(std::string_view modelName);
// Ownership, for a caller that already holds the showroom copy's own name.
std::string ownedKeyForObject(std::string_view objectName);
// A vehicle that is free or unlocked in the catalogue.
std::string unlockedRickshawKey(int vehicle);
// The "you can now afford it" announcement of a vehicle was shown.
std::string announcementOpenedKey(int vehicle);
// An environment has been bought (string "true").
std::string unlockLevelKey(int environment);
// A siren is fitted to a vehicle object.
std::string sirenAttachedKey(std::string_view objectName);

}  // namespace progress::keys

// Values that keys take.
namespace progress::values {

inline constexpr std::int32_t kFlagSet = 1;

// "Announcment_Done".
inline constexpr std::string_view kAnnouncementOpened = "Opened";
inline constexpr std::string_view kAnnouncementClosed = "Closed";

// "unlocklevel" + environment, and "RateUs".
inline constexpr std::string_view kTrue = "true";

// "ModeNo". 0 means no mode chosen yet.
inline constexpr int kModeEnvironment = 1;
inline constexpr int kModeRacing = 2;
inline constexpr int kModeCarrier = 3;

// "modeNo".
inline constexpr std::int32_t kControlAutomaticThrottle = 0;
inline constexpr std::int32_t kControlManualThrottle = 1;

// "RewardVideo": no level was opened by a video.
inline constexpr std::int32_t kNoRewardVideoLevel = -1;

}  // namespace progress::values
