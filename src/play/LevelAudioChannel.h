#pragma once

#include <string>

namespace play {

// A sound source of the level's HUD (music and radio, or effects), held as
// the controller's own state: volume, the clip it has loaded, whether it
// plays, and the last one-shot. The window build's audio output plays what
// this says; a headless run only keeps it.
struct LevelAudioChannel {
  float volume = 1.0f;
  std::string clip;
  bool playing = false;
  std::string lastOneShot;
  int oneShots = 0;

  void play() { playing = true; }
  void stop() { playing = false; }
  void playOneShot(const std::string& sound) {
    lastOneShot = sound;
    ++oneShots;
  }
};

}  // namespace play
