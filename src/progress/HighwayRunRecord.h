#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/ProgressStore.h"

namespace progress {

// The environment mode's play modes, in the order "SelectedModeIndex" stores them.
enum class HighwayPlayMode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };
inline constexpr int kHighwayPlayModeCount = 4;

// The keys of one play mode's scores: the last run's ("bestScoreOneWay" and
// its siblings, whose stored meaning is the last run) and the best run's.
struct HighwayScoreKeys {
  std::string_view lastRun;
  std::string_view bestRun;
};
HighwayScoreKeys highwayScoreKeys(HighwayPlayMode mode);
// The command line's and the menu's word for a play mode: "one-way", "two-way",
// "time-attack", "bomb".
std::string_view highwayPlayModeWord(HighwayPlayMode mode);
// The play mode a word names; one-way for a word that names none.
HighwayPlayMode highwayPlayModeFromWord(std::string_view word);

struct HighwayRunResult {
  std::int32_t storedScore = 0;  // the run's score, whole points
  bool newBest = false;
  std::int32_t playedCount = 0;  // "TotalPlayedCount" afterwards
};

// Stores a finished run: its score, truncated to whole points, as the mode's
// last run whatever was there; the best run when it beats it; and one more
// played run. One batch, so a run is stored whole or not at all.
HighwayRunResult recordHighwayRun(engine::ProgressStore& store, HighwayPlayMode mode, float score);

}  // namespace progress
