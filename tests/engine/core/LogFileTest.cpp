/*
 * Checks the file that a LogFile attaches to a Log for as long as the LogFile lives. The tests log
 * through the Log, then read the file back from a temporary directory. They cover what reaches the
 * file and what reaches the terminal, how a file is carried on or rolled over between runs, and
 * what happens when it cannot be opened.
 */
#include "engine/core/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

using engine::Log;
using engine::LogFile;

// A file that cannot be opened reads as an empty string, so a search for expected text then fails.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The terminal carries what a player reads; the file carries everything, and
// has it at once (a killed run keeps what it said).
TEST(LogFileTest, TheFileHasEveryLineAtOnceAndTheTerminalDebugLinesOnlyWhenVerbose) {
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    testing_support::TempDir dir;
    // The "state" directory does not exist yet, so opening the log has to create it.
    const auto path = dir.path() / "state" / "rickshaw.log";
    Log log;
    log.setEcho(true);
    log.setVerbose(verbose);
    testing::internal::CaptureStdout();
    {
      LogFile file(log, path);
      ASSERT_TRUE(file.isOpen());
      log.info("Coins: 270");
      log.debug("currency is270");
      log.warning("No method \"Ping\" on caller");
      // Read while the LogFile is still open, which shows that lines are written out as they are
      // logged and not only on closing.
      const std::string written = contents(path);
      EXPECT_NE(written.find("info: Coins: 270\n"), std::string::npos) << written;
      EXPECT_NE(written.find("debug: currency is270\n"), std::string::npos) << written;
      EXPECT_NE(written.find("warning: No method"), std::string::npos) << written;
    }
    log.debug("after the file closed");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Coins: 270"), std::string::npos);
    EXPECT_EQ(out.find("currency is270") != std::string::npos, verbose) << out;
    // The LogFile has gone out of scope, so the Log no longer writes to the file, though it still
    // takes lines.
    EXPECT_EQ(contents(path).find("after the file closed"), std::string::npos);
    EXPECT_TRUE(log.contains("currency is270", engine::LogLevel::Debug)) << "tests still read every line";
  }
}

TEST(LogFileTest, AppendsRunsAndRollsAGrownFileOverOnce) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "rickshaw.log";
  Log log;
  { LogFile first(log, path); log.info("first run"); }
  { LogFile second(log, path); log.info("second run"); }
  EXPECT_NE(contents(path).find("first run"), std::string::npos);
  EXPECT_NE(contents(path).find("second run"), std::string::npos);

  // The padding alone reaches the rollover size, so the next LogFile to open moves the file aside.
  // The temporary stream closes at the end of this statement, which puts the bytes on disk before
  // then.
  std::ofstream(path, std::ios::app) << std::string(LogFile::kRolloverBytes, 'x');
  { LogFile third(log, path); log.info("third run"); }
  EXPECT_EQ(contents(path).find("first run"), std::string::npos);
  EXPECT_NE(contents(path).find("third run"), std::string::npos);
  // The suffix goes after the whole name, giving rickshaw.log.old, and the earlier runs are kept
  // there.
  EXPECT_NE(contents(std::filesystem::path(path.native() + ".old")).find("first run"), std::string::npos);
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsSaidOnceAndTheLogGoesOn) {
  testing_support::TempDir dir;
  // A directory already holding the file's name makes the opening fail whatever rights the test
  // runs with.
  std::filesystem::create_directory(dir.path() / "rickshaw.log");
  Log log;
  LogFile file(log, dir.path() / "rickshaw.log");
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(log.count("rickshaw.log", engine::LogLevel::Warning), 1u);
  log.info("still kept");
  EXPECT_TRUE(log.contains("still kept"));
}

}  // namespace
