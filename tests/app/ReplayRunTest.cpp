/*
 * Records sessions through app::runGame, plays them back the same way and compares the printed
 * lines and the stored progress. run is the shared path: it captures both output streams around
 * the game and drops the lines about the replay, so that a recorded run and its playback compare
 * as plain strings. storedProgress reads the progress file with SQLite instead of the game's
 * store, so the kinds are compared too and nothing is written by looking. The runs keep their data
 * in folders below a TempDir, and two runs share a folder only where the second has to build on
 * the first.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/Game.h"
#include "app/GameAssets.h"
#include "app/Options.h"
#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "content/GameRecords.h"
#include "engine/store/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

// argv points into the strings of args, which is held by value and so lives until parsing is done.
// A refused command line fails the test and yields default Options.
app::Options parse(std::vector<std::string> args) {
  std::vector<const char*> argv = {"rickshaw"};
  for (const auto& a : args) argv.push_back(a.c_str());
  auto r = app::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(r.options);
  return r.options ? *r.options : app::Options{};
}

struct RunResult {
  int code = 0;
  std::string printed;  // without the lines about the replay file itself
  std::string errors;
};

// Both captures are ended before returning, because a second capture of the same stream can't
// start while one is active. That makes run usable several times in one test, but not inside
// another capture.
RunResult run(const std::vector<std::string>& args) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  RunResult r;
  r.code = app::runGame(parse(args));
  const std::string out = testing::internal::GetCapturedStdout();
  r.errors = testing::internal::GetCapturedStderr();
  std::istringstream lines(out);
  // A recorded run and a playback say different things about the replay file, so lines with either
  // spelling are left out. Any other line containing the word would go uncompared as well.
  for (std::string line; std::getline(lines, line);)
    if (line.find("replay") == std::string::npos && line.find("Replay") == std::string::npos) r.printed += line + "\n";
  return r;
}

// Every key in the progress file with its kind and value, in key order.
std::string storedProgress(const fs::path& dataDir) {
  sqlite3* db = nullptr;
  std::string rows;
  // Opened read-only, so a missing file isn't created by looking for it. If the open or the query
  // fails the result is an empty string, which means that two missing files compare as equal;
  // callers that need real content have to check for it.
  if (sqlite3_open_v2(engine::progressFileIn(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM progress ORDER BY key", -1, &query, nullptr) ==
        SQLITE_OK) {
      // Each row becomes "key kind value": a space follows columns 0 and 1, a newline follows
      // column 2.
      while (sqlite3_step(query) == SQLITE_ROW)
        for (int column = 0; column < 3; ++column)
          rows += reinterpret_cast<const char*>(sqlite3_column_text(query, column)) + std::string(column < 2 ? " " : "\n");
    }
    sqlite3_finalize(query);
  }
  // SQLite wants the handle closed even when opening it failed.
  sqlite3_close(db);
  return rows;
}

// A session recorded as it is played and played back on fresh progress prints
// the same lines and leaves the same progress.
TEST(ReplayRunTest, ARecordedRaceAndMenuVisitPlayBackToTheSameLinesAndProgress) {
  testing_support::TempDir dir;
  const std::string menuScript = (content::sourceDataDirectory() / "scripts" / "menu-to-race.txt").string();
  struct Case {
    const char* name;
    std::vector<std::string> session;
    const char* mustShow;
  };
  const Case cases[] = {
      {"race", {"--mode", "racing", "--level", "0", "--autopilot"}, "Race over: won"},
      {"menu", {"--script", menuScript}, "Bought City Runner for 600 coins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own replay file and two folders of its own, so whatever lies in the played
    // folder came from the playback.
    const fs::path replay = dir.path() / (std::string(c.name) + ".replay");
    const fs::path recorded = dir.path() / (std::string(c.name) + "-recorded");
    const fs::path played = dir.path() / (std::string(c.name) + "-played");
    std::vector<std::string> recordArgs = {"--headless", "--record", replay.string(), "--data-dir", recorded.string()};
    recordArgs.insert(recordArgs.end(), c.session.begin(), c.session.end());
    const RunResult original = run(recordArgs);
    ASSERT_EQ(original.code, 0) << original.errors;
    // Makes sure the session got as far as the event it is there for; otherwise two equally short
    // runs would pass as a match.
    ASSERT_NE(original.printed.find(c.mustShow), std::string::npos) << original.printed;

    // Neither mode, autopilot nor script is passed here: what to play has to come from the replay
    // file.
    const RunResult again = run({"--headless", "--replay", replay.string(), "--data-dir", played.string()});
    EXPECT_EQ(again.code, 0) << again.errors;
    EXPECT_EQ(again.printed, original.printed);
    EXPECT_EQ(storedProgress(played), storedProgress(recorded));
    // Guards the comparison above, which would also hold if neither run had stored anything.
    EXPECT_FALSE(storedProgress(played).empty());
  }
}

// Watched without a folder named, a replay plays on the progress its session
// started on, whatever the player has saved since, and leaves the saved game
// as it was.
TEST(ReplayRunTest, AReplayStartsOnItsSessionsProgressAndLeavesTheSavedGameAlone) {
  testing_support::TempDir dir;
  // The session is a second race: the welcome gift and a win came before it.
  const fs::path replay = dir.path() / "second-race.replay";
  const std::string session = (dir.path() / "session").string();
  ASSERT_EQ(run({"--headless", "--mode", "racing", "--level", "0", "--autopilot", "--data-dir", session}).code, 0);
  const RunResult original = run({"--headless", "--mode", "racing", "--level", "1", "--autopilot", "--record",
                                  replay.string(), "--data-dir", session});
  ASSERT_EQ(original.code, 0) << original.errors;
  // A start on fresh progress pays the gift, so its absence here is what tells a replay on the
  // session's progress from one on an empty store.
  ASSERT_EQ(original.printed.find("Welcome gift"), std::string::npos) << original.printed;

  // The player's own saved game is somewhere else again: a first race on level 3.
  const fs::path saved = dir.path() / "player";
  ASSERT_EQ(run({"--headless", "--mode", "racing", "--level", "3", "--autopilot", "--data-dir", saved.string()}).code, 0);
  const std::string savedBefore = storedProgress(saved);
  const char* previous = getenv("RICKSHAW_DATA_DIR");
  // Copied because setenv may invalidate the pointer getenv returned. The optional keeps a
  // variable that was unset apart from one that was set but empty.
  const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("RICKSHAW_DATA_DIR", saved.c_str(), 1);
  const RunResult again = run({"--headless", "--replay", replay.string()});
  // Put back before the checks, so that later tests in the same process see the environment they
  // started with.
  if (kept) setenv("RICKSHAW_DATA_DIR", kept->c_str(), 1);
  else unsetenv("RICKSHAW_DATA_DIR");

  EXPECT_EQ(again.code, 0) << again.errors;
  // Equal lines mean the replay used neither the player's progress nor a fresh start, which would
  // have printed the gift.
  EXPECT_EQ(again.printed, original.printed);
  EXPECT_EQ(storedProgress(saved), savedBefore);
}

TEST(ReplayRunTest, AReplayItRefusesNamesTheFileAndPlaysNothing) {
  testing_support::TempDir dir;
  const fs::path replay = dir.path() / "race.replay";
  // 120 frames are enough, since the test needs only a complete replay file to damage, not a
  // finished race.
  ASSERT_EQ(run({"--headless", "--mode", "racing", "--level", "0", "--frames", "120", "--record", replay.string(),
                 "--data-dir", (dir.path() / "recorded").string()})
                .code,
            0);
  std::ifstream in(replay);
  std::stringstream original;
  original << in.rdbuf();
  const std::string text = original.str();
  struct Case {
    const char* name;
    std::string contents;
    const char* why;
  };
  std::string damaged = text;
  // "frames " is seven characters long, so this overwrites the one character right after its first
  // occurrence.
  damaged[damaged.find("frames ") + 7] = '9';
  std::string foreign = text;
  // Only the word and its space are replaced, so 0.1.0 would turn into 9.0.1.0. The expected
  // "rickshaw 9." therefore holds whatever the current version is.
  foreign.replace(foreign.find("version "), std::string("version ").size(), "version 9.");
  const Case cases[] = {
      {"damaged", damaged, "damaged"},
      {"foreign", foreign, "recorded by rickshaw 9."},
      {"unfinished", text.substr(0, text.find("end ")), "stopped early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / (std::string(c.name) + ".replay");
    std::ofstream(file, std::ios::binary) << c.contents;
    // Named but not created here, so if the folder exists after the run, the game made it.
    const fs::path saves = dir.path() / (std::string(c.name) + "-saves");
    const RunResult r = run({"--headless", "--replay", file.string(), "--data-dir", saves.string()});
    EXPECT_EQ(r.code, app::kBadReplayExit);
    EXPECT_NE(r.errors.find(file.string()), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.why), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(saves)) << "a refused replay touches no progress";
  }
  // Nor does a session start that can't be recorded where it was asked to be.
  const fs::path unwritable = dir.path() / "no-such-folder" / "race.replay";
  const RunResult refused = run({"--headless", "--mode", "racing", "--level", "0", "--record", unwritable.string(),
                                 "--data-dir", (dir.path() / "unrecorded").string()});
  EXPECT_EQ(refused.code, app::kBadReplayExit);
  EXPECT_NE(refused.errors.find(unwritable.string()), std::string::npos) << refused.errors;
}

// A windowed session's frames last what the machine took; played back, each
// lasts what it lasted then, whatever the player's own pace.
TEST(ReplayRunTest, PlaybackStepsTheRecordedFrameLengths) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "slow-machine.replay";
  // 200 frames of 0.05 s make the 10 s asked for below. Stepped at 1/60 s they would last only
  // about 3.3 s, and 10 s would take 600 frames, so the printed count and time show which lengths
  // were used.
  constexpr int kFrames = 200;
  constexpr float kSlowFrameSeconds = 0.05f;
  app::ReplayWriter writer;
  ASSERT_TRUE(writer.open(file));
  // Written with the running game's version, since a replay from any other would be refused before
  // a frame was played.
  writer.writeHeader(app::gameVersion(), app::recordedOptions(parse({"--seconds", "10"})), {});
  for (int f = 0; f < kFrames; ++f) writer.writeFrame({}, kSlowFrameSeconds);
  ASSERT_TRUE(writer.finish());
  const RunResult r = run({"--headless", "--replay", file.string(), "--data-dir", (dir.path() / "saves").string()});
  EXPECT_EQ(r.code, 0) << r.errors;
  EXPECT_NE(r.printed.find("Headless run ended after 200 frames (10 s)"), std::string::npos) << r.printed;
}

}  // namespace
