/*
 * Checks that a recorded race can be written, read back, replayed between its samples and kept as
 * the best run of a level. The track tests work on text and poses in memory, while the shelf tests
 * store files in a temporary directory. turningRun supplies the tracks for both, so its speed and
 * turn rate are the source of the numbers expected below.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "play/GhostShelf.h"
#include "play/GhostTrack.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using play::GhostPose;
using play::GhostTrack;

// A rickshaw running along +X at 10 m/s while turning 90 degrees a second.
GhostTrack turningRun(int level, float finishSeconds, int samples = 11) {
  GhostTrack track(level);
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) * GhostTrack::kSampleSeconds;
    // The offset of 0.123456 needs six decimals to survive the trip through text. It also gives
    // the damage test a number it can find in the file.
    track.add({t, {10.0f * t + 0.123456f, 0.5f, -3.0f}, Quaternion::euler(0.0f, 90.0f * t, 0.0f)});
  }
  track.setFinishSeconds(finishSeconds);
  return track;
}

TEST(GhostTrackTest, ATrackReadsBackAsItWasWritten) {
  const GhostTrack written = turningRun(3, 45.71f);
  std::string error;
  const auto read = GhostTrack::fromText(written.toText(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->level(), 3);
  EXPECT_FLOAT_EQ(read->finishSeconds(), 45.71f);
  ASSERT_EQ(read->samples().size(), written.samples().size());
  // Sizes are asserted equal first, so the index is valid in both lists.
  for (std::size_t i = 0; i < written.samples().size(); ++i) {
    const GhostPose& a = written.samples()[i];
    const GhostPose& b = read->samples()[i];
    EXPECT_FLOAT_EQ(a.seconds, b.seconds);
    EXPECT_FLOAT_EQ(Vector3::distance(a.position, b.position), 0.0f);
    EXPECT_FLOAT_EQ(Quaternion::angle(a.rotation, b.rotation), 0.0f);
  }
}

TEST(GhostTrackTest, PosesBetweenSamplesRunStraightAndTurnEvenlyAndTheEndsHold) {
  const GhostTrack track = turningRun(0, 1.0f);
  struct Case {
    const char* name;
    float seconds;
    float x;         // metres
    float yaw;       // degrees
  };
  // Samples lie 0.1 s apart. At 0.45 s the pose is halfway between 0.4 and 0.5: x is 10 * 0.45 +
  // 0.123456 = 4.623456 and the yaw is 90 * 0.45 = 40.5. Times outside 0 to 1 s hold the first or
  // last pose.
  const Case cases[] = {
      {"before GO it stands at the start", -1.0f, 0.123456f, 0.0f},
      {"on a sample", 0.3f, 3.123456f, 27.0f},
      {"halfway between two samples", 0.45f, 4.623456f, 40.5f},
      {"past the finish it stands at the end", 5.0f, 10.123456f, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GhostPose pose = track.poseAt(c.seconds);
    EXPECT_NEAR(pose.position.x, c.x, 1e-4f);
    EXPECT_NEAR(pose.position.z, -3.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::angle(pose.rotation, Quaternion::euler(0.0f, c.yaw, 0.0f)), 0.0f, 0.1f);
  }
  EXPECT_FLOAT_EQ(GhostTrack().poseAt(2.0f).position.x, 0.0f) << "an empty track puts a ghost nowhere in particular";
}

TEST(GhostTrackTest, ADamagedOrForeignFileIsRefusedSayingWhy) {
  const std::string good = turningRun(3, 2.0f).toText();
  std::string digitChanged = good;
  // Turns 0.123456 into 7.123456, still a well-formed number, so only the checksum can tell.
  digitChanged[good.find("0.123456")] = '7';
  std::string fewerSamples = good;
  // The replacement is as long as the original, so nothing but the count changes.
  fewerSamples.replace(fewerSamples.find("samples 11"), 10, "samples 12");
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"empty", "", "not a ghost"},
      {"another program's file", "PK\x03\x04 some archive", "not a ghost"},
      {"a newer format", std::string("rickshaw-ghost 2\n") + good.substr(good.find('\n') + 1), "not a ghost"},
      {"cut short while written", good.substr(0, good.size() / 2), "cut short"},
      {"one digit changed", digitChanged, "checksum"},
      {"the count edited", fewerSamples, "checksum"},
      {"the checksum cut off", good.substr(0, good.size() - 5), "checksum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(GhostTrack::fromText(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(GhostTrackTest, RaceTimesReadAsMinutesSecondsAndTenths) {
  // Times are rounded to tenths before they are split into minutes, so 59.96 becomes 1:00.0 and
  // not 0:60.0. A negative time reads as zero.
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0f, "0:00.0"}, {45.71f, "0:45.7"}, {59.96f, "1:00.0"}, {125.04f, "2:05.0"}, {-1.0f, "0:00.0"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GhostTrack::formatTime(seconds), text) << seconds;
}

class GhostShelfTest : public testing::Test {
 protected:
  // Declared before the shelf, which takes its path: members are built in this order and destroyed
  // in reverse, so the directory outlives the shelf.
  testing_support::TempDir dir{"ghost-shelf"};
  play::GhostShelf shelf{dir.path()};
  engine::Log log;

  // Returns -1 when no ghost can be loaded, a value no race in these tests finishes with.
  float keptFinish(int level) {
    const auto kept = shelf.load(level, log);
    return kept ? kept->finishSeconds() : -1.0f;
  }
  std::vector<std::string> filesInShelf() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "ghosts"))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(GhostShelfTest, OnlyAQuickerRaceReplacesTheKeptOneAndNoTemporaryFileStays) {
  EXPECT_FALSE(shelf.load(3, log)) << "nothing kept yet";
  struct Case {
    const char* name;
    float finish;  // seconds
    bool kept;
    float keptAfter;
  };
  // The races run in order against the same shelf, so each row depends on the ones before it. An
  // equal time of 50 s doesn't replace the kept one.
  const Case races[] = {
      {"the first win", 50.0f, true, 50.0f},
      {"a slower win", 55.0f, false, 50.0f},
      {"as quick, not quicker", 50.0f, false, 50.0f},
      {"a quicker win", 44.0f, true, 44.0f},
  };
  for (const Case& race : races) {
    SCOPED_TRACE(race.name);
    EXPECT_EQ(shelf.keepIfQuicker(turningRun(3, race.finish), log), race.kept);
    EXPECT_FLOAT_EQ(keptFinish(3), race.keptAfter);
  }
  // Comparing the full list also catches a leftover temporary file.
  EXPECT_EQ(filesInShelf(), std::vector<std::string>{"level_03.ghost"});
  EXPECT_FLOAT_EQ(keptFinish(4), -1.0f) << "each level keeps its own";
  // Looking up a level with no ghost is normal and must not log anything.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GhostShelfTest, ADamagedOrMisplacedGhostIsNamedNotDrivenAndAWinReplacesIt) {
  ASSERT_TRUE(shelf.keepIfQuicker(turningRun(2, 30.0f), log));
  // The copied file is intact, so only the level number inside it can show that it doesn't belong
  // here.
  std::filesystem::copy_file(shelf.fileFor(2), shelf.fileFor(5));  // level 2's ghost under level 5's name
  // The stream is a temporary that closes at the end of the statement, so the cut text is on disk
  // before it is loaded.
  std::ofstream(shelf.fileFor(3)) << turningRun(3, 30.0f).toText().substr(0, 200);
  for (const int level : {3, 5}) {
    SCOPED_TRACE(level);
    // Cleared for each level so that exactly one warning can be counted.
    log.clear();
    EXPECT_FALSE(shelf.load(level, log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(shelf.fileFor(level).string()), std::string::npos) << log.lines()[0].text;
  }
  // 90 s is slower than the 30 s of the damaged run, yet it is kept because that file no longer
  // loads.
  EXPECT_TRUE(shelf.keepIfQuicker(turningRun(3, 90.0f), log)) << "a damaged ghost is no time to beat";
  EXPECT_FLOAT_EQ(keptFinish(3), 90.0f);
}

}  // namespace
