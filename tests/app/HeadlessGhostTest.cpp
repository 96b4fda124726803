#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/Game.h"
#include "app/Options.h"

namespace {

// What `rickshaw --headless --mode racing --level 3 --autopilot --data-dir DIR` prints, line by line.
std::vector<std::string> raceLevel3In(const std::filesystem::path& dir) {
  const std::string data = dir.string();
  std::vector<const char*> args = {"rickshaw", "--headless", "--mode", "racing", "--level", "3", "--autopilot",
                                   "--data-dir", data.c_str()};
  auto parsed = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  EXPECT_TRUE(parsed.options);
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::runGame(*parsed.options), 0);
  std::istringstream out(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& start) {
  for (const auto& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// A won race is kept; racing the level again puts its ghost on the road and
// says so, and the race itself is the one it would have been without it.
TEST(HeadlessGhostTest, TheSecondRaceIsAnnouncedAgainstTheFirstAndRunsAsItWouldWithoutIt) {
  testing_support::TempDir withGhost, withoutGhost;
  const auto first = raceLevel3In(withGhost.path());
  EXPECT_FALSE(anyStartsWith(first, "Ghost:")) << "nothing kept before the first win";
  ASSERT_TRUE(std::filesystem::exists(withGhost.path() / "ghosts" / "level_03.ghost"));
  // The same progress, without the ghost.
  std::filesystem::copy_file(withGhost.path() / "progress.db", withoutGhost.path() / "progress.db");

  auto second = raceLevel3In(withGhost.path());
  const auto control = raceLevel3In(withoutGhost.path());
  ASSERT_FALSE(second.empty());
  EXPECT_TRUE(second.front().rfind("Ghost: racing your best time ", 0) == 0) << second.front();
  second.erase(second.begin());
  EXPECT_EQ(second, control);
  EXPECT_FALSE(anyStartsWith(control, "Ghost:"));
}

}  // namespace
