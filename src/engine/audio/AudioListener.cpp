/*
 * Passes its object's position and rotation to the current backend, so a replaced backend catches
 * up at the next frame end.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

void AudioListener::apply() {
  service<AudioSystem>().backend().setListener(transform().position(), transform().rotation());
}

}  // namespace engine
