/*
 * Plays autopilot races without a window and checks what they print and what they leave in the
 * progress file. parse turns arguments into Options, which go either to app::runGame for a whole
 * run or to applyPlayOptions and runDemoRace on an engine the test builds itself. Saved results
 * are checked by opening the same progress file again in a new ProgressStore, so what counts is
 * what reached the file, not what an engine held in memory. Where a test builds the engine and
 * starts a scene, it first sets the store and registers the scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "app/Game.h"
#include "app/Options.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "play/AutopilotSetting.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// A refused command line fails the test but doesn't stop it: default Options come back, so an
// empty optional is never dereferenced. The pointers are only borrowed, so strings behind them,
// such as data.c_str(), must outlive the call.
app::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  auto r = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  EXPECT_TRUE(r.options);
  return r.options ? *r.options : app::Options{};
}

// The lines of `text` that contain `part`, in order.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // For "a\nb" the first pass takes "a" and moves at to 2, the second takes "b" and breaks. A text
  // that ends in a newline leaves at equal to its size, so no empty last line is looked at.
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.find(part) != std::string::npos) out.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Level 2 is asked for because the level reads 0 when there is no direct start, so a level that
// was never stored would show. Each pass has its own engine, which keeps one set of options from
// leaking into the next.
TEST(HeadlessRaceTest, TheAutopilotOptionSeatsTheComputerDriverWithOrWithoutADirectStart) {
  for (const bool direct : {true, false}) {
    engine::Log log;
    engine::Engine engine(log);
    const app::Options options =
        direct ? parse({"--mode", "racing", "--level", "2", "--autopilot"}) : parse({"--autopilot"});
    app::applyPlayOptions(options, engine);
    EXPECT_TRUE(engine.services().getOrCreate<play::AutopilotSetting>().enabled);
    EXPECT_EQ(engine.store().getInt(keys::kLevelNo), direct ? 2 : 0);
  }
  engine::Log log;
  engine::Engine engine(log);
  app::applyPlayOptions(parse({"--mode", "racing"}), engine);
  EXPECT_FALSE(engine.services().getOrCreate<play::AutopilotSetting>().enabled) << "the player drives unless asked";
}

// `rickshaw --headless --mode racing --level 0 --autopilot`, as a bot runs it:
// the whole race is played and printed, and the win is saved.
TEST(HeadlessRaceTest, ADirectAutopilotRacePrintsTheRaceAndStoresTheWin) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  // Levels count from zero on the command line and in the store but from one in the output, so
  // --level 0 is expected below as "level 1".
  const app::Options options =
      parse({"--headless", "--mode", "racing", "--level", "0", "--autopilot", "--data-dir", data.c_str()});
  testing::internal::CaptureStdout();
  // The exit code is checked only once the capture has ended; a failure message printed earlier
  // would be swallowed into out.
  const int code = app::runGame(options);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);

  // What a player would have seen, in order.
  const std::vector<std::string> expected = {"Gameplay: racing, level 1, rickshaw Classic",
                                             "Countdown: 3",
                                             "Countdown: 2",
                                             "Countdown: 1",
                                             "Countdown: GO!",
                                             "Position: ",
                                             "Win Race",
                                             "Win panel: YOU GOT 1 POSITION; level reward 100, time bonus 20, total 120",
                                             "Race over: won, YOU GOT 1 POSITION; coins ",
                                             "Headless run ended"};
  // Each search starts where the previous text was found, so the order is checked and other lines
  // may stand between. The loop stops at the first text that is missing, which leaves next as its
  // index for the message.
  std::size_t next = 0;
  std::size_t at = 0;
  for (; next < expected.size(); ++next) {
    at = out.find(expected[next], at);
    if (at == std::string::npos) break;
  }
  EXPECT_EQ(next, expected.size()) << "missing, in order: " << (next < expected.size() ? expected[next] : "") << "\n"
                                   << out;
  EXPECT_TRUE(linesWith(out, "Loss panel").empty());
  // Coins picked up on the road come on top of the reward.
  EXPECT_FALSE(linesWith(out, "Coins: ").empty());

  // Saved as a win from the menu would be.
  engine::Log log;
  auto store = engine::ProgressStore::open(engine::progressFileIn(dir.path()), log);
  ASSERT_TRUE(store->isPersistent());
  EXPECT_EQ(store->getInt(keys::kRacingUnlock), 1);
  // A lower bound: 100 for the level and 20 for time make 120, and the first start's gift and road
  // coins add to it.
  EXPECT_GE(store->getInt(keys::kCurrency), 120);
  EXPECT_EQ(store->getInt(keys::kModeNo), 2);
  EXPECT_EQ(store->getInt(keys::kLevelNo), 0);
}

// A first start straight into a race is the installation's first start: the
// welcome gift comes with it, and the menu opened afterwards pays no second
// gift and takes none of the coins won.
TEST(HeadlessRaceTest, CoinsWonOnAFirstDirectStartSurviveTheFirstMenuVisit) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  testing::internal::CaptureStdout();
  const int code =
      app::runGame(parse({"--headless", "--mode", "racing", "--level", "0", "--autopilot", "--data-dir", data.c_str()}));
  // The output isn't needed, but the capture has to be ended: only one may be active at a time.
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);

  const auto file = engine::progressFileIn(dir.path());
  std::int32_t coinsAfterRace = 0;
  {
    // The block closes this store before the engine below opens the same file.
    engine::Log log;
    auto store = engine::ProgressStore::open(file, log);
    coinsAfterRace = store->getInt(keys::kCurrency);
    EXPECT_EQ(store->getInt(keys::kOneTimeGiven), 1);
    constexpr std::int32_t kGift = 100;
    constexpr std::int32_t kWinOfLevelOne = 120;
    EXPECT_GE(coinsAfterRace, kGift + kWinOfLevelOne);
  }

  // Declared outside the engine's block so that it can still be read once the engine is gone.
  engine::Log log;
  {
    engine::Engine engine(log);
    engine.setStore(engine::ProgressStore::open(file, log));
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kMainMenuScene);
    // One frame is all the menu gets to run, and a second gift would have to show in the coins or
    // in the log.
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.store().getInt(keys::kCurrency), coinsAfterRace);
    engine.scenes().unloadAll();
  }
  // Checked after the scenes are unloaded and the engine has ended, so a gift paid on the way out
  // would be caught as well.
  EXPECT_FALSE(log.contains("Welcome gift"));
  engine::Log reopenLog;
  EXPECT_EQ(engine::ProgressStore::open(file, reopenLog)->getInt(keys::kCurrency), coinsAfterRace);
}

// With no display the play command shows a race instead of the window; the
// player's saved game is not the autopilot's to change.
TEST(HeadlessRaceTest, TheDemoRacePlaysToItsEndAndLeavesTheSavedProgressAlone) {
  testing_support::TempDir dir;
  const auto file = engine::progressFileIn(dir.path());
  {
    engine::Log log;
    auto store = engine::ProgressStore::open(file, log);
    // Values the demo race would disturb if it wrote here: its win would add coins, and its level
    // is 0 in the store, not 3.
    store->setInt(keys::kCurrency, 345);
    store->setInt(keys::kRacingUnlock, 4);
    store->setInt(keys::kLevelNo, 3);
  }
  engine::Log log;
  {
    engine::Engine engine(log);
    engine.setStore(engine::ProgressStore::open(file, log));
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kSplashScene);
    // The engine is set up as for a normal start, with the player's own store in place, so keeping
    // the race away from that store is up to runDemoRace.
    EXPECT_EQ(app::runDemoRace(app::Options{}, engine), 0);
    engine.scenes().unloadAll();
  }
  EXPECT_TRUE(log.contains("Demo race"));
  EXPECT_TRUE(log.contains("Gameplay: racing, level 1"));
  EXPECT_TRUE(log.contains("Countdown: GO!"));
  EXPECT_TRUE(log.contains("Race over: won, YOU GOT 1 POSITION"));

  auto store = engine::ProgressStore::open(file, log);
  EXPECT_EQ(store->getInt(keys::kCurrency), 345);
  EXPECT_EQ(store->getInt(keys::kRacingUnlock), 4);
  EXPECT_EQ(store->getInt(keys::kLevelNo), 3);
}

}  // namespace
