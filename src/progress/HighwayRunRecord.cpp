/*
 * Stores the outcome of a highway run and ties each play mode to its word and score keys. One
 * table serves the lookups in both directions, and an unknown mode or word falls back to one-way.
 * Recording reads the old best and count first, then writes while a batch is open.
 */
#include "progress/HighwayRunRecord.h"

#include <cmath>

#include "progress/ProgressKeys.h"
#include "progress/StoredCounter.h"

namespace progress {

namespace {

struct PlayModeEntry {
  HighwayPlayMode mode;
  std::string_view word;
  HighwayScoreKeys keys;
};

// entryFor falls back on the first row, so one-way must stay there to agree with
// highwayPlayModeFromWord.
constexpr PlayModeEntry kPlayModes[] = {
    {HighwayPlayMode::OneWay, "one-way", {keys::kBestScoreOneWay, keys::kTopScoreOneWay}},
    {HighwayPlayMode::TwoWay, "two-way", {keys::kBestScoreTwoWay, keys::kTopScoreTwoWay}},
    {HighwayPlayMode::TimeAttack, "time-attack", {keys::kBestScoreTimeAttack, keys::kTopScoreTimeAttack}},
    {HighwayPlayMode::Bomb, "bomb", {keys::kBestScoreBomb, keys::kTopScoreBomb}},
};

const PlayModeEntry& entryFor(HighwayPlayMode mode) {
  for (const PlayModeEntry& entry : kPlayModes)
    if (entry.mode == mode) return entry;
  return kPlayModes[0];
}

}  // namespace

HighwayScoreKeys highwayScoreKeys(HighwayPlayMode mode) { return entryFor(mode).keys; }

std::string_view highwayPlayModeWord(HighwayPlayMode mode) { return entryFor(mode).word; }

HighwayPlayMode highwayPlayModeFromWord(std::string_view word) {
  for (const PlayModeEntry& entry : kPlayModes)
    if (entry.word == word) return entry.mode;
  return HighwayPlayMode::OneWay;
}

HighwayRunResult recordHighwayRun(engine::ProgressStore& store, HighwayPlayMode mode, float score) {
  const HighwayScoreKeys scoreKeys = highwayScoreKeys(mode);
  HighwayRunResult result;
  // Drops the fraction, so 1234.9 is stored as 1234 and bests are compared in whole points.
  result.storedScore = static_cast<std::int32_t>(std::trunc(score));
  // The first run in a mode is a best even at 0; later, an equal score is not.
  result.newBest = !store.hasKey(scoreKeys.bestRun) || result.storedScore > store.getInt(scoreKeys.bestRun);
  result.playedCount = nextOf(store.getInt(keys::kTotalPlayedCount));
  engine::ProgressStore::Batch batch(store);
  store.setInt(scoreKeys.lastRun, result.storedScore);
  if (result.newBest) store.setInt(scoreKeys.bestRun, result.storedScore);
  store.setInt(keys::kTotalPlayedCount, result.playedCount);
  return result;
}

}  // namespace progress
