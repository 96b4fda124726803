/*
 * Runs the whole game headless with its assets folder named on the command line, first a missing
 * one and then a full copy of the data, and compares the exit code, the printed output and the
 * progress folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/Game.h"
#include "app/GameAssets.h"
#include "app/Options.h"
#include "content/GameRecords.h"

namespace {

// A refused command line is recorded as a failure and yields default options, because a fatal
// assertion can't be used in a function that returns a value.
app::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  auto r = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  EXPECT_TRUE(r.options);
  return r.options ? *r.options : app::Options{};
}

// A game pointed at a folder that isn't its data says so in one line and
// starts nothing, not even the progress file; pointed at a copy of the data
// elsewhere, it plays from there.
TEST(GameAssetsTest, ARunNamesAMissingDataFolderAndPlaysFromACopyElsewhere) {
  testing_support::TempDir dir;
  const std::filesystem::path copy = dir.path() / "copied-data";
  std::filesystem::copy(content::sourceDataDirectory(), copy, std::filesystem::copy_options::recursive);
  struct Case {
    std::filesystem::path assets;
    int exitCode;
  };
  const Case cases[] = {{dir.path() / "nothing-here", app::kNoAssetsExit}, {copy, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assets.string());
    const std::filesystem::path saves = dir.path() / ("saves-" + std::to_string(c.exitCode));
    // Named strings keep the characters alive while parse reads them through c_str().
    const std::string assets = c.assets.string(), data = saves.string();
    const app::Options options =
        parse({"--headless", "--frames", "30", "--assets", assets.c_str(), "--data-dir", data.c_str()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::runGame(options), c.exitCode);
    // Both captures are ended in either case, as only one per stream may be open when the next
    // case starts.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.exitCode != 0) {
      EXPECT_NE(err.find(assets), std::string::npos) << err;
      EXPECT_FALSE(std::filesystem::exists(saves)) << "no progress is made for a game that can't start";
    } else {
      EXPECT_NE(out.find("Scene loaded: Splash"), std::string::npos) << out;
    }
  }
}

}  // namespace
