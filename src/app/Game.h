#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Writes the keys the menu would write for a start straight into play.
void applyDirectStart(const Options& options, engine::Engine& engine);

// Runs the game as the options ask; returns the process exit code.
int runGame(const Options& options);

}  // namespace app
