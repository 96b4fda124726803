/*
 * Turns the command line into an Options value, or into an exit code when there is nothing to run.
 * Values that must tell "not given" from a given one are parsed into locals and copied into the
 * result's optionals only after the parse succeeds; plain flags and window sizes are written
 * straight into it. Ranges and conflicts are declared to CLI11 beforehand, so a bad value or
 * combination already fails in the parse.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>

#include "app/GameAssets.h"

namespace app {

namespace {

// CLI11's ranges let "nan" through (it compares false both ways), and a run
// length of nan frames is no length at all.
const CLI::Validator kFinite(
    [](std::string& input) -> std::string {
      // A CLI11 validator passes a value by returning an empty string; other text is the error to
      // print. The cast alone would take "nan" or "inf", so isfinite has the last word.
      double value = 0.0;
      if (!CLI::detail::lexical_cast(input, value) || !std::isfinite(value)) {
        return "Value " + input + " is not a number";
      }
      return {};
    },
    "", "FINITE");

// An empty folder would quietly mean the default one: a script whose
// variable was unset would then play on the player's own progress.
const CLI::Validator kFolderName(
    [](std::string& input) -> std::string { return input.empty() ? "needs a folder, not an empty name" : ""; },
    "DIR", "FOLDER");

}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Rickshaw: drive an auto-rickshaw through town and highway."};
  cli.set_version_flag("--version", std::string("rickshaw ") + gameVersion());
  Options o;
  std::string script, dataDir, screenshotDir, assetsDir, record, replay;
  double seconds = 0.0;
  long frames = 0;
  int level = 0, vehicle = 0, driver = 0;
  std::string mode;

  cli.add_flag("--headless", o.headless, "Run without a window or sound, at full speed");
  // The upper end, 1.0e7 s, makes 600,000,000 headless frames of 1/60 s, still within what
  // --frames accepts.
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Simulated seconds to run headless")
                         ->check(kFinite)
                         ->check(CLI::Range(0.0, 1.0e7));
  auto* framesOpt = cli.add_option("--frames", frames, "Frames to run headless")->check(CLI::Range(0L, 1000000000L));
  secondsOpt->excludes(framesOpt);
  auto* scriptOpt = cli.add_option("--script", script, "Input script to play (see README.md)")->check(CLI::ExistingFile);
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for saved progress (default: the XDG data folder)")
                     ->check(kFolderName);
  auto* shotOpt = cli.add_option("--screenshot-dir", screenshotDir, "Folder for screenshots (default: XDG pictures)")
                     ->check(kFolderName);
  auto* assetsOpt =
      cli.add_option("--assets", assetsDir, "Folder of the game's data (default: RICKSHAW_ASSETS, else the install's)")
          ->check(kFolderName);
  auto* modeOpt = cli.add_option("--mode", mode, "Start straight in a mode")
                      ->check(CLI::IsMember({"racing", "carrier", "environment"}));
  // Both ends are allowed, so 0 and 999 pass here; comparing the number with what the mode's data
  // holds is left to directStartIsPlayable.
  auto* levelOpt = cli.add_option("--level", level, "Level (or environment) to play, from 0")->check(CLI::Range(0, 999));
  auto* vehicleOpt = cli.add_option("--vehicle", vehicle, "Rickshaw to drive, from 0")->check(CLI::Range(0, 999));
  auto* driverOpt = cli.add_option("--driver", driver, "Driver: 0, 1 or 2")->check(CLI::Range(0, 2));
  std::string playMode;
  auto* playModeOpt = cli.add_option("--play-mode", playMode, "The environment mode's play mode")
                          ->check(CLI::IsMember({"one-way", "two-way", "time-attack", "bomb"}))
                          ->needs(modeOpt);
  auto* autopilotOpt = cli.add_flag("--autopilot", o.autopilot, "A computer driver drives the player's rickshaw");
  cli.add_flag("--verbose", o.verbose, "Print the game's debug notes too (the log file always has them)");
  cli.add_flag("--show-waypoints", o.showWaypoints, "Draw the waypoint chains of the town's traffic, people and birds");
  auto* testDriveOpt = cli.add_flag("--test-drive", o.testDrive, "A rickshaw on flat ground under a short key script, printing each second");
  auto* recordOpt = cli.add_option("--record", record, "Write this session's inputs to a replay file as it is played")
                        ->check(kFolderName);
  auto* replayOpt = cli.add_option("--replay", replay, "Play a recorded session back (with --headless: no window)");
  // A recording brings its own inputs, start and length, so the options that would decide those
  // are refused beside --replay. --headless, --data-dir and the window options are not in this
  // list and may go with it.
  for (CLI::Option* decided :
       {scriptOpt, modeOpt, levelOpt, vehicleOpt, driverOpt, playModeOpt, autopilotOpt, secondsOpt, framesOpt, recordOpt})
    replayOpt->excludes(decided);
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  // The exclamation mark makes --no-vsync store false in the same field, which stays true when
  // neither form is given.
  cli.add_flag("--vsync,!--no-vsync", o.vsync, "Wait for the display's refresh (default on)");
  double renderScale = 1.0;
  auto* renderScaleOpt = cli.add_option("--render-scale", renderScale,
                                        "Draw the 3D at this share of the window's size, 0.25 to 1 (default: lowered "
                                        "only on a software GL whose frames run long)")
                             ->check(kFinite)
                             ->check(CLI::Range(0.25, 1.0));
  // --level without --mode is an error instead of being ignored; --vehicle and --driver have no
  // such tie.
  levelOpt->needs(modeOpt);
  testDriveOpt->excludes(recordOpt)->excludes(replayOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Requests for help or the version arrive here as exceptions too: exit prints their text and
    // returns 0, but gives a non-zero code for a real mistake. The empty options tell the caller
    // to leave with that code.
    return {std::nullopt, cli.exit(e)};
  }
  // An option tests true when it appeared on the command line. So --level 0 sets level to 0 and no
  // --level leaves it empty, a difference the local's starting 0 could not show.
  if (*secondsOpt) o.seconds = seconds;
  if (*framesOpt) o.frames = frames;
  if (*renderScaleOpt) o.renderScale = static_cast<float>(renderScale);
  if (*scriptOpt) o.script = script;
  if (*dataOpt) o.dataDir = dataDir;
  if (*shotOpt) o.screenshotDir = screenshotDir;
  if (*assetsOpt) o.assetsDir = assetsDir;
  if (*recordOpt) o.record = record;
  if (*replayOpt) o.replay = replay;
  if (*modeOpt) o.mode = mode;
  if (*levelOpt) o.level = level;
  if (*vehicleOpt) o.vehicle = vehicle;
  if (*driverOpt) o.driver = driver;
  if (*playModeOpt) o.playMode = playMode;
  return {o, 0};
}

}  // namespace app
