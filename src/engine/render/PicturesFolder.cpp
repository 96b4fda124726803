/*
 * Chooses the folder for screenshots by trying sources in turn, each helper returning nothing when
 * its source is unusable so that the next gets its chance. Only text and paths are examined;
 * whether the chosen folder exists is not checked.
 */
#include "engine/render/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Unset, empty and relative values all count as absent.
std::optional<std::filesystem::path> absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  std::filesystem::path p(v);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

// The desktop's own record: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::filesystem::path> fromUserDirs(const std::filesystem::path& home) {
  std::filesystem::path config;
  if (auto c = absoluteEnv("XDG_CONFIG_HOME")) config = *c;
  else if (!home.empty()) config = home / ".config";
  else return std::nullopt;
  // A file that cannot be opened yields no lines, so the search ends with nothing.
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, so commented or indented entries are skipped.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return std::nullopt;
      value = home.string() + value.substr(5);
    }
    // Appending an empty part adds a trailing separator, so "/home/u" and "/home/u/" compare
    // equal.
    std::filesystem::path p(value);
    // A pictures entry that is the home folder itself means "no such folder".
    if (p.is_absolute() && (p / "").lexically_normal() != (home / "").lexically_normal()) return p;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path resolvePicturesDirectory(const std::optional<std::filesystem::path>& commandLineOption) {
  if (commandLineOption && !commandLineOption->empty()) return *commandLineOption;
  if (auto p = absoluteEnv("XDG_PICTURES_DIR")) return *p;
  const std::filesystem::path home = absoluteEnv("HOME").value_or(std::filesystem::path{});
  if (auto p = fromUserDirs(home)) return *p;
  if (!home.empty()) return home / "Pictures";
  return "screenshots";
}

}  // namespace engine
