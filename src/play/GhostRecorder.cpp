#include "play/GhostRecorder.h"

#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/GhostShelf.h"
#include "progress/ProgressKeys.h"

namespace play {

void GhostRecorder::onFrameEnd() {
  if (finished_) return;
  const auto* racing = modes::GameplayHandlerRacing::instance.get();
  const bool wasRunning = clock_.running;
  if (!clock_.tick(racing && racing->raceUnderway(), time().deltaTime())) return;
  if (!wasRunning) track_ = GhostTrack(store().getInt(progress::keys::kLevelNo));
  if (clock_.seconds >= nextSample_ || finishing_) {
    sample();
    nextSample_ += GhostTrack::kSampleSeconds;
  }
  if (finishing_) keep();
}

void GhostRecorder::sample() {
  const engine::Transform& t = transform();
  track_.add({clock_.seconds, t.position(), t.rotation()});
}

// The finish is crossed in a physics step; the race's clock reaches that
// moment at the end of the frame, where the last pose is noted.
void GhostRecorder::keepIfQuickest() {
  if (clock_.running) finishing_ = true;
}

void GhostRecorder::keep() {
  finished_ = true;
  track_.setFinishSeconds(clock_.seconds);
  if (const GhostShelf* shelf = engine().services().find<GhostShelf>()) shelf->keepIfQuicker(track_, log());
}

}  // namespace play
