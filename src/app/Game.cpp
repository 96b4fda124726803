#include "app/Game.h"

#include <memory>
#include <optional>
#include <string>

#include "app/GameAssets.h"
#include "app/ReplaySession.h"
#include "app/RunModes.h"
#include "engine/input/InputScript.h"
#include "content/DirectStartChecks.h"
#include "content/GameScenes.h"
#include "content/PlayerKeyBindings.h"
#include "engine/Engine.h"
#include "engine/core/LogFile.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "modes/GizmoView.h"
#include "play/AutopilotSetting.h"
#include "play/GhostShelf.h"
#include "progress/HighwayRunRecord.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"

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
  const auto choices = store.batch();
  // A first start straight into play is still the installation's first start.
  if (progress::grantFirstRunCoins(store)) engine.log().info("Welcome gift: 100 coins");
  const int mode = modeNumber(*options.mode);
  store.setInt(keys::kModeNo, mode);
  if (options.level) store.setInt(mode == 1 ? keys::kLevelNumber : keys::kLevelNo, *options.level);
  if (options.vehicle) {
    store.setInt(keys::kVehNo, *options.vehicle);
    store.setInt(keys::kSelectedPlayerCarIndex, *options.vehicle);
  }
  if (options.driver) store.setInt(keys::kCharacterNo, *options.driver);
  if (options.playMode)
    store.setInt(keys::kSelectedModeIndex, static_cast<int>(progress::highwayPlayModeFromWord(*options.playMode)));
}

bool directStartIsPlayable(const Options& options, engine::Engine& engine) {
  if (!options.mode) return true;
  // Checked before any key is written: a start on a level or rickshaw with
  // no data would only show a loss and store it as the player's result.
  const std::string problem =
      content::directStartProblem(engine, {modeNumber(*options.mode), options.level, options.vehicle});
  if (problem.empty()) return true;
  engine.log().error(problem);
  return false;
}

void applyPlayOptions(const Options& options, engine::Engine& engine) {
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = options.autopilot;
  engine.services().getOrCreate<modes::GizmoView>().shown = options.showWaypoints;
  if (options.mode) applyDirectStart(options, engine);
}

int runDemoRace(const Options& options, engine::Engine& engine, const ReplayTape* tape) {
  engine.log().info("Demo race: the autopilot drives racing level 1 against the computer; your saved progress is "
                    "left as it is");
  engine.scenes().unloadAll();
  engine.setStore(engine::ProgressStore::inMemory(engine.log()));
  if (tape && tape->recorder) tape->recorder->keepStartingProgress(engine.store());
  Options demo = options;
  demo.headless = true;
  demo.mode = "racing";
  demo.level = 0;
  demo.autopilot = true;
  demo.seconds.reset();
  demo.frames.reset();
  applyPlayOptions(demo, engine);
  engine.setFramesDrawn(false);  // before the build: nobody watches the demo's scenery
  engine.scenes().startWith(content::kGameplayScene);
  return runHeadless(demo, engine, nullptr, tape ? *tape : ReplayTape{});
}

int runGame(const Options& commandLine) {
  engine::Log log;
  log.setEcho(true);
  log.setVerbose(commandLine.verbose);
  // Declared before the engine, so the file takes the engine's last lines too.
  std::optional<engine::LogFile> logFile;
  if (const auto state = engine::resolveStateDirectory()) logFile.emplace(log, engine::logFileIn(*state));
  engine::Engine engine(log);
  // A replay brings the options it was played with; a refused one touches nothing.
  std::optional<ReplaySession> replay;
  if (commandLine.replay && !(replay = openReplay(commandLine, log))) return kBadReplayExit;
  const Options& options = replay ? replay->options : commandLine;
  // Before the progress is touched: a game without its data plays nothing.
  if (!provideGameAssets(options, engine)) return kNoAssetsExit;

  const auto dataDir = engine::resolveDataDirectory(options.dataDir);
  // A folder asked for by name must really hold the progress: a bot or a
  // player who names one expects the run's results there, so playing on in
  // memory would report as success a run whose results are lost. Without one,
  // a player whose home folder is unusable can still play.
  // Watching a replay leaves the saved game as it was, unless a folder is named for it.
  using IfUnusable = engine::ProgressStore::IfUnusable;
  auto store = replay && !options.dataDir
                   ? engine::ProgressStore::inMemory(log)
                   : engine::ProgressStore::open(engine::progressFileIn(dataDir), log,
                                                 options.dataDir ? IfUnusable::Refuse : IfUnusable::KeepInMemory);
  if (!store) {
    log.error("The game does not start: name a --data-dir folder it can write to");
    return kUnusableDataDirExit;
  }
  engine.setStore(std::move(store));

  if (options.testDrive) return runTestDrive(options, engine);
  content::loadPlayerKeyBindings(engine, dataDir);
  // A replay watched on progress of its own, in memory, keeps no ghosts either.
  if (!replay || options.dataDir) engine.services().set(std::make_shared<play::GhostShelf>(dataDir));

  std::optional<engine::InputScript> script;
  if (options.script && !replay) {
    std::string error;
    script = engine::InputScript::load(*options.script, error);
    if (!script) {
      log.error("Input script not used: " + error);
      return kBadScriptExit;
    }
  }

  content::registerGameScenes(engine.scenes().list());
  if (!directStartIsPlayable(options, engine)) return kNoSuchLevelExit;

  std::unique_ptr<ReplayRecorder> recorder;
  if (options.record && !(recorder = ReplayRecorder::open(*options.record, log))) return kBadReplayExit;
  // Before the run writes its first keys: a replay starts where its session did.
  if (recorder) recorder->keepStartingProgress(engine.store());
  if (replay) replay->restoreStartingProgress(engine.store());
  const ReplayTape tape{recorder.get(), replay ? replay->player.get() : nullptr};

  applyPlayOptions(options, engine);
  // Before the first scene is built: scenery for a run nobody watches stays unbuilt.
  if (options.headless) engine.setFramesDrawn(false);
  engine.scenes().startWith(options.mode ? content::kGameplayScene : content::kSplashScene);

  engine::InputScript* scriptPtr = script ? &*script : nullptr;
  if (!options.headless) {
    const int code = runWindowed(options, engine, scriptPtr, tape);
    if (code >= 0) return code;
    // No display for the game as asked: with nothing else asked for, the
    // demo race shows what the game does.
    if (!options.mode && !scriptPtr && !replay) return runDemoRace(options, engine, &tape);
  }
  return runHeadless(options, engine, scriptPtr, tape);
}

}  // namespace app
