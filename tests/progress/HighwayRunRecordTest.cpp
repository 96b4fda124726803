/*
 * Records finished highway runs in an in-memory store and reads back the raw keys. Each play mode
 * has one key for the last run and another for the best, and a shared counter grows with every
 * run. The keys are spelled out as literals, so a renamed key, which would orphan saved scores,
 * fails here.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "progress/HighwayRunRecord.h"
#include "progress/ProgressKeys.h"

namespace {

using progress::HighwayPlayMode;

TEST(HighwayRunRecordTest, TheLastRunKeyTakesEveryRunTruncatedAndTheBestKeyOnlyABetterOne) {
  engine::Log log;
  auto store = engine::ProgressStore::inMemory(log);
  // An older 200 under the last-run key must not count as the best: the 87 that follows is still a
  // new best, because only the TopScore key is compared.
  store->setInt("bestScoreTwoWay", 200);

  const auto first = progress::recordHighwayRun(*store, HighwayPlayMode::TwoWay, 87.9f);
  EXPECT_EQ(first.storedScore, 87);
  EXPECT_EQ(store->getInt("bestScoreTwoWay"), 87) << "the stored meaning is the last run, even a worse one";
  EXPECT_EQ(store->getInt("TopScoreTwoWay"), 87);
  EXPECT_TRUE(first.newBest);

  const auto second = progress::recordHighwayRun(*store, HighwayPlayMode::TwoWay, 40.2f);
  EXPECT_FALSE(second.newBest);
  EXPECT_EQ(store->getInt("bestScoreTwoWay"), 40);
  EXPECT_EQ(store->getInt("TopScoreTwoWay"), 87);
  EXPECT_EQ(store->getInt("TotalPlayedCount"), 2);
  EXPECT_EQ(store->getInt("bestScoreOneWay"), 0) << "other modes are untouched";
}

TEST(HighwayRunRecordTest, EveryPlayModeHasItsOwnPairOfKeys) {
  const struct {
    HighwayPlayMode mode;
    const char* lastRun;
    const char* word;
  } cases[] = {{HighwayPlayMode::OneWay, "bestScoreOneWay", "one-way"},
               {HighwayPlayMode::TwoWay, "bestScoreTwoWay", "two-way"},
               {HighwayPlayMode::TimeAttack, "bestScoreTimeAttack", "time-attack"},
               {HighwayPlayMode::Bomb, "bestScoreBomb", "bomb"}};
  for (const auto& c : cases) {
    const auto keys = progress::highwayScoreKeys(c.mode);
    EXPECT_EQ(keys.lastRun, c.lastRun);
    // With one key for both, a worse run would overwrite the best.
    EXPECT_NE(keys.bestRun, keys.lastRun);
    EXPECT_EQ(progress::highwayPlayModeWord(c.mode), c.word);
  }
}

}  // namespace
