#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the game keeps the player's files, first match wins: the folder given
// on the command line, then RICKSHAW_DATA_DIR (if set and not empty), then
// $XDG_DATA_HOME/rickshaw (if that is an absolute path, as the XDG rules ask),
// then $HOME/.local/share/rickshaw, and last "./rickshaw-data" so a machine
// without a home folder still starts. An empty command-line path counts as not
// given. The folder is not created here.
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& commandLineOption);

// Where the game keeps its log, first match wins: RICKSHAW_STATE_DIR (if set
// and not empty), then $XDG_STATE_HOME/rickshaw (if absolute), then
// $HOME/.local/state/rickshaw; nothing on a machine without a home folder.
std::optional<std::filesystem::path> resolveStateDirectory();

// The log file inside a state folder.
std::filesystem::path logFileIn(const std::filesystem::path& stateDirectory);

// The progress file inside a data folder.
std::filesystem::path progressFileIn(const std::filesystem::path& dataDirectory);

}  // namespace engine
