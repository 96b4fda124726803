/*
 * Works out folder and file paths from the command line and the environment without touching the
 * disk: each resolver returns at the first source that gives a usable value, and the file helpers
 * append a fixed name to the folder they are given.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// An empty variable counts as unset, so callers fall through to their next source. The view points
// into the process environment, so copy it before anything changes that variable.
std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string_view(value);
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& commandLineOption) {
  if (commandLineOption && !commandLineOption->empty()) return *commandLineOption;
  if (const auto own = environment("RICKSHAW_DATA_DIR")) return std::filesystem::path(*own);
  if (const auto xdg = environment("XDG_DATA_HOME")) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    const std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "rickshaw";
  }
  if (const auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "rickshaw";
  return std::filesystem::path(".") / "rickshaw-data";
}

std::optional<std::filesystem::path> resolveStateDirectory() {
  if (const auto own = environment("RICKSHAW_STATE_DIR")) return std::filesystem::path(*own);
  if (const auto xdg = environment("XDG_STATE_HOME")) {
    const std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "rickshaw";
  }
  if (const auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "state" / "rickshaw";
  // There is no working-directory fallback as for the data folder, so callers must handle getting
  // none.
  return std::nullopt;
}

std::filesystem::path logFileIn(const std::filesystem::path& stateDirectory) {
  return stateDirectory / "rickshaw.log";
}

std::filesystem::path progressFileIn(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "progress.db";
}

}  // namespace engine
