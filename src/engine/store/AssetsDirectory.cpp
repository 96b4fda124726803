/*
 * Decides which folder holds the game's data, and explains the failure in a message when none will
 * do. The sources are tried in a fixed order: command line, environment variable, installed
 * folder, then the source tree for programs run from the build tree. The first source that applies
 * settles the matter: its folder is checked for the required entries, and a bad one gives an
 * error, not a try at the next.
 */
#include "engine/store/AssetsDirectory.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kAssetsVariable = "RICKSHAW_ASSETS";
constexpr const char* kHowToName = "name the game's data folder with --assets DIR or RICKSHAW_ASSETS";

std::optional<std::filesystem::path> environmentPath(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as not set.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// Empty when the folder holds every required entry, else what is wrong with it.
std::string problemWith(const std::filesystem::path& folder, const std::vector<std::string>& required) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return "is not a folder";
  // Stops at the first missing entry, so the message names just one. With the error code passed
  // in, a failed lookup counts as missing instead of throwing.
  for (const auto& entry : required)
    if (!std::filesystem::exists(folder / entry, ec)) return "has no " + entry;
  return {};
}

AssetsLookup checked(const std::filesystem::path& folder, const std::string& source,
                     const std::vector<std::string>& required) {
  const std::string problem = problemWith(folder, required);
  if (problem.empty()) return {folder, {}};
  return {std::nullopt, "Game data folder " + folder.string() + " (" + source + ") " + problem + ": " + kHowToName};
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  // Resolving links and dots first makes the comparison one of real locations; weakly_canonical
  // also accepts paths whose tail doesn't exist.
  const auto canonicalFolder = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const auto canonicalFile = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const auto relative = canonicalFile.lexically_relative(canonicalFolder);
  // From /b, the file /b/bin/app is "bin/app" and counts as inside, while /c/app is "../c/app" and
  // does not. An empty result means no relative path exists.
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

AssetsLookup findAssetsDirectory(const AssetsSearch& search) {
  if (search.commandLineOption && !search.commandLineOption->empty())
    return checked(*search.commandLineOption, "from --assets", search.requiredEntries);
  if (const auto named = environmentPath(kAssetsVariable))
    return checked(*named, std::string("from ") + kAssetsVariable, search.requiredEntries);

  std::vector<std::string> looked;
  if (search.executable) {
    // Goes up from the program's own folder: /opt/bin/game leads to /opt/share/rickshaw.
    const auto installed = search.executable->parent_path().parent_path() / "share" / "rickshaw";
    std::error_code ec;
    if (std::filesystem::exists(installed, ec)) return checked(installed, "installed", search.requiredEntries);
    looked.push_back(installed.string());
  }
  if (search.sourceAssets && search.buildTree && search.executable && isInside(*search.executable, *search.buildTree))
    return checked(*search.sourceAssets, "the build's sources", search.requiredEntries);
  // Reached when the program isn't known to run from the build tree; the folder is then only
  // listed in the message.
  if (search.sourceAssets) looked.push_back(search.sourceAssets->string() + " (for the build tree only)");

  std::string where;
  for (const auto& folder : looked) where += (where.empty() ? "" : ", ") + folder;
  return {std::nullopt, "Game data not found (looked in " + (where.empty() ? std::string("no folder") : where) +
                            "): " + kHowToName};
}

// Follows the link Linux keeps to the running program, and gives nothing where that can't be read.
std::optional<std::filesystem::path> runningExecutable() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  return self;
}

}  // namespace engine
