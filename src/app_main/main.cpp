/*
 * Runs the game with the parsed options, or exits with the parser's code when there are none.
 */
#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  auto parsed = app::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return app::runGame(*parsed.options);
}
