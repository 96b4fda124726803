#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Log;

// The game's audio: which backend sounds, the listener's volume and pause,
// and the pause while the window has no focus. One per game
// (engine.services()); it starts silent, which is what headless runs keep.
class AudioSystem {
 public:
  AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

  // Tries the default sound device and falls back to silence; says which in one log line.
  void openDefaultDevice(Log& log);
  // Renders the mix into memory instead (tests); false and silent when it can't.
  bool openLoopback(int sampleRate, Log& log);
  void useSilence() { backend_ = std::make_unique<SilentAudioBackend>(); ++generation_; }
  AudioBackend& backend() { return *backend_; }
  bool silent() const { return dynamic_cast<const SilentAudioBackend*>(backend_.get()) != nullptr; }
  // Changes each time the backend is replaced, so sources know to make new voices.
  int generation() const { return generation_; }

  // The listener: every source's volume is scaled by this unless it ignores it.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Holds every source that doesn't ignore the listener's pause.
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  // The window lost focus: every game sound holds, whatever it ignores.
  bool focusPaused() const { return focusPaused_; }
  void setFocusPaused(bool paused) { focusPaused_ = paused; }

  // Mono samples of the loopback mix; empty on other backends.
  std::vector<float> render(int frames) { return backend_->render(frames); }
  int sampleRate() const { return backend_->sampleRate(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  int generation_ = 0;
  float volume_ = 1.0f;
  bool paused_ = false;
  bool focusPaused_ = false;
};

}  // namespace engine
