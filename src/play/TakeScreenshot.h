#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/Behaviour.h"

namespace play {

// F9 saves what is on screen as "screenshot<n>.png" in the player's
// screenshot folder, n counting on past any file already there, so a new run
// never paints over an old picture.
class TakeScreenshot : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFrame() override;

  // The number used for the last file name.
  std::int32_t count() const { return screenshotCount; }
  // The next free name in a folder after the given count (the count moves on).
  static std::filesystem::path nextFreeName(const std::filesystem::path& folder, std::int32_t& screenshotCount);

 private:
  std::int32_t screenshotCount = 0;
};

}  // namespace play
