/*
 * Checks that chosen keys survive a save and a load, that a missing or damaged file leaves the
 * default keys, and that rebinding and conflict reports agree on which action holds which key. The
 * file tests each use a temporary folder and a log of their own, so what is on disk and what was
 * logged come from that case alone. Settings start from their defaults and are changed only
 * through rebinding or loading, which is why a fresh VehicleSettings serves as the yardstick.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "packages/controls/KeyBindings.h"

namespace {

using packages::KeyBindingsFile;
using packages::VehicleSettings;

// A file that cannot be opened reads as an empty string, since the stream iterators are then at
// their end at once.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call loads it.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(KeyBindingsTest, ChangedKeysComeBackFromThePlayersFolder) {
  testing_support::TempDir dir;
  engine::Log log;
  VehicleSettings chosen;
  ASSERT_TRUE(packages::rebind(chosen, "gas", "i"));
  ASSERT_TRUE(packages::rebind(chosen, "boost", "left alt"));
  ASSERT_TRUE(packages::rebind(chosen, "steerLeft", "j"));
  const KeyBindingsFile file(packages::keyBindingsFileIn(dir.path()));
  EXPECT_EQ(file.file().parent_path(), dir.path()) << "beside the progress, in the data folder";
  ASSERT_TRUE(file.save(chosen, log));

  // Starts from the defaults, so a changed key found here can only have come from the file.
  VehicleSettings next;
  EXPECT_EQ(file.load(next, log), KeyBindingsFile::Loaded::Applied);
  for (const packages::BindableAction& action : packages::bindableActions())
    EXPECT_EQ(packages::boundKey(next, action.id), packages::boundKey(chosen, action.id)) << action.id;
  EXPECT_EQ(next.verticalPositiveKeys, (std::vector<std::string>{"i", "up"})) << "the arrow stays beside the chosen key";
  EXPECT_FALSE(log.contains("damaged"));
}

TEST(KeyBindingsTest, NoFileMeansTheDefaultKeysWithoutAWord) {
  testing_support::TempDir dir;
  engine::Log log;
  VehicleSettings settings;
  // Missing is a result of its own, apart from Damaged, because a player who never changed a key
  // has no file and needs no warning.
  EXPECT_EQ(KeyBindingsFile(packages::keyBindingsFileIn(dir.path())).load(settings, log), KeyBindingsFile::Loaded::Missing);
  EXPECT_EQ(settings.boostKB, VehicleSettings{}.boostKB);
  EXPECT_TRUE(log.lines().empty());
}

// A damaged file is named in the log, changes no key (not even the good ones
// before the fault), and is left on disk as it was.
TEST(KeyBindingsTest, ADamagedFileGivesTheDefaultsAndIsKept) {
  // Several rows are well-formed JSON with unusable content, so parsing alone is not enough to
  // accept a file. An empty file exists and therefore counts as damaged, not missing.
  const std::pair<const char*, std::string> cases[] = {
      {"cut off", R"({"keys": {"gas": "i", "boo)"},
      {"not an object", R"(["gas", "i"])"},
      {"no keys", R"({"gas": "i"})"},
      {"a number for a key", R"({"keys": {"gas": "i", "boost": 7}})"},
      {"an unknown action", R"({"keys": {"gas": "i", "fly": "g"}})"},
      {"an empty key", R"({"keys": {"gas": "i", "boost": ""}})"},
      {"empty file", ""},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    testing_support::TempDir dir;
    engine::Log log;
    const KeyBindingsFile file(packages::keyBindingsFileIn(dir.path()));
    write(file.file(), text);
    VehicleSettings settings;
    EXPECT_EQ(file.load(settings, log), KeyBindingsFile::Loaded::Damaged);
    EXPECT_TRUE(log.contains(file.file().string(), engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("default keys"));
    EXPECT_EQ(settings.verticalPositiveKeys, VehicleSettings{}.verticalPositiveKeys);
    EXPECT_EQ(settings.boostKB, VehicleSettings{}.boostKB);
    EXPECT_EQ(readAll(file.file()), text);
  }
}

TEST(KeyBindingsTest, TwoActionsOnOneKeyAreReportedUntilOneMoves) {
  VehicleSettings settings;
  EXPECT_TRUE(packages::keyConflicts(settings).empty()) << "the defaults do one thing a key";

  ASSERT_TRUE(packages::rebind(settings, "boost", "space"));
  ASSERT_TRUE(packages::rebind(settings, "neutralGear", "up"));  // the gas pedal's second key
  const std::vector<packages::KeyConflict> conflicts = packages::keyConflicts(settings);
  // Stops the test here on a wrong count, before the entries are indexed.
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0].key, "space");
  EXPECT_EQ(conflicts[0].actions, (std::vector<std::string>{"handbrake", "boost"}));
  EXPECT_EQ(conflicts[1].key, "up");
  EXPECT_EQ(conflicts[1].actions, (std::vector<std::string>{"gas", "neutralGear"}));

  ASSERT_TRUE(packages::rebind(settings, "boost", "f"));
  ASSERT_TRUE(packages::rebind(settings, "neutralGear", "n"));
  EXPECT_TRUE(packages::keyConflicts(settings).empty());
}

TEST(KeyBindingsTest, RebindingRefusesWhatItCannotBind) {
  VehicleSettings settings;
  EXPECT_FALSE(packages::rebind(settings, "fly", "g"));
  EXPECT_FALSE(packages::rebind(settings, "boost", ""));
  // A refused rebind leaves the old key in place.
  EXPECT_EQ(settings.boostKB, "f");
  EXPECT_EQ(packages::boundKey(settings, "fly"), "");
}

}  // namespace
