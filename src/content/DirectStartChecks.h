#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace content {

// How many levels (or environments) each mode's data holds. One function per
// mode, so a mode that gets level files of its own answers from them.
int racingLevelCount(engine::Engine& engine);
int carrierLevelCount(engine::Engine& engine);
int environmentCount(engine::Engine& engine);
int vehicleCount(engine::Engine& engine);

// A start straight into play, as the command line names it: the mode number
// of the progress keys, and the indexes given (absent: the saved one is used).
struct DirectStart {
  int mode = 0;
  std::optional<int> level;
  std::optional<int> vehicle;
};

// Empty when every index the start would play exists in the data; else the
// line that says which does not and what the mode has. Checks the saved level
// and vehicle too when the start names none, so a bad old value is not played.
std::string directStartProblem(engine::Engine& engine, const DirectStart& start);

}  // namespace content
