#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Exit code of a run whose data folder is missing or broken.
inline constexpr int kNoAssetsExit = 2;

// Finds the game's data folder as the options, RICKSHAW_ASSETS, the install
// or the build tree say, and hands it to the engine's services. False, with
// one error line naming the folder, when there is no usable one.
bool provideGameAssets(const Options& options, engine::Engine& engine);

// The game's version, as --version prints it and replays record it.
const char* gameVersion();

}  // namespace app
