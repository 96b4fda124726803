#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The folder of the game's read-only files (levels, catalogue, town, scripts),
// as the run found it. One per game (engine.services()); the player's own
// files live in the progress folder (DataDirectory.h) instead.
struct AssetsDirectory {
  std::filesystem::path path;
};

// Where to look, first match wins: the folder named on the command line, then
// RICKSHAW_ASSETS (if set and not empty), then share/rickshaw of the prefix the
// executable is installed in (<prefix>/bin/<exe> finds <prefix>/share/rickshaw),
// then, for an executable inside the build tree it was built in, the sources'
// own data folder.
struct AssetsSearch {
  std::optional<std::filesystem::path> commandLineOption;
  std::optional<std::filesystem::path> executable;
  std::optional<std::filesystem::path> buildTree;
  std::optional<std::filesystem::path> sourceAssets;
  // Files and folders a usable assets folder holds.
  std::vector<std::string> requiredEntries;
};

// A folder, or the one line that says which folder was wrong and why.
struct AssetsLookup {
  std::optional<std::filesystem::path> folder;
  std::string error;
};

// A named folder (option or variable) that is missing or lacks an entry is an
// error, not a reason to look further: the player asked for that one. So is an
// installed share/rickshaw that lacks an entry (a broken install).
AssetsLookup findAssetsDirectory(const AssetsSearch& search);

// This process's own executable file, when the system tells.
std::optional<std::filesystem::path> runningExecutable();

}  // namespace engine
