/*
 * Chooses the backend and falls back to silence when OpenAL can't open. Each replacement raises
 * the generation, which tells sources to drop their old voice ids and make new voices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void AudioSystem::openDefaultDevice(Log& log) {
  std::string error;
  if (auto device = openOpenAlDevice(error)) {
    backend_ = std::move(device);
    ++generation_;
    log.info("Audio: playing through the default sound device");
    return;
  }
  useSilence();
  log.info("Audio: " + error + "; the game runs silent");
}

bool AudioSystem::openLoopback(int sampleRate, Log& log) {
  std::string error;
  if (auto device = openOpenAlLoopback(sampleRate, error)) {
    backend_ = std::move(device);
    ++generation_;
    return true;
  }
  useSilence();
  log.warning("Audio: " + error + "; the game runs silent");
  return false;
}

void AudioSystem::setVolume(float volume) {
  // NaN would pass through clamp, so values that aren't finite give full volume.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
