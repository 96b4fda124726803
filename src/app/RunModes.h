#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
class InputScript;
}  // namespace engine

namespace app {

class ReplayPlayer;
class ReplayRecorder;

// A session's replay: the recording it writes, the one it plays back, or neither.
struct ReplayTape {
  ReplayRecorder* recorder = nullptr;
  ReplayPlayer* player = nullptr;
};

// The ways the executable runs a game that is already set up (store, scene list,
// first scene). Each returns the process exit code.
int runHeadless(const Options& options, engine::Engine& engine, engine::InputScript* script,
                const ReplayTape& tape = {});
// In a window with sound; returns -1 when no window can be opened, so the
// caller can fall back to a headless run.
int runWindowed(const Options& options, engine::Engine& engine, engine::InputScript* script,
                const ReplayTape& tape = {});
// The vehicle test drive: its own scene, printing once a simulated second.
int runTestDrive(const Options& options, engine::Engine& engine);

}  // namespace app
