/*
 * Exercises a log that stores each message together with its level, answers searches by text with
 * or without a level, echoes to the standard streams on request, and sheds old lines beyond a
 * capacity. Each test builds its own log, so no lines or settings carry over.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogTest, KeepsEachLineWithItsLevel) {
  Log log;
  log.info("Scene loaded: MainMenu");
  log.warning("No method \"Ping\" on caller");
  log.error("Scene \"Nowhere\" is not in the scene list");
  log.info("Coins: 100");

  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[1].text, "No method \"Ping\" on caller");
  EXPECT_TRUE(log.contains("Nowhere", LogLevel::Error));
  EXPECT_FALSE(log.contains("Nowhere", LogLevel::Info));
  EXPECT_EQ(log.count("Scene"), 2u);
  // Empty text is found in each line, so this counts the Info lines alone: the first and the last.
  EXPECT_EQ(log.count("", LogLevel::Info), 2u);
}

TEST(LogTest, PrintsInfoToStdoutAndProblemsToStderrWithTheirLevel) {
  Log log;
  log.setEcho(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log.info("Win Race");
  log.warning("Progress file moved aside");
  log.error("Progress can't be saved");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "Win Race\n");
  EXPECT_EQ(err, "warning: Progress file moved aside\nerror: Progress can't be saved\n");
}

TEST(LogTest, ALongRunKeepsOnlyTheNewestLines) {
  Log log;
  log.setCapacity(10);
  for (int i = 0; i < 25; ++i) log.info("line " + std::to_string(i));
  EXPECT_LE(log.lines().size(), 10u);
  EXPECT_EQ(log.lines().back().text, "line 24");
  EXPECT_FALSE(log.contains("line 0"));
}

}  // namespace
