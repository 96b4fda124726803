#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSystem;

// A sound on a scene object. Its clock runs in real time scaled by the pitch
// (game pauses by time scale don't silence it; the listener's pause does,
// unless ignoreListenerPause). The state below is the same whether a sound
// card, a loopback device or nothing at all is behind it.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  // 0: heard the same everywhere (music, UI); 1: placed in the world.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  // Filters, off at their defaults (22000 Hz low-pass, 10 Hz high-pass).
  float lowPassCutoff = 22000.0f;
  float highPassCutoff = 10.0f;
  // Kept with the filter settings for tuning; the EFX shelves have no resonance.
  float highPassResonance = 1.0f;

  // From the start of the clip; a paused source resumes with unPause instead.
  void play();
  void stop();
  void pause();
  void unPause();
  // The clip once, over whatever this source plays, at volume x volumeScale.
  void playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);

  // Its clip is playing (also while the listener holds it), or a one-shot is.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float playbackTime() const { return time_; }
  void setPlaybackTime(float seconds);
  std::size_t oneShotsPlaying() const { return oneShots_.size(); }
  // Held by the listener's or the window's pause right now.
  bool heldByListener() const;

  // The clock; the frame hook runs it with the real frame time.
  void advance(float realSeconds);

  void onEnabled() override;
  void onFrame() override { advance(Behaviour::time().unscaledDeltaTime()); }
  void onDisabled() override;
  void onDestroyed() override;

 private:
  struct Voice {
    int id = 0;
    int generation = -1;
    bool sounding = false;  // started on the backend and not paused there
    bool started = false;
  };
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    float time = 0.0f;
    Voice voice;
  };
  // The game's sound system, looked up in its services on the first ask and
  // kept from then on: it is made once and lives as long as the engine, and
  // every scene (with its sources) goes before the services do.
  AudioSystem* system() const;
  bool heldBy(const AudioSystem* a) const;
  VoiceParams params(const AudioSystem* a, float volumeScale) const;
  // Brings a voice on the backend of `a` in line with what should be heard.
  void sync(AudioSystem* a, Voice& voice, const std::shared_ptr<const AudioClip>& what, float at, bool shouldSound,
            float volumeScale, bool restart);
  void release(AudioSystem* a, Voice& voice);

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  Voice main_;
  std::vector<OneShot> oneShots_;
  mutable AudioSystem* system_ = nullptr;  // a copy looks again
};

}  // namespace engine
