#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshotDir;
  // The game's read-only data (levels, catalogue, town); default: found beside the install.
  std::optional<std::filesystem::path> assetsDir;
  // Straight into play: the keys the menu would write.
  std::optional<std::string> mode;  // racing, carrier, environment
  std::optional<int> level;
  std::optional<int> vehicle;
  std::optional<int> driver;
  std::optional<std::string> playMode;  // the environment mode's: one-way, two-way, time-attack, bomb
  bool autopilot = false;
  // Draws the waypoint chains of the town's loops, for level makers.
  bool showWaypoints = false;
  // Replays: write this session's inputs to a file as it is played, or play a recorded one.
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  // The game's own progress notes on the terminal too, not only in the log file.
  bool verbose = false;
  // A rickshaw on flat ground under a short key script, printing its state each second.
  bool testDrive = false;
  // Window.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // The 3D pass's share of the window's width and height; none: chosen by the renderer.
  std::optional<float> renderScale;
};

struct ParseResult {
  std::optional<Options> options;  // empty: exit with exitCode (help, or a bad option)
  int exitCode = 0;
};

ParseResult parseCommandLine(int argc, const char* const* argv);

}  // namespace app
