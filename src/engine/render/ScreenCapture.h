#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

// Screenshots asked for during a frame, written by the renderer once the
// frame (GUI included) is drawn and before it is shown. One per game
// (engine.services()); without a screen (headless) a request is refused.
class ScreenCapture {
 public:
  // True when the capture will be written at the end of this frame.
  bool request(std::filesystem::path path) {
    if (!screenAvailable_) return false;
    pending_.push_back(std::move(path));
    return true;
  }
  bool screenAvailable() const { return screenAvailable_; }

  // Where the player's screenshots go (the pictures folder, or the one given
  // on the command line); relative names asked for by the game land here.
  const std::filesystem::path& folder() const { return folder_; }
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

  // Renderer side.
  void setScreenAvailable(bool available) { screenAvailable_ = available; }
  std::vector<std::filesystem::path> takePending() { return std::exchange(pending_, {}); }

 private:
  std::vector<std::filesystem::path> pending_;
  std::filesystem::path folder_ = "screenshots";
  bool screenAvailable_ = false;
};

}  // namespace engine
