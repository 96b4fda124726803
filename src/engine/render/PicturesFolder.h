#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where screenshots go, first match wins: the folder given on the command
// line, then $XDG_PICTURES_DIR (absolute), then the pictures entry of the
// desktop's user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config), then
// $HOME/Pictures, and last "./screenshots" on a machine without a home
// folder. An empty command-line path counts as not given. Not created here.
std::filesystem::path resolvePicturesDirectory(const std::optional<std::filesystem::path>& commandLineOption);

}  // namespace engine
