#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace packages {

// Makes the sound sources of a vehicle: each on a child object of the given
// name under the vehicle's "All Audio Sources" group (made when missing), so a
// vehicle's sounds move with it and can be found by name.
class AudioSourceFactory {
 public:
  static constexpr const char* kGroupName = "All Audio Sources";

  // The source sounds in the world, loudest within minDistance and fading out
  // towards maxDistance. With playNow it starts at once; with
  // destroyAfterFinished its object goes away when the clip has played out
  // (or at once, when there is nothing to play or the vehicle's sounds are
  // switched off: an inactive group).
  static engine::AudioSource& NewAudioSource(engine::SceneObject& vehicle, const std::string& name, float minDistance,
                                             float maxDistance, float volume,
                                             std::shared_ptr<const engine::AudioClip> clip, bool loop, bool playNow,
                                             bool destroyAfterFinished);

  // Filters on a source made above: a whistle above the cut-off only, or a
  // dull rumble below it.
  static void NewHighPassFilter(engine::AudioSource& source, float cutoffFrequency, float resonance);
  static void NewLowPassFilter(engine::AudioSource& source, float cutoffFrequency);

  // The vehicle's group object, made when missing.
  static engine::SceneObject& group(engine::SceneObject& vehicle);
};

}  // namespace packages
