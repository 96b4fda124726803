#pragma once

#include <string>

namespace engine {
class AudioSource;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace play {
struct LevelAudioChannel;
}

namespace content {

// A flat (not placed in the world) source for HUD sounds, music and radio,
// silent until a behaviour plays it.
engine::AudioSource& hudSource(engine::Scene& scene, const std::string& name, engine::SceneObject* parent, bool loop);

// Points a level's sound channel at its source and the game's clips, with
// the channel's volume on the source from the start.
void wire(play::LevelAudioChannel& channel, engine::AudioSource& source, engine::Engine& engine);

}  // namespace content
