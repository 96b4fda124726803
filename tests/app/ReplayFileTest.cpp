/*
 * Checks the text form of a replay, from app::ReplayWriter to app::parseReplay and
 * app::loadReplay, without running the game. sessionFrames and kProgress supply awkward values,
 * and writtenReplay passes them to the writer and returns the file's text. One test parses that
 * text and compares it with what went in; the other feeds the parser damaged variants and expects
 * a fitting message for each. Those variants look for exact pieces of the good text, so a change
 * to the sample session or the format has to be carried over to them.
 */
#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using Kind = engine::InputEvent::Kind;

// Given to the writer and to the parser as the running version. The damage cases spell out
// "version 0.1.0", so the two change together.
constexpr const char* kVersion = "0.1.0";

// Binary mode keeps the bytes as written, which matters because the damaged files are made from
// this text.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Frames as a session makes them: quiet runs, every kind of input, names
// with spaces, odd frame lengths and values that only round-trip exactly.
std::vector<app::Replay::Frame> sessionFrames() {
  // The first two frames are quiet and equally long, which gives the "frames 2 " line; the eight
  // frames in all give the "end 8 " line. The damage cases search for both.
  const float frame = 1.0f / 60.0f;
  return {
      {frame, {}},
      {frame, {}},
      {frame, {{Kind::KeyDown, "left shift", {}, 0.0f}, {Kind::PointerMove, {}, {640.5f, 359.25f}, 0.0f}}},
      {frame, {}},
      {0.0213457f, {{Kind::Axis, "Mouse ScrollWheel", {}, -0.333333343f}, {Kind::Scroll, {}, {}, 1.5f}}},
      {0.0213457f, {}},
      {frame, {{Kind::PointerDown, {}, {10.0f, 20.0f}, 0.0f}, {Kind::PointerUp, {}, {11.0f, 21.0f}, 0.0f}}},
      {frame, {{Kind::KeyUp, "left shift", {}, 0.0f}, {Kind::ReleaseAll, {}, {}, 0.0f}}},
  };
}

// The progress a session starts on, with what a line can't hold raw.
const std::vector<app::Replay::ProgressValue> kProgress = {
    {"int", "Currency", "270"},
    {"float", "Music Volume", "0.75"},
    {"string", "Player name", "Ravi 100% \"fast\"\nsecond line"},
    {"string", "Empty", ""},
};

// The file is read only after finish, so that the end line with its checksum is in the text.
std::string writtenReplay(const std::filesystem::path& file, const std::vector<app::Replay::Frame>& frames) {
  app::ReplayWriter writer;
  EXPECT_TRUE(writer.open(file));
  writer.writeHeader(kVersion, {{"mode", "racing"}, {"script", "menu to race.txt"}}, kProgress);
  for (const auto& f : frames) writer.writeFrame(f.events, f.seconds);
  EXPECT_TRUE(writer.finish());
  return readFile(file);
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackFrameForFrame) {
  testing_support::TempDir dir;
  const auto frames = sessionFrames();
  const std::string text = writtenReplay(dir.path() / "session.replay", frames);
  std::string error;
  const auto replay = app::parseReplay(text, kVersion, error);
  ASSERT_TRUE(replay) << error << "\n" << text;
  EXPECT_EQ(replay->version, kVersion);
  const std::vector<std::pair<std::string, std::string>> options = {{"mode", "racing"}, {"script", "menu to race.txt"}};
  EXPECT_EQ(replay->options, options);
  EXPECT_EQ(replay->progress, kProgress);
  // Stops the test on a different count, since the loop below indexes both lists with the same i.
  ASSERT_EQ(replay->frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Exact float equality is meant: a length that came back slightly off would make playback step
    // differently from the session. A float can need nine significant digits to survive as text.
    EXPECT_EQ(replay->frames[i].seconds, frames[i].seconds);
    EXPECT_EQ(replay->frames[i].events, frames[i].events);
  }
  // Quiet frames of one length share a line, so a long race stays a small file.
  EXPECT_NE(text.find("frames 2 "), std::string::npos) << text;
}

// Each of these is refused with a line that says what is wrong, and none is played.
TEST(ReplayFileTest, ForeignDamagedAndUnfinishedReplaysAreRefused) {
  testing_support::TempDir dir;
  const std::string good = writtenReplay(dir.path() / "good.replay", sessionFrames());
  // Changes the first match only. If the text isn't found the test fails, so a case can't quietly
  // turn into the undamaged replay after a format change.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // part of the error
  };
  // Damage that still reads as a proper line, such as another key name, is left for the checksum
  // to catch, while a line that can't be read is refused as a line. In "100%25" the 25 is the hex
  // code of the percent sign in the player's name, and "2z" is no hex number. Dropping the space
  // after "end 8" runs count and checksum together, so the line is one field short.
  const Case cases[] = {
      {"another program's file", "PNG\nsomething else\n", "is not a Rickshaw replay"},
      {"an empty file", "", "is not a Rickshaw replay"},
      {"another version", replaced("version 0.1.0", "version 0.0.9"), "recorded by rickshaw 0.0.9; this is rickshaw 0.1.0"},
      {"a changed frame length", replaced("frames 2 ", "frames 3 "), "do not match their checksum"},
      {"a changed key", replaced("key up left shift", "key up right shift"), "do not match their checksum"},
      {"a recording that stopped early", good.substr(0, good.find("end ")), "stopped early"},
      {"a line no recording writes", replaced("release all", "fly away"), "line"},
      {"text after the end line", good + "key down w\n", "after the end line"},
      {"an end line without a checksum", replaced("end 8 ", "end 8"), "end FRAMES CHECKSUM"},
      {"a progress value cut short", replaced("100%25", "100%2z"), "line"},
      {"a progress kind no store has", replaced("progress int", "progress long"), "line"},
      {"a frame count no session reaches", replaced("frames 2 ", "frames 99999999999 "), "line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(app::parseReplay(c.text, kVersion, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // From a file, the line names it.
  const auto file = dir.path() / "old.replay";
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // loadReplay reads it.
  std::ofstream(file, std::ios::binary) << replaced("version 0.1.0", "version 0.0.9");
  std::string error;
  EXPECT_FALSE(app::loadReplay(file, kVersion, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_FALSE(app::loadReplay(dir.path() / "missing.replay", kVersion, error));
  // error still held the message about old.replay before this load, and that one doesn't contain
  // this name, so a leftover can't pass the check.
  EXPECT_NE(error.find("missing.replay"), std::string::npos) << error;
}

}  // namespace
