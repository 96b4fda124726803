#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct AudioClip;

enum class AudioRolloff { Logarithmic, Linear };

// Everything a playing voice needs each frame, already worked out by its
// source (listener volume folded into gain, cut-offs in Hz).
struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool positional = false;
  Vector3 position;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  float lowPassCutoff = 22000.0f;  // at or above 22000: no low-pass
  float highPassCutoff = 10.0f;    // at or below 10: no high-pass
};

// Where voices actually sound. The state machine (playing, paused, time
// position, one-shots ending) lives in the sources, so every backend keeps
// the same state; a backend only makes (or doesn't make) the noise.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // 0 is never a voice.
  virtual int createVoice() = 0;
  virtual void destroyVoice(int voice) = 0;
  virtual void play(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void stop(int voice) = 0;
  virtual void update(int voice, const VoiceParams& params) = 0;
  virtual void setListener(const Vector3& position, const Quaternion& rotation) = 0;
  // False for a backend that plays to nowhere, which needs no voice settings.
  virtual bool makesSound() const { return true; }
  // Renders the mix into memory (mono, at the backend's rate); empty when the
  // backend plays to a device or nowhere.
  virtual std::vector<float> render(int /*frames*/) { return {}; }
  virtual int sampleRate() const { return 0; }
};

// Plays to nowhere: no device, headless runs.
class SilentAudioBackend : public AudioBackend {
 public:
  std::string name() const override { return "silent"; }
  int createVoice() override { return ++next_; }
  void destroyVoice(int) override {}
  void play(int, const std::shared_ptr<const AudioClip>&, float) override {}
  void pause(int) override {}
  void resume(int) override {}
  void stop(int) override {}
  void update(int, const VoiceParams&) override {}
  void setListener(const Vector3&, const Quaternion&) override {}
  bool makesSound() const override { return false; }

 private:
  int next_ = 0;
};

// OpenAL Soft with EFX filters: the default device, or a loopback device
// that renders into memory (deterministic, no sound card).
std::unique_ptr<AudioBackend> openOpenAlDevice(std::string& error);
std::unique_ptr<AudioBackend> openOpenAlLoopback(int sampleRate, std::string& error);

// Without a sound card OpenAL's ALSA and sndio drivers fill the terminal with
// their complaints before giving up; only the PulseAudio driver fails quietly.
// The drivers to try: empty (OpenAL's own order) when the player chose some
// (ALSOFT_DRIVERS) or a card is there, otherwise PulseAudio alone, which
// still reaches a sound server that plays without a local card.
std::string quietOutputDrivers(bool soundCardPresent, const char* chosenDrivers);
// A playback device under /dev/snd.
bool soundCardPresent();

// EFX filters are shelves at fixed reference frequencies (5 kHz for the
// low-pass, 250 Hz for the high-pass); a cut-off maps to the gain that a
// first-order filter with that cut-off has at the reference.
float lowPassGainHF(float cutoffHz);
float highPassGainLF(float cutoffHz);

}  // namespace engine
