#include "engine/Engine.h"
#include "app/RunModes.h"

namespace app {

int runTestDrive(const Options&, engine::Engine& engine) {
  engine.log().error("The test drive needs the vehicle simulation, which this build does not have yet");
  return 2;
}

}  // namespace app
