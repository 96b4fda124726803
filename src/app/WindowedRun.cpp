#include "engine/Engine.h"
#include "app/RunModes.h"

namespace app {

int runWindowed(const Options&, engine::Engine& engine, engine::InputScript*) {
  engine.log().warning("This build has no window yet: running headless (pass --headless to skip this line)");
  return -1;
}

}  // namespace app
