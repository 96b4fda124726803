/*
 * Replays a stored track by placing this object, at the end of each frame, where the track was at
 * the same race time. Visibility is handled apart from movement, so a ghost shown again mid-race
 * is already at its current pose.
 */
#include "play/GhostDriver.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "progress/ProgressKeys.h"

namespace play {

void GhostDriver::onFirstFrame() {
  showModel(store().getInt(progress::keys::kGhostShown, 1) != 0);
  showPose(0.0f);
}

void GhostDriver::onFrameEnd() {
  const bool wanted = store().getInt(progress::keys::kGhostShown, 1) != 0;
  // Compares with the last applied state, so the children are switched only when the setting
  // changes.
  if (wanted != shown_) showModel(wanted);
  const auto* racing = modes::GameplayHandlerRacing::instance.get();
  if (clock_.tick(racing && racing->raceUnderway(), time().deltaTime())) showPose(clock_.seconds);
}

void GhostDriver::showPose(float seconds) {
  const GhostPose pose = track.poseAt(seconds);
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
}

// The model hangs under this object, so hiding it leaves the driver running.
void GhostDriver::showModel(bool shown) {
  shown_ = shown;
  for (engine::Transform* part : transform().children()) part->sceneObject().setActive(shown);
}

}  // namespace play
