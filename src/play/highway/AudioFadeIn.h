#pragma once

#include <algorithm>

namespace play {

// The game audio fades in over a second, starting half a second after the
// scene loaded, and holds while the game is paused.
struct AudioFadeIn {
  static constexpr float kQuietSeconds = 0.5f;   // after the load, before the fade
  static constexpr float kVolumePerSecond = 1.0f;

  static float next(float volume, float secondsSinceLoad, float frameSeconds, bool paused) {
    if (volume >= 1.0f || paused || secondsSinceLoad <= kQuietSeconds) return volume;
    return std::min(1.0f, volume + kVolumePerSecond * frameSeconds);
  }
};

}  // namespace play
