/*
 * Checks how the game finds its data folder from a command-line option, the RICKSHAW_ASSETS
 * variable, the install layout around an executable and the build tree, and that a failed search
 * gives a one-line error naming what is wrong. A table of cases runs against one tree of real
 * folders in a temporary directory: each case sets the variable, fills an AssetsSearch and
 * compares the folder and error that come back. Because the environment belongs to the whole
 * process, a guard holds the variable's old value for as long as the cases run. A second test asks
 * for the path of the running executable.
 */
#include "engine/store/AssetsDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kVariable = "RICKSHAW_ASSETS";

// Puts RICKSHAW_ASSETS back as it was, whatever a case did to it.
class VariableGuard {
 public:
  // The value is copied into a string because a later setenv may invalidate the pointer that
  // getenv returned. An unset variable leaves saved_ empty, which is not the same as a saved "".
  VariableGuard() {
    if (const char* value = getenv(kVariable)) saved_ = value;
  }
  ~VariableGuard() { set(saved_); }
  VariableGuard(const VariableGuard&) = delete;
  VariableGuard& operator=(const VariableGuard&) = delete;
  // No value removes the variable, while "" keeps it set but empty; the table has cases for both.
  static void set(const std::optional<std::string>& value) {
    if (value) setenv(kVariable, value->c_str(), 1);
    else unsetenv(kVariable);
  }

 private:
  std::optional<std::string> saved_;
};

void touch(const fs::path& file) {
  // An ofstream does not create folders, so the parents must exist before the file is opened.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

// A data folder holding what the search asks for; `complete` false leaves the levels out.
fs::path dataFolder(const fs::path& folder, bool complete) {
  touch(folder / "catalog.json");
  if (complete) fs::create_directories(folder / "levels");
  return folder;
}

// Where the game may be found, as it lies on disk in each case.
struct Layout {
  fs::path root;
  fs::path good, broken, missing;
  fs::path installedExe, brokenInstallExe, bareExe, buildTree, buildExe, source;

  explicit Layout(const fs::path& at) : root(at) {
    good = dataFolder(root / "elsewhere" / "data", true);
    broken = dataFolder(root / "broken-data", false);
    missing = root / "no-such-folder";
    installedExe = root / "usr" / "bin" / "rickshaw";
    touch(installedExe);
    // This is the executable's bin folder swapped for share/rickshaw: usr/bin/rickshaw goes with
    // usr/share/rickshaw.
    dataFolder(root / "usr" / "share" / "rickshaw", true);
    brokenInstallExe = root / "opt" / "bin" / "rickshaw";
    touch(brokenInstallExe);
    dataFolder(root / "opt" / "share" / "rickshaw", false);
    // No share folder is made under "moved", so a search from this executable has nothing to find
    // there.
    bareExe = root / "moved" / "bin" / "rickshaw";
    touch(bareExe);
    buildTree = root / "build" / "release";
    buildExe = buildTree / "rickshaw";
    touch(buildExe);
    source = dataFolder(root / "src" / "data", true);
  }
};

TEST(AssetsDirectoryTest, FindsTheFolderAPlayerOrTheInstallNamesAndSaysWhichOneIsWrong) {
  testing_support::TempDir dir;
  const Layout at(dir.path());
  struct Case {
    const char* name;
    std::optional<fs::path> option;
    std::optional<std::string> variable;
    fs::path executable;
    std::optional<fs::path> found;        // empty: an error is expected
    std::vector<std::string> errorNames;  // parts the error line holds
  };
  const Case cases[] = {
      {"the option wins over the variable and the install", at.good, at.broken.string(), at.installedExe, at.good, {}},
      {"a missing option folder is named, not skipped", at.missing, at.good.string(), at.installedExe, std::nullopt,
       {at.missing.string(), "--assets", "not a folder"}},
      {"a broken option folder names what it lacks", at.broken, std::nullopt, at.installedExe, std::nullopt,
       {at.broken.string(), "levels"}},
      {"an empty option counts as not given", fs::path(), at.good.string(), at.installedExe, at.good, {}},
      {"the variable wins over the install", std::nullopt, at.good.string(), at.installedExe, at.good, {}},
      {"an empty variable counts as not set", std::nullopt, "", at.installedExe, at.root / "usr" / "share" / "rickshaw",
       {}},
      {"a broken variable folder is named", std::nullopt, at.broken.string(), at.installedExe, std::nullopt,
       {at.broken.string(), "RICKSHAW_ASSETS"}},
      {"the install prefix's share folder", std::nullopt, std::nullopt, at.installedExe,
       at.root / "usr" / "share" / "rickshaw", {}},
      {"a broken install is named", std::nullopt, std::nullopt, at.brokenInstallExe, std::nullopt,
       {(at.root / "opt" / "share" / "rickshaw").string(), "levels"}},
      {"the build tree reads the sources' data", std::nullopt, std::nullopt, at.buildExe, at.source, {}},
      {"a moved executable finds nothing and says where it looked", std::nullopt, std::nullopt, at.bareExe,
       std::nullopt, {(at.root / "moved" / "share" / "rickshaw").string(), "--assets"}},
  };
  VariableGuard guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VariableGuard::set(c.variable);
    engine::AssetsSearch search;
    search.commandLineOption = c.option;
    search.executable = c.executable;
    // The build tree and the sources' data are given in every case, yet they count just for an
    // executable inside that tree: build/release/rickshaw gets src/data, while moved/bin/rickshaw
    // gets an error despite the same two values.
    search.buildTree = at.buildTree;
    search.sourceAssets = at.source;
    search.requiredEntries = {"catalog.json", "levels"};
    const engine::AssetsLookup result = engine::findAssetsDirectory(search);
    EXPECT_EQ(result.folder, c.found);
    // Folder and error exclude each other: the error must be empty exactly when a folder is
    // expected.
    EXPECT_EQ(result.error.empty(), c.found.has_value()) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line";
    for (const auto& part : c.errorNames) EXPECT_NE(result.error.find(part), std::string::npos) << result.error;
  }
}

TEST(AssetsDirectoryTest, KnowsItsOwnExecutable) {
  const auto self = engine::runningExecutable();
  // Stops the test here when there is no path, since the next lines dereference it.
  ASSERT_TRUE(self);
  EXPECT_TRUE(fs::exists(*self));
  // Tied to the name of the test binary, so renaming that target means changing this line too.
  EXPECT_EQ(self->filename(), "engine_tests");
}

}  // namespace
