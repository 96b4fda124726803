#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LevelSceneKit.h"
#include "TempDir.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// A win pays its reward and opens the next level: the game killed at any write
// of it must leave the saved game with both or with neither.
class WinSavingTest : public play_test::LevelSceneFixture, public testing::WithParamInterface<std::size_t> {
 protected:
  testing_support::TempDir dir;
  std::filesystem::path file = engine::progressFileIn(dir.path());
};

TEST_P(WinSavingTest, KilledAtAnyWriteOfAWinTheSavedGameHasTheRewardAndTheUnlockOrNeither) {
  engine.setStore(engine::ProgressStore::open(file, log));
  progressStore().setInt(keys::kModeNo, 2);
  progressStore().setInt(keys::kLevelNo, 3);
  progressStore().setInt(keys::kRacingUnlock, 3);
  progressStore().setInt(keys::kCurrency, 100);
  extra = [](engine::Scene&, play::GameController& c) {
    c.timeReward[3] = 30;
    c.levelReward[3] = 150;
  };
  startLevel();

  progressStore().injectWriteFault(engine::ProgressStore::WriteFault::Kill, GetParam());
  controller->RaceWinFunction();
  ASSERT_EQ(progressStore().getInt(keys::kCurrency), 280) << "the game plays on with the win";
  ASSERT_EQ(progressStore().getInt(keys::kRacingUnlock), 4);

  engine::Log reopenLog;
  auto saved = engine::ProgressStore::open(file, reopenLog);
  const bool won = saved->getInt(keys::kCurrency) == 280;
  EXPECT_EQ(saved->getInt(keys::kCurrency), won ? 280 : 100);
  EXPECT_EQ(saved->getInt(keys::kRacingUnlock), won ? 4 : 3) << "reward and unlock are saved together";
  // Two keys and their commit: the saved game has the win only once all are written.
  constexpr std::size_t kWritesOfAWin = 3;
  EXPECT_EQ(won, GetParam() >= kWritesOfAWin);
}

std::string killedAtName(const testing::TestParamInfo<std::size_t>& write) {
  return "KilledAtWrite" + std::to_string(write.param);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, WinSavingTest, testing::Range<std::size_t>(0, 5), killedAtName);

}  // namespace
