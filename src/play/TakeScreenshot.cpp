/*
 * Saves the screen on a key press, trying numbered names until one is free on disk.
 */
#include "play/TakeScreenshot.h"

#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"

namespace play {

// With a count of 0 and screenshot1 and screenshot2 on disk, it returns screenshot3.png and leaves
// the count at 3.
std::filesystem::path TakeScreenshot::nextFreeName(const std::filesystem::path& folder, std::int32_t& screenshotCount) {
  std::filesystem::path candidate;
  // With an error code, exists answers false on failure instead of throwing, so an unreadable
  // folder ends the search.
  std::error_code ec;
  do {
    // A folder crammed past the counter's range wraps nothing over: stop at the last number.
    if (screenshotCount == std::numeric_limits<std::int32_t>::max()) break;
    ++screenshotCount;
    candidate = folder / ("screenshot" + std::to_string(screenshotCount) + ".png");
  } while (std::filesystem::exists(candidate, ec));
  return candidate;
}

void TakeScreenshot::onFrame() {
  if (!input().getKeyDown("f9")) return;
  auto& capture = service<engine::ScreenCapture>();
  const std::filesystem::path file = nextFreeName(capture.folder(), screenshotCount);
  // The count has already moved on, even if the request is refused.
  if (!capture.request(file)) log().warning("Screenshot not taken: there is no screen to capture");
}

}  // namespace play
