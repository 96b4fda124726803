#pragma once

#include <string>

#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace play {

// A sound source of the level's HUD (music and radio, or effects), held as
// the controller's own state: volume, the clip it has loaded, whether it
// plays, and the last one-shot. When the scene gives it a real source and
// the clip library, it plays through them too; without them (a bare test
// scene) it only keeps the state.
struct LevelAudioChannel {
  float volume = 1.0f;
  std::string clip;
  bool playing = false;
  std::string lastOneShot;
  int oneShots = 0;
  engine::Ref<engine::AudioSource> source;
  engine::ClipLibrary* clips = nullptr;

  void setVolume(float value) {
    volume = value;
    if (engine::AudioSource* s = source.get()) s->volume = value;
  }
  void play() {
    playing = true;
    engine::AudioSource* s = source.get();
    if (!s) return;
    if (clips && !clip.empty()) s->clip = clips->get(clip);
    s->volume = volume;
    if (s->clip) s->play();
  }
  void stop() {
    playing = false;
    if (engine::AudioSource* s = source.get()) s->stop();
  }
  void playOneShot(const std::string& sound) {
    lastOneShot = sound;
    ++oneShots;
    engine::AudioSource* s = source.get();
    if (!s || !clips) return;
    s->volume = volume;
    if (auto shot = clips->get(sound)) s->playOneShot(shot);
  }
};

}  // namespace play
