/*
 * Matches an audio source to a flag each frame, restarting it whenever it has run out while the
 * flag is on.
 */
#include "play/BeepSound.h"

#include "engine/scene/ReferenceCheck.h"

namespace play {

void BeepSound::onFrame() {
  engine::AudioSource* source = BeepSource.get();
  if (!source) return;
  if (!isPlay) {
    source->stop();
  } else if (!source->isPlaying()) {
    source->play();
  }
}

void BeepSound::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("BeepSource", BeepSource);
}

}  // namespace play
