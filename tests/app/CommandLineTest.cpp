/*
 * Follows command-line words through to their effects: which of them parse into options, which are
 * refused with an exit code, and what a started game leaves behind. The parsed options are
 * inspected directly, applied to a fresh engine's store and services, or used to drive a whole
 * headless run in a temporary folder. After such a run the progress file is opened again from
 * disk, so the checks see what was saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TempDir.h"

#include "app/Game.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "modes/GizmoView.h"
#include "progress/ProgressKeys.h"

namespace {

// Puts a program name first, where argv[0] belongs, so a test lists only the arguments proper. The
// vector holds bare pointers, so any string built by the caller must outlive this call.
app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  return app::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsTheHeadlessRunOptions) {
  auto r = parse({"--headless", "--seconds", "5", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_DOUBLE_EQ(*r.options->seconds, 5.0);
  // Seconds and frames are two ways to limit a run; giving one leaves the other empty, and the
  // next test refuses both together.
  EXPECT_FALSE(r.options->frames);
  EXPECT_EQ(r.options->dataDir->string(), "/tmp/x");
}

TEST(CommandLineTest, RefusesOddValuesWithAnErrorExit) {
  // Some rows are wrong in themselves, others only in what they are combined with: "--play-mode
  // bomb" is accepted with "--mode environment" but refused alone, and "--level 2" needs a mode.
  // "nan" needs its own row because it reads as a number yet compares false with every limit, so a
  // test for negative values doesn't catch it.
  const std::vector<std::vector<const char*>> bad = {
      {"--seconds", "-1"},          {"--seconds", "lots"},        {"--frames", "10", "--seconds", "1"},
      {"--mode", "flying"},         {"--level", "2"},             {"--mode", "racing", "--level", "-3"},
      {"--driver", "7"},            {"--script", "/no/such/file"}, {"--unknown"},
      {"--seconds", "nan"},         {"--data-dir", ""},           {"--screenshot-dir", ""},
      {"--mode", "environment", "--play-mode", "backwards"},      {"--play-mode", "bomb"},
      {"--assets", ""},             {"--record", ""},             {"--replay", "r", "--mode", "racing"},
      {"--replay", "r", "--record", "s"}, {"--replay", "r", "--script", "/etc/hostname"},
      {"--test-drive", "--record", "r"},
  };
  for (const auto& args : bad) {
    auto r = parse(args);
    EXPECT_FALSE(r.options) << args[0];
    // Help gives no options either, so only the exit code tells a refusal from a run that ended as
    // asked.
    EXPECT_NE(r.exitCode, 0) << args[0];
  }
}

TEST(CommandLineTest, ARenderScaleIsTakenOnlyWithinItsRange) {
  EXPECT_FALSE(parse({}).options->renderScale) << "left to the renderer unless asked";
  auto r = parse({"--render-scale", "0.5"});
  ASSERT_TRUE(r.options);
  EXPECT_FLOAT_EQ(*r.options->renderScale, 0.5f);
  // 0.1 lies below the range and 1.5 above it. A check for "too small or too large" is false on
  // both sides for nan, so that has to be refused separately.
  for (const char* bad : {"0.1", "1.5", "nan", "half"}) {
    auto refused = parse({"--render-scale", bad});
    EXPECT_FALSE(refused.options) << bad;
    EXPECT_NE(refused.exitCode, 0) << bad;
  }
}

// A folder named on the command line must hold the progress, or the run
// doesn't start; with a usable folder the same run plays and saves.
TEST(CommandLineTest, ADataDirThatCannotHoldProgressRefusesToStart) {
  testing_support::TempDir dir;
  const std::filesystem::path blocker = dir.path() / "blocker";
  // No folder can be made beneath a regular file, whatever rights the user has, so this case fails
  // for root too. The unnamed stream closes at the end of the statement, before the game runs.
  std::ofstream(blocker) << "a file where a folder should be";
  struct Case {
    std::filesystem::path dataDir;
    int exitCode;
  };
  const Case cases[] = {{blocker / "saves", app::kUnusableDataDirExit}, {dir.path() / "saves", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir.string());
    app::Options options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = c.dataDir;
    EXPECT_EQ(app::runGame(options), c.exitCode);
    // A path that leads through a regular file counts as not found, so exists() returns false for
    // the blocked case and doesn't throw.
    EXPECT_EQ(std::filesystem::exists(c.dataDir / "progress.db"), c.exitCode == 0);
  }
}

// A racing level past the last one with data is refused before any key is
// written, so the saved level stays what it was; the last level still plays.
TEST(CommandLineTest, ARacingLevelWithNoDataIsRefusedAndNothingIsStored) {
  namespace keys = progress::keys;
  testing_support::TempDir dir;
  struct Case {
    const char* level;
    int exitCode;
  };
  // Levels count from 0, so 20 is the first without data and 19 the last with it.
  const Case cases[] = {{"20", app::kNoSuchLevelExit}, {"999", app::kNoSuchLevelExit}, {"19", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Each level gets its own folder, so keys stored by one case can't show up in the next.
    const auto dataDir = dir.path() / c.level;
    auto r = parse({"--headless", "--frames", "1", "--mode", "racing", "--level", c.level, "--data-dir",
                    dataDir.c_str()});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(app::runGame(*r.options), c.exitCode);
    engine::Log log;
    auto store = engine::ProgressStore::open(engine::progressFileIn(dataDir), log);
    ASSERT_TRUE(store);
    // Racing is stored as mode 2, and a key that was not written reads as 0. Level 19 must
    // therefore give 2 and 19, and level 20 must give 0 and 0.
    EXPECT_EQ(store->getInt(keys::kModeNo), c.exitCode == 0 ? 2 : 0);
    EXPECT_EQ(store->getInt(keys::kLevelNo), c.exitCode == 0 ? 19 : 0);
  }
}

// Every index of a direct start is checked against its mode's data: racing
// and carrier levels, environments and rickshaws, given or saved before.
TEST(CommandLineTest, ADirectStartOnALevelOrRickshawWithNoDataIsRefused) {
  namespace keys = progress::keys;
  struct Case {
    const char* name;
    std::vector<const char*> args;
    int savedLevel;  // LevelNo already in the store
    bool playable;
    const char* says;  // part of the refusal line
  };
  // The rows sit on both sides of each limit: 19 and 20 for racing, 3 and 4 for environments. The
  // last two share a saved level of 999, which counts only when no level is given; "--level 2"
  // takes its place.
  const Case cases[] = {
      {"racing last level", {"--mode", "racing", "--level", "19"}, 0, true, ""},
      {"racing past the last", {"--mode", "racing", "--level", "20"}, 0, false, "racing has levels 0 to 19"},
      {"carrier past the last", {"--mode", "carrier", "--level", "999"}, 0, false, "carrier has levels 0 to 19"},
      {"carrier last level", {"--mode", "carrier", "--level", "19"}, 0, true, ""},
      {"environment past the last", {"--mode", "environment", "--level", "4"}, 0, false,
       "environment has environments 0 to 3"},
      {"environment last", {"--mode", "environment", "--level", "3"}, 0, true, ""},
      {"rickshaw past the last", {"--mode", "racing", "--vehicle", "500"}, 0, false, "--vehicle 500"},
      {"saved level past the last", {"--mode", "racing"}, 999, false, "the saved level 999"},
      {"saved level named over", {"--mode", "racing", "--level", "2"}, 999, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = parse(c.args);
    ASSERT_TRUE(r.options);
    engine::Log log;
    engine::Engine engine(log);
    // Stored before the check, which falls back on the saved level when the arguments name none.
    engine.store().setInt(keys::kLevelNo, c.savedLevel);
    EXPECT_EQ(app::directStartIsPlayable(*r.options, engine), c.playable);
    EXPECT_EQ(log.contains(c.says, engine::LogLevel::Error), !c.playable) << (log.lines().empty() ? "" : log.lines().back().text);
  }

  // Refused before any key is written.
  testing_support::TempDir dir;
  const auto dataDir = dir.path() / "saves";
  auto r = parse({"--headless", "--frames", "1", "--mode", "carrier", "--level", "999", "--vehicle", "500",
                  "--data-dir", dataDir.c_str()});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(app::runGame(*r.options), app::kNoSuchLevelExit);
  engine::Log log;
  auto store = engine::ProgressStore::open(engine::progressFileIn(dataDir), log);
  // Asks whether the key exists, since getInt would give 0 for a missing key and a stored 0 alike.
  for (std::string_view key : {keys::kModeNo, keys::kLevelNo, keys::kVehNo}) EXPECT_FALSE(store->hasKey(key)) << key;
}

TEST(CommandLineTest, HelpExitsCleanly) {
  auto r = parse({"--help"});
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(CommandLineTest, ADirectStartWritesTheKeysTheMenuWould) {
  namespace keys = progress::keys;
  struct Case {
    std::vector<const char*> args;
    int modeNo;
    std::string_view levelKey;
  };
  // The environment mode keeps its level under a key of its own, so the key to read back is part
  // of each case.
  const Case cases[] = {
      {{"--mode", "racing", "--level", "3", "--vehicle", "2", "--driver", "0"}, 2, keys::kLevelNo},
      {{"--mode", "carrier", "--level", "3", "--vehicle", "2", "--driver", "0"}, 3, keys::kLevelNo},
      {{"--mode", "environment", "--level", "3", "--vehicle", "2", "--driver", "0"}, 1, keys::kLevelNumber},
  };
  for (const auto& c : cases) {
    auto r = parse(c.args);
    ASSERT_TRUE(r.options);
    engine::Log log;
    engine::Engine engine(log);
    app::applyDirectStart(*r.options, engine);
    auto& store = engine.store();
    EXPECT_EQ(store.getInt(keys::kModeNo), c.modeNo);
    EXPECT_EQ(store.getInt(c.levelKey), 3);
    EXPECT_EQ(store.getInt(keys::kVehNo), 2);
    EXPECT_EQ(store.getInt(keys::kSelectedPlayerCarIndex), 2);
    EXPECT_EQ(store.getInt(keys::kCharacterNo), 0);
    EXPECT_EQ(store.getInt(keys::kControlModeNo), 0);  // the control scheme is another key
  }
}

TEST(CommandLineTest, TheWaypointDrawingIsOnlyForThoseWhoAskForIt) {
  for (const bool asked : {false, true}) {
    auto r = asked ? parse({"--show-waypoints"}) : parse({});
    ASSERT_TRUE(r.options);
    engine::Log log;
    engine::Engine engine(log);
    app::applyPlayOptions(*r.options, engine);
    // If the options left the view alone, it is created here, and the unasked case reads the value
    // it starts with.
    EXPECT_EQ(engine.services().getOrCreate<modes::GizmoView>().shown, asked);
  }
}

TEST(CommandLineTest, APlayModeIsStoredWhereTheMenuStoresIt) {
  namespace keys = progress::keys;
  const struct {
    const char* word;
    int index;
  } modes[] = {{"one-way", 0}, {"two-way", 1}, {"time-attack", 2}, {"bomb", 3}};
  for (const auto& mode : modes) {
    auto r = parse({"--mode", "environment", "--play-mode", mode.word});
    ASSERT_TRUE(r.options) << mode.word;
    engine::Log log;
    engine::Engine engine(log);
    // 9 is none of the four indexes, so finding 0 for "one-way" proves that it was written and not
    // merely left unset.
    engine.store().setInt(keys::kSelectedModeIndex, 9);
    app::applyDirectStart(*r.options, engine);
    EXPECT_EQ(engine.store().getInt(keys::kSelectedModeIndex), mode.index) << mode.word;
  }
}

}  // namespace
