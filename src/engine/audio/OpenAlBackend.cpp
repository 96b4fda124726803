/*
 * Plays voices through OpenAL, either on a sound device or into memory through a loopback device.
 * The open functions create the device and context and hand both to the backend, which owns them
 * until it is destroyed. Each voice id maps to an OpenAL source with an optional filter, while the
 * sample buffers are shared between voices and cached by clip. The OpenAL calls work on the
 * process's current context, so each operation makes its own context current first.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

float lowPassGainHF(float cutoffHz) {
  if (cutoffHz >= 22000.0f) return 1.0f;
  const float fc = std::max(cutoffHz, 10.0f);
  const float ratio = 5000.0f / fc;
  // At a 5000 Hz cut-off the ratio is 1 and the gain about 0.71; at 1000 Hz the ratio is 5 and the
  // gain about 0.2.
  return std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
}

float highPassGainLF(float cutoffHz) {
  if (cutoffHz <= 10.0f) return 1.0f;
  const float ratio = 250.0f / cutoffHz;
  // A 250 Hz cut-off gives about 0.71 and 1000 Hz about 0.24. Zero and negative cut-offs have
  // already returned, so the division is sound.
  return std::clamp(ratio / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
}

namespace {

// Our world is left-handed and OpenAL's right-handed: mirroring z for the
// listener and every source alike keeps left and right where they belong.
void toAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

class OpenAlBackend : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback, int rate)
      : device_(device), context_(context), loopback_(loopback), rate_(rate) {
    // The distance model and the source extension check below act on the current context, so this
    // comes first.
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    sourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    // Without this switch OpenAL ignores the model set on each source and uses the inverse one
    // above for all of them.
    if (sourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    efx_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_TRUE;
  }
  ~OpenAlBackend() override {
    alcMakeContextCurrent(context_);
    // The order matters: OpenAL won't delete a buffer that a source still uses, so the sources go
    // first. The context must stop being current before it is destroyed, and the device closes
    // last.
    for (auto& [id, v] : voices_) release(v);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
  int sampleRate() const override { return rate_; }

  int createVoice() override {
    makeCurrent();
    Voice v;
    // An error left over from an earlier call must not read as "out of sources".
    alGetError();
    alGenSources(1, &v.source);
    // The id has no entry in voices_, so every later call on it finds nothing and does nothing. It
    // still isn't 0, which keeps the source from asking for a new voice each frame.
    if (alGetError() != AL_NO_ERROR) return ++nextId_;  // out of sources: a mute voice
    const int id = ++nextId_;
    voices_[id] = v;
    return id;
  }
  void destroyVoice(int voice) override {
    makeCurrent();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    release(it->second);
    voices_.erase(it);
  }
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) override {
    makeCurrent();
    Voice* v = find(voice);
    if (!v || !clip || clip->frameCount() == 0) return;
    const ALuint buffer = bufferFor(clip);
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    // The offset set on the stopped source takes effect when it plays.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v->source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(v->source);
  }
  void pause(int voice) override {
    makeCurrent();
    if (Voice* v = find(voice)) alSourcePause(v->source);
  }
  void resume(int voice) override {
    makeCurrent();
    if (Voice* v = find(voice)) {
      ALint state = 0;
      alGetSourcei(v->source, AL_SOURCE_STATE, &state);
      // Playing a source that is already playing, or has run out, would start it from the
      // beginning, so only a paused one is resumed.
      if (state == AL_PAUSED) alSourcePlay(v->source);
    }
  }
  void stop(int voice) override {
    makeCurrent();
    if (Voice* v = find(voice)) alSourceStop(v->source);
  }
  void update(int voice, const VoiceParams& p) override {
    makeCurrent();
    Voice* v = find(voice);
    if (!v) return;
    const ALuint s = v->source;
    alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
    // OpenAL wants a pitch above 0; the source's own clock stands still at 0.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.positional) {
      ALfloat pos[3];
      toAl(p.position, pos);
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(s, AL_POSITION, pos);
      const float minD = std::max(p.minDistance, 0.01f);
      alSourcef(s, AL_REFERENCE_DISTANCE, minD);
      // Never below the near distance: a minimum of 5 with a maximum of 2 gives 5 for both.
      alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, minD));
      alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
      // Linear fades to nothing at the maximum distance. Inverse with a minimum of 2 gives 2/8 =
      // 0.25 at distance 8, and stops falling beyond the maximum. Without the extension both
      // settings get the inverse curve.
      if (sourceDistanceModel_) {
        alSourcei(s, AL_DISTANCE_MODEL,
                  p.rolloff == AudioRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
      }
    } else {
      const ALfloat zero[3] = {0.0f, 0.0f, 0.0f};
      // Position zero relative to the listener is at the ears, so moving the listener changes
      // nothing. Both branches set the same three properties because a voice may switch between
      // placed and unplaced from one update to the next.
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcefv(s, AL_POSITION, zero);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    applyFilter(*v, p);
  }
  void setListener(const Vector3& position, const Quaternion& rotation) override {
    makeCurrent();
    ALfloat pos[3];
    toAl(position, pos);
    alListenerfv(AL_POSITION, pos);
    ALfloat at[3], up[3];
    toAl(rotation.forward(), at);
    toAl(rotation.up(), up);
    // OpenAL takes the look direction first, then up. Both are mirrored like positions, so a
    // forward of (0, 0, 1) becomes (0, 0, -1).
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
  }
  std::vector<float> render(int frames) override {
    makeCurrent();
    if (!loopback_ || frames <= 0) return {};
    // A frame holds a left and a right sample, so 100 frames need 200 floats. Each pair is
    // averaged into one mono sample below.
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2u);
    alcRenderSamplesSOFT(device_, stereo.data(), frames);
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
  }

 private:
  struct Voice {
    ALuint source = 0;
    ALuint filter = 0;
  };
  struct Buffer {
    // Weak, so the cache doesn't keep a clip alive, and it can tell a clip from a later one at the
    // same address.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  // Several engines (tests) may each have a device; the current context is process-wide.
  void makeCurrent() {
    // This matters with a single game too: when one OpenAL backend replaces another, the old one
    // is destroyed after the new one is built and leaves no context current.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }
  Voice* find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }
  void release(Voice& v) {
    alSourceStop(v.source);
    // Detaching lets the buffer be deleted later; the buffer itself stays in the cache for other
    // voices.
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    if (v.filter) alDeleteFilters(1, &v.filter);
  }
  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The address alone isn't enough: the entry counts only if its clip is still alive and is this
    // very clip. Later changes to that clip's samples aren't picked up.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers_.end()) {
      // A new clip at the address of a dead one: the old buffer may still be
      // queued on a stopped voice, so it is detached everywhere first.
      for (auto& [id, v] : voices_) {
        ALint current = 0;
        alGetSourcei(v.source, AL_BUFFER, &current);
        if (static_cast<ALuint>(current) == it->second.buffer) {
          alSourceStop(v.source);
          alSourcei(v.source, AL_BUFFER, 0);
        }
      }
      alDeleteBuffers(1, &it->second.buffer);
      buffers_.erase(it);
    }
    Buffer b;
    b.clip = clip;
    alGenBuffers(1, &b.buffer);
    // This makes a deferred clip's samples, so the first play of a clip on this backend bears that
    // cost and later plays reuse the buffer.
    const auto pcm = clip->toInt16();
    alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 std::max(1, clip->sampleRate));
    buffers_[clip.get()] = b;
    return b.buffer;
  }
  void applyFilter(Voice& v, const VoiceParams& p) {
    if (!efx_) return;
    const float hf = lowPassGainHF(p.lowPassCutoff), lf = highPassGainLF(p.highPassCutoff);
    if (hf >= 1.0f && lf >= 1.0f) {
      // Both gains at 1 means no filtering. The filter object stays with the voice for reuse until
      // release().
      alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
      return;
    }
    if (!v.filter) alGenFilters(1, &v.filter);
    // A source has one direct filter, so cutting both ends takes a band-pass rather than two
    // filters. The type is set before the gains because each gain property belongs to one type.
    if (hf < 1.0f && lf < 1.0f) {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
      alFilterf(v.filter, AL_BANDPASS_GAINHF, hf);
      alFilterf(v.filter, AL_BANDPASS_GAINLF, lf);
    } else if (hf < 1.0f) {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      alFilterf(v.filter, AL_LOWPASS_GAINHF, hf);
    } else {
      alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
      alFilterf(v.filter, AL_HIGHPASS_GAINLF, lf);
    }
    // OpenAL copies the filter's settings when it is attached, so it must be attached again after
    // each change to be heard.
    alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
  }

  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  int rate_;
  bool sourceDistanceModel_ = false;
  bool efx_ = false;
  // Ids only go up, mute ones included, so an id isn't given to a second voice on the same
  // backend.
  int nextId_ = 0;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace

std::string quietOutputDrivers(bool cardPresent, const char* chosenDrivers) {
  if (chosenDrivers || cardPresent) return {};
  return "pulse";
}

bool soundCardPresent() {
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop and the answer false instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    const std::string name = entry.path().filename().string();
    // ALSA names playback devices like pcmC0D0p and capture devices like pcmC0D0c, so a card that
    // only records doesn't count.
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

std::unique_ptr<AudioBackend> openOpenAlDevice(std::string& error) {
  // Read by OpenAL when it first starts up, so only before any other call.
  const std::string drivers = quietOutputDrivers(soundCardPresent(), std::getenv("ALSOFT_DRIVERS"));
  // The final 0 keeps a value that is already set. The variable must be in place before
  // alcOpenDevice() below.
  if (!drivers.empty()) ::setenv("ALSOFT_DRIVERS", drivers.c_str(), 0);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    error = "the sound device refused a context";
    alcCloseDevice(device);
    return nullptr;
  }
  // Stays 44100 if the query writes nothing.
  ALCint rate = 44100;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::make_unique<OpenAlBackend>(device, context, false, rate);
}

std::unique_ptr<AudioBackend> openOpenAlLoopback(int sampleRate, std::string& error) {
  // Asked without a device, since the loopback functions may be called only when this extension
  // exists.
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    error = "the loopback device did not open";
    return nullptr;
  }
  // Pairs of name and value, ended by 0. Stereo floats must match the buffer that render() passes
  // to OpenAL; changing one means changing the other.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  if (alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    error = "the loopback device can't render float stereo at " + std::to_string(sampleRate) + " Hz";
    alcCloseDevice(device);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    error = "the loopback device refused a context";
    // No backend owns the device yet, so each failure after opening closes it here.
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, true, sampleRate);
}

}  // namespace engine
