#pragma once

#include <optional>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class HeadlessRunner;

// A headless drive of the environment mode straight from the command line,
// with nothing else to say how long: it runs to the result screen, or to a
// cap, printing the drive's progress as a player would follow it. Returns
// whether this run is such a drive (and so has set the frames and the stop).
bool planHighwayDrive(const Options& options, bool scripted, HeadlessRunner& runner, std::optional<long>& frames);
// The drive's last line: how it ended.
void reportHighwayDrive(engine::Engine& engine, bool ended);

}  // namespace app
