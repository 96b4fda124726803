#pragma once

namespace engine {
class Engine;
}

namespace app {

// Exit code of a run that ended with progress the file does not hold.
inline constexpr int kUnsavedProgressExit = 3;

// Tries the progress file once more; when changes are still not in it, says
// which ones and why in one error line and answers true.
bool reportUnsavedProgress(engine::Engine& engine);

}  // namespace app
