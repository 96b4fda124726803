#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/ProgressStore.h"

// The rules that give saved keys their values, each written once so the menu
// and the level controller can't drift apart.
namespace progress {

// --- Start of the main menu -------------------------------------------------

// Driver 1 is preselected every time the menu opens.
void resetDriverChoice(engine::ProgressStore& store);
// The first start of any kind (menu or straight into play) brings the balance
// up to 100 coins, once per installation; it never lowers it. Returns whether
// the gift was given.
bool grantFirstRunCoins(engine::ProgressStore& store);
// After an accepted vehicle announcement the menu opens on the showroom, once.
// Returns whether it should.
bool consumeAnnouncementReturn(engine::ProgressStore& store);
// Environment 0 is always bought.
void grantFirstEnvironment(engine::ProgressStore& store);

// All of the above, in the menu's order. Returns whether the showroom should
// open directly instead of the main panel. The showroom's own ownership flags
// for free vehicles are written by the showroom as it shows them, between the
// announcement and the first environment.
[[nodiscard]] bool applyMenuStartRules(engine::ProgressStore& store);

// --- Level locks ---------------------------------------------------------------

// The unlock counter of a mode: "racingunlock" for racing, "carrierunlock" for
// carrier, empty for modes without levels.
std::string_view unlockCounterKeyForMode(int modeNo);

// On a win of level "LevelNo": the counter goes up by one when it is at most
// "LevelNo" + 1 and the level was not opened by a video ("RewardVideo" is not
// "LevelNo"). Returns the counter's value afterwards. An empty key (a mode
// without levels) changes nothing and returns 0.
std::int32_t advanceUnlockCounter(engine::ProgressStore& store, std::string_view counterKey);

// Levels 0 to the mode's counter, inclusive, are playable.
bool isLevelPlayable(const engine::ProgressStore& store, int modeNo, std::int32_t level);

// --- Levels opened by a rewarded video -------------------------------------------

// A completed video on a locked level button opens that level for one play.
void openLevelByVideo(engine::ProgressStore& store, std::int32_t level);
// 0 also means "none" in "RewardVideo", yet level 0 is a real level: at the
// start of play it becomes -1 so a win of level 0 still advances the counter.
void normalizeRewardVideoAtPlayStart(engine::ProgressStore& store);
// Next level and home forget the video-opened level.
void clearRewardVideo(engine::ProgressStore& store);

// --- Volumes -------------------------------------------------------------------

// Full volume until the player moves a slider.
float musicVolume(const engine::ProgressStore& store);
float soundVolume(const engine::ProgressStore& store);
// The checkpoint sound reads the effects volume with no default, so it stays
// silent until a volume has been stored.
float checkpointSoundVolume(const engine::ProgressStore& store);

// --- Coins -----------------------------------------------------------------------

std::int32_t coins(const engine::ProgressStore& store);
// Adds (or, with a negative delta, takes) coins; the balance stops at the
// limits of a 32-bit integer instead of wrapping. Returns the new balance.
std::int32_t addCoins(engine::ProgressStore& store, std::int32_t delta);

}  // namespace progress
