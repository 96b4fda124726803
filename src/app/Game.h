#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

struct ReplayTape;

// Writes the keys the menu would write for a start straight into play.
void applyDirectStart(const Options& options, engine::Engine& engine);

// The options that shape play wherever it starts: the autopilot in the
// player's seat, and for a direct start the menu's keys.
void applyPlayOptions(const Options& options, engine::Engine& engine);

// False, with an error line, when a direct start would play a level (or
// environment) or a rickshaw that its mode's data does not have.
bool directStartIsPlayable(const Options& options, engine::Engine& engine);

// What a machine with no display plays instead of the windowed game: one race
// driven by the autopilot, on progress of its own so the player's is left as
// it was. The engine must have its scene list; returns the exit code.
int runDemoRace(const Options& options, engine::Engine& engine, const ReplayTape* tape = nullptr);

// Exit code of a run refused before it started: the --data-dir folder
// can't hold the progress file, the input script has a mistake, or a direct
// start names a level or rickshaw that doesn't exist.
inline constexpr int kUnusableDataDirExit = 2;
inline constexpr int kBadScriptExit = 2;
inline constexpr int kNoSuchLevelExit = 2;

// Runs the game as the options ask; returns the process exit code.
int runGame(const Options& options);

}  // namespace app
