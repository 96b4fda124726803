#include "app/Game.h"

#include <string>

#include "app/RunModes.h"
#include "engine/input/InputScript.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace app {
namespace {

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

  if (options.testDrive) return runTestDrive(options, engine);

  std::optional<engine::InputScript> script;
  if (options.script) {
    std::string error;
    script = engine::InputScript::load(*options.script, error);
    if (!script) {
      log.error("Input script not used: " + error);
      return 2;
    }
  }

  content::registerGameScenes(engine.scenes().list());
  if (options.mode) {
    applyDirectStart(options, engine);
    engine.scenes().startWith(content::kGameplayScene);
  } else {
    engine.scenes().startWith(content::kSplashScene);
  }

  engine::InputScript* scriptPtr = script ? &*script : nullptr;
  if (!options.headless) {
    const int code = runWindowed(options, engine, scriptPtr);
    if (code >= 0) return code;
  }
  return runHeadless(options, engine, scriptPtr);
}

}  // namespace app
