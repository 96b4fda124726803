/*
 * Creates the audio sources for sound without a place in the world, and connects a level's sound
 * channel to its source and to the engine's shared ClipLibrary.
 */
#include "content/gameplay/LevelAudio.h"

#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "play/LevelAudioChannel.h"

namespace content {

engine::AudioSource& hudSource(engine::Scene& scene, const std::string& name, engine::SceneObject* parent, bool loop) {
  auto& source = scene.createObject(name, parent ? &parent->transform() : nullptr).addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  source.spatialBlend = 0.0f;
  return source;
}

void wire(play::LevelAudioChannel& channel, engine::AudioSource& source, engine::Engine& engine) {
  channel.source = &source;
  channel.clips = &engine.services().getOrCreate<engine::ClipLibrary>();
  // Copied once: a later change to channel.volume does not reach the source through here.
  source.volume = channel.volume;
}

}  // namespace content
