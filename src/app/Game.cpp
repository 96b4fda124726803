#include "app/Game.h"

#include <cmath>
#include <string>

#include "app/HeadlessRunner.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace app {
namespace {

// A plain `rickshaw --headless` shows this much of the game.
constexpr double kDemoSeconds = 10.0;

int modeNumber(const std::string& mode) {
  if (mode == "environment") return 1;
  if (mode == "racing") return 2;
  return 3;
}

}  // namespace

void applyDirectStart(const Options& options, engine::Engine& engine) {
  namespace keys = progress::keys;
  auto& store = engine.store();
  const int mode = modeNumber(*options.mode);
  store.setInt(keys::kModeNo, mode);
  if (options.level) store.setInt(mode == 1 ? keys::kLevelNumber : keys::kLevelNo, *options.level);
  if (options.vehicle) {
    store.setInt(keys::kVehNo, *options.vehicle);
    store.setInt(keys::kSelectedPlayerCarIndex, *options.vehicle);
  }
  if (options.driver) store.setInt(keys::kCharacterNo, *options.driver);
}

int runGame(const Options& options) {
  engine::Log log;
  log.setEcho(true);
  engine::Engine engine(log);

  const auto dataDir = engine::resolveDataDirectory(options.dataDir);
  engine.setStore(engine::ProgressStore::open(engine::progressFileIn(dataDir), log));

  std::optional<engine::InputScript> script;
  if (options.script) {
    std::string error;
    script = engine::InputScript::load(*options.script, error);
    if (!script) {
      log.error("Input script not used: " + error);
      return 2;
    }
  }

  if (!options.headless)
    log.warning("This build has no window yet: running headless (pass --headless to skip this line)");

  content::registerGameScenes(engine.scenes().list());
  if (options.mode) {
    applyDirectStart(options, engine);
    engine.scenes().startWith(content::kGameplayScene);
  } else {
    engine.scenes().startWith(content::kSplashScene);
  }

  HeadlessRunner runner(engine);
  std::optional<long> frames;
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = std::lround(*options.seconds / static_cast<double>(HeadlessRunner::kFrameSeconds));
  else if (!script) frames = std::lround(kDemoSeconds / static_cast<double>(HeadlessRunner::kFrameSeconds));
  if (script) runner.setScript(std::move(*script));
  const long ran = runner.run(frames);
  log.info("Headless run ended after " + std::to_string(ran) + " frames (" +
           std::to_string(static_cast<int>(std::lround(engine.time().realtimeSinceStartup()))) + " s)");
  return engine.quitRequested() ? engine.exitCode() : 0;
}

}  // namespace app
