#include <cmath>
#include <string>

#include "app/CarrierReport.h"
#include "app/HeadlessRunner.h"
#include "app/HighwayHeadless.h"
#include "app/ReplaySession.h"
#include "app/RunModes.h"
#include "app/UnsavedProgressReport.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/GameController.h"
#include "play/PlayerRaceEnd.h"
#include "progress/ProgressKeys.h"
#include "progress/StoredCounter.h"
#include "progress/ProgressRules.h"

namespace app {
namespace {

// A plain `rickshaw --headless` shows this much of the game.
constexpr double kDemoSeconds = 10.0;
// A race run stops when its end panel is up; this caps a race that never
// ends (a level with no finish to reach).
constexpr double kRaceCapSeconds = 15.0 * 60.0;
// After the end panel shows, long enough for the panels that follow it.
constexpr double kLingerSeconds = 1.0;

bool shown(const engine::Ref<engine::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

bool raceDecided() {
  const play::GameController* controller = play::GameController::instance.get();
  return controller && controller->gameEnd && (shown(controller->racewinPanel) || shown(controller->raceloosePanel));
}

// One line a player would take away from the race: how it ended and what it left.
void reportRace(engine::Engine& engine, bool decided) {
  auto& store = engine.store();
  if (!decided) {
    engine.log().warning("Race over: no result after " + std::to_string(std::lround(kRaceCapSeconds)) + " s");
    return;
  }
  const play::GameController* controller = play::GameController::instance.get();
  const modes::GameplayHandlerRacing* racing = modes::GameplayHandlerRacing::instance.get();
  const bool won = controller && shown(controller->racewinPanel);
  const bool timeUp = controller && shown(controller->timeFail);
  // The position line as the end panel shows it.
  std::string line;
  if (engine::SceneObject* player = racing ? racing->player.get() : nullptr)
    if (const auto* finish = player->getComponent<play::PlayerRaceEnd>()) {
      const engine::UIText* text = won ? finish->posTxtcomplete.get() : finish->posTxtFail.get();
      if (text && !text->text.empty()) line = ", " + text->text;
    }
  // The race's own writes are done; a result the file does not hold says so.
  store.retrySave();
  const std::string unsaved = store.hasUnsavedChanges() ? " (not saved)" : "";
  engine.log().info(std::string("Race over: ") + (won ? "won" : timeUp ? "lost, time up" : "lost") + line + "; coins " +
                    std::to_string(progress::coins(store)) + unsaved + "; racing levels open up to level " +
                    progress::shownNumber(store.getInt(progress::keys::kRacingUnlock)) + unsaved);
}

}  // namespace

int runHeadless(const Options& options, engine::Engine& engine, engine::InputScript* script, const ReplayTape& tape) {
  HeadlessRunner runner(engine);
  std::optional<long> frames;
  const double frameSeconds = static_cast<double>(HeadlessRunner::kFrameSeconds);
  // A replay names its script but plays its inputs from the recording.
  const bool scripted = script || options.script;
  // Straight into a race with nothing else to say how long: play it to its end.
  const bool wholeRace = options.mode && *options.mode == "racing" && !options.frames && !options.seconds && !scripted;
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = std::lround(*options.seconds / frameSeconds);
  else if (wholeRace) frames = std::lround(kRaceCapSeconds / frameSeconds);
  else if (!scripted) frames = std::lround(kDemoSeconds / frameSeconds);
  if (script) runner.setScript(*script);
  if (wholeRace) runner.stopWhen(raceDecided, std::lround(kLingerSeconds / frameSeconds));
  const bool wholeDrive = planHighwayDrive(options, scripted, runner, frames);
  // A carrier level straight from the command line is played to its end and told phase by phase.
  const bool wholeCarrier = options.mode && *options.mode == "carrier" && !options.frames && !options.seconds && !scripted;
  CarrierReport carrier(engine);
  if (wholeCarrier) {
    frames = std::lround(CarrierReport::kCapSeconds / frameSeconds);
    runner.stopWhen([&carrier] { return carrier.watch(); }, std::lround(kLingerSeconds / frameSeconds));
  }
  if (tape.recorder) {
    tape.recorder->start(options);
    runner.setRecorder(*tape.recorder);
  }
  if (tape.player) {
    // The recording holds every frame the session ran, whatever ended it.
    frames.reset();
    runner.setReplay(*tape.player);
  }
  const long ran = runner.run(frames);
  if (wholeRace) reportRace(engine, runner.stoppedByCondition());
  if (wholeDrive) reportHighwayDrive(engine, runner.stoppedByCondition());
  if (wholeCarrier) carrier.finish(runner.stoppedByCondition());
  engine.log().info("Headless run ended after " + std::to_string(ran) + " frames (" +
                    std::to_string(std::lround(engine.time().realtimeSinceStartup())) + " s)");
  const bool unsaved = reportUnsavedProgress(engine);
  if (engine.quitRequested() && engine.exitCode() != 0) return engine.exitCode();
  return unsaved ? kUnsavedProgressExit : engine.exitCode();
}

}  // namespace app
