#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace packages {

// Addresses the menu sends the player to: this game's store page, the privacy
// policy and six other apps of the publisher.
struct OutwardLinks {
  static constexpr std::size_t kOtherAppCount = 6;

  std::string storePage;
  std::string privacyPolicy;
  std::array<std::string, kOtherAppCount> otherApps;

  // Reads a settings file with "storePage", "privacyPolicy" and "otherApps"
  // (six addresses). Fields that are missing, not http(s) addresses or of the
  // wrong kind are logged with the file and field and left empty, and an
  // empty link opens nothing.
  static OutwardLinks load(const std::filesystem::path& file, engine::Log& log);
  static OutwardLinks fromJsonText(const std::string& text, const std::string& fileName, engine::Log& log);
};

// Only web addresses leave the game: anything else (a file path, a command, a
// custom scheme) could make the desktop run something the player never chose.
bool isWebAddress(std::string_view url);

// Hands addresses to the desktop's browser through SDL, never through a shell.
// Tests and tools swap the opener to see what would have been opened.
class UrlOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  UrlOpener();
  // Opens a web address; refuses (with a warning) anything else.
  bool open(const std::string& url, engine::Log& log);
  void setOpener(Opener opener) { opener_ = std::move(opener); }

 private:
  Opener opener_;
};

}  // namespace packages
