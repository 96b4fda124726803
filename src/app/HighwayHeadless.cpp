/*
 * Gives a headless environment drive its own ending and words its closing line. planHighwayDrive
 * hands the runner a stop condition and a frame cap before the run; reportHighwayDrive reads the
 * player's figures once the run is over.
 */
#include "app/HighwayHeadless.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/HeadlessRunner.h"
#include "engine/Engine.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_PlayerHandler.h"

namespace app {

namespace {

// A drive that never ends (an autopilot that never crashes) stops here.
constexpr double kDriveCapSeconds = 10.0 * 60.0;
// After the result screen shows, long enough to read it.
constexpr double kLingerSeconds = 1.0;

// A missing handler counts as still driving, so the runner can ask after any frame.
bool driveOver() {
  const play::Tarvo_GamePlayHandler* handler = play::Tarvo_GamePlayHandler::instance.get();
  return handler && handler->runStored();
}

}  // namespace

bool planHighwayDrive(const Options& options, bool scripted, HeadlessRunner& runner, std::optional<long>& frames) {
  // On refusal the runner and frames stay untouched, so the caller's own choice of length holds.
  if (!options.mode || *options.mode != "environment" || options.frames || options.seconds || scripted) return false;
  const double frameSeconds = static_cast<double>(HeadlessRunner::kFrameSeconds);
  // 600 s in steps of 1/60 s make 36,000 frames; rounding absorbs the small error of the float
  // step.
  frames = std::lround(kDriveCapSeconds / frameSeconds);
  runner.stopWhen(driveOver, std::lround(kLingerSeconds / frameSeconds));
  return true;
}

void reportHighwayDrive(engine::Engine& engine, bool ended) {
  const play::Tarvo_PlayerHandler* player = play::Tarvo_PlayerHandler::instance.get();
  std::string figures = "no rickshaw";
  if (player) {
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.1f km", static_cast<double>(player->distance));
    figures = "score " + std::to_string(static_cast<int>(player->score)) + ", " + distance + ", " +
              std::to_string(player->coinsCollected()) + " coins, " + std::to_string(player->nearMisses) +
              " near misses";
  }
  if (!ended) {
    engine.log().info("Drive over: still driving after " + std::to_string(std::lround(kDriveCapSeconds)) + " s; " +
                      figures);
    return;
  }
  engine.log().info("Drive over: result screen shown; " + figures);
}

}  // namespace app
