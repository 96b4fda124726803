#include "app/HeadlessRunner.h"

#include "engine/Engine.h"

namespace app {

long HeadlessRunner::run(std::optional<long> frameLimit) {
  long frames = 0;
  for (;;) {
    if (frameLimit && frames >= *frameLimit) break;
    if (engine_.quitRequested()) break;
    const double now = engine_.time().realTimeAsDouble();
    if (script_) {
      if (script_->finished(now) && !frameLimit) break;
      script_->playUntil(now, engine_.input());
    }
    engine_.frame(kFrameSeconds);
    ++frames;
  }
  return frames;
}

}  // namespace app
