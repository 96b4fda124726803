#include "play/GhostRecorder.h"

#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/GhostShelf.h"
#include "progress/ProgressKeys.h"

namespace play {

void GhostRecorder::onFrame() {
  if (finished_) return;
  const auto* racing = modes::GameplayHandlerRacing::instance.get();
  const bool wasRunning = clock_.running;
  if (!clock_.tick(racing && racing->raceUnderway(), time().deltaTime())) return;
  if (!wasRunning) track_ = GhostTrack(store().getInt(progress::keys::kLevelNo));
  if (clock_.seconds >= nextSample_) {
    sample();
    nextSample_ += GhostTrack::kSampleSeconds;
  }
}

void GhostRecorder::sample() {
  const engine::Transform& t = transform();
  track_.add({clock_.seconds, t.position(), t.rotation()});
}

void GhostRecorder::keepIfQuickest() {
  if (finished_ || !clock_.running) return;
  finished_ = true;
  sample();
  track_.setFinishSeconds(clock_.seconds);
  if (const GhostShelf* shelf = engine().services().find<GhostShelf>()) shelf->keepIfQuicker(track_, log());
}

}  // namespace play
