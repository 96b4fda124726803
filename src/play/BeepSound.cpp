#include "play/BeepSound.h"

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

}  // namespace play
