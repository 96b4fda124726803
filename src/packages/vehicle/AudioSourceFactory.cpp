#include "packages/vehicle/AudioSourceFactory.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace packages {
namespace {

// Takes a one-shot's object away once its sound has played out. Watching the
// source rather than a clock keeps a crash that was held by a paused
// listener from being cut short.
class RemoveWhenFinished : public engine::Behaviour {
 public:
  explicit RemoveWhenFinished(engine::AudioSource& source) : source_(source) {}
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  void onFrameEnd() override {
    if (!source_ || !source_->isPlaying()) scene().destroy(sceneObject());
  }
  // Switching the sounds off (or parking the vehicle) stopped the source for
  // good: an inactive object runs no frame hooks, so waiting for its end
  // would keep it forever.
  void onDisabled() override {
    if (!sceneObject().activeInHierarchy()) scene().destroy(sceneObject());
  }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace

engine::SceneObject& AudioSourceFactory::group(engine::SceneObject& vehicle) {
  if (engine::Transform* found = vehicle.transform().find(kGroupName)) return found->sceneObject();
  engine::SceneObject& made = vehicle.scene().createObject(kGroupName, &vehicle.transform());
  made.transform().setLocalPosition(engine::Vector3::zero());
  made.transform().setLocalRotation(engine::Quaternion::identity());
  return made;
}

engine::AudioSource& AudioSourceFactory::NewAudioSource(engine::SceneObject& vehicle, const std::string& name,
                                                        float minDistance, float maxDistance, float volume,
                                                        std::shared_ptr<const engine::AudioClip> clip, bool loop,
                                                        bool playNow, bool destroyAfterFinished) {
  engine::SceneObject& holder = group(vehicle);
  engine::SceneObject& object = vehicle.scene().createObject(name, &holder.transform());
  object.transform().setLocalPosition(engine::Vector3::zero());
  object.transform().setLocalRotation(engine::Quaternion::identity());
  auto& source = object.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.volume = volume;
  source.clip = std::move(clip);
  source.loop = loop;
  // A one-shot made while the vehicle's sounds are switched off is never
  // heard: it goes at the end of the frame instead of lingering unplayed.
  if (destroyAfterFinished && !holder.activeInHierarchy()) {
    vehicle.scene().destroy(object);
    return source;
  }
  if (playNow) source.play();
  if (destroyAfterFinished) object.addComponent<RemoveWhenFinished>(source);
  return source;
}

void AudioSourceFactory::NewHighPassFilter(engine::AudioSource& source, float cutoffFrequency, float resonance) {
  source.highPassCutoff = cutoffFrequency;
  source.highPassResonance = resonance;
}

void AudioSourceFactory::NewLowPassFilter(engine::AudioSource& source, float cutoffFrequency) {
  source.lowPassCutoff = cutoffFrequency;
}

}  // namespace packages
