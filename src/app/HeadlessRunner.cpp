/*
 * Steps the engine in a loop: each pass first tests the reasons to stop, then feeds the frame's
 * inputs, and only then advances the engine by one frame.
 */
#include "app/HeadlessRunner.h"

#include "app/ReplaySession.h"

#include "engine/Engine.h"
#include "engine/input/TouchInput.h"

namespace app {

long HeadlessRunner::run(std::optional<long> frameLimit) {
  long frames = 0;
  std::optional<long> stopAt;
  stopped_ = false;
  for (;;) {
    if (frameLimit && frames >= *frameLimit) break;
    if (stopAt && frames >= *stopAt) {
      stopped_ = true;
      break;
    }
    if (engine_.quitRequested()) break;
    const double now = engine_.time().realTimeAsDouble();
    if (replay_ && replay_->finished()) break;
    // With a frame limit set, the end of the script does not stop the run.
    if (!replay_ && script_ && script_->finished(now) && !frameLimit) break;
    float seconds = kFrameSeconds;
    if (recorder_) recorder_->listen(engine_.input());
    if (replay_) seconds = replay_->playFrame(engine_.input());
    else if (script_) script_->playUntil(now, engine_.input());
    // A script's pointer drags turn the orbit cameras as a mouse drag does in a window.
    engine_.services().getOrCreate<engine::TouchInput>().update(engine_.input());
    if (recorder_) recorder_->frame(engine_.input(), seconds);
    engine_.frame(seconds);
    ++frames;
    // Set once, at the first true answer: true after frame 100 with a linger of 60 ends the run at
    // 160 frames.
    if (!stopAt && done_ && done_()) stopAt = frames + linger_;
  }
  return frames;
}

}  // namespace app
