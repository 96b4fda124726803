#include <cmath>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/RunModes.h"
#include "engine/Engine.h"

namespace app {
namespace {

// A plain `rickshaw --headless` shows this much of the game.
constexpr double kDemoSeconds = 10.0;

}  // namespace

int runHeadless(const Options& options, engine::Engine& engine, engine::InputScript* script) {
  HeadlessRunner runner(engine);
  std::optional<long> frames;
  const double frameSeconds = static_cast<double>(HeadlessRunner::kFrameSeconds);
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = std::lround(*options.seconds / frameSeconds);
  else if (!script) frames = std::lround(kDemoSeconds / frameSeconds);
  if (script) runner.setScript(*script);
  const long ran = runner.run(frames);
  engine.log().info("Headless run ended after " + std::to_string(ran) + " frames (" +
                    std::to_string(std::lround(engine.time().realtimeSinceStartup())) + " s)");
  return engine.quitRequested() ? engine.exitCode() : 0;
}

}  // namespace app
