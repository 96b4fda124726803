/*
 * Keeps the playback clock of each source and brings its backend voices in line with it. The
 * public calls and advance() change the playing state and the time, then go through sync(), which
 * creates, starts, pauses or resumes a voice; the backend is never asked how far it has played.
 * The main clip reuses one voice, while each one-shot has its own. A voice id means something only
 * in the AudioSystem generation it was made in, so the generation is checked before an id is used.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// A copy starts silent: voices belong to one source only.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloff(other.rolloff),
      ignoreListenerPause(other.ignoreListenerPause),
      ignoreListenerVolume(other.ignoreListenerVolume),
      lowPassCutoff(other.lowPassCutoff),
      highPassCutoff(other.highPassCutoff),
      highPassResonance(other.highPassResonance) {}

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::system() const {
  if (!attached()) return nullptr;
  if (!system_) system_ = &scene().engine().services().getOrCreate<AudioSystem>();
  RICKSHAW_ASSERT(system_ == scene().engine().services().find<AudioSystem>(),
                  "the sound system was replaced while a source still kept the old one");
  return system_;
}

bool AudioSource::heldByListener() const { return heldBy(system()); }

bool AudioSource::heldBy(const AudioSystem* a) const {
  if (!a) return false;
  return a->focusPaused() || (a->paused() && !ignoreListenerPause);
}

VoiceParams AudioSource::params(const AudioSystem* a, float volumeScale) const {
  VoiceParams p;
  const float listener = (a && !ignoreListenerVolume) ? a->volume() : 1.0f;
  // Muting only zeroes the gain: the clock and the voice run on, so unmuting is heard further into
  // the clip. Otherwise the factors multiply: volume 0.5, one-shot scale 0.8 and listener 0.5 give
  // 0.2.
  p.gain = mute ? 0.0f : std::max(0.0f, volume) * std::max(0.0f, volumeScale) * listener;
  p.pitch = pitch;
  // A switch, not a mix: 0.4 is heard the same everywhere, 0.5 is fully placed in the world.
  p.positional = spatialBlend >= 0.5f;
  if (attached()) p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  p.rolloff = rolloff;
  p.lowPassCutoff = lowPassCutoff;
  p.highPassCutoff = highPassCutoff;
  return p;
}

void AudioSource::release(AudioSystem* a, Voice& voice) {
  // An id from an older generation is just forgotten: its backend is gone, and the same number may
  // now belong to another source's voice.
  if (a && voice.id != 0 && voice.generation == a->generation()) a->backend().destroyVoice(voice.id);
  voice = Voice{};
}

void AudioSource::sync(AudioSystem* a, Voice& voice, const std::shared_ptr<const AudioClip>& what, float at,
                       bool shouldSound, float volumeScale, bool restart) {
  if (!a) return;
  AudioBackend& backend = a->backend();
  // The backend was replaced. Resetting the voice makes the code below create a new one and start
  // it at `at`, so the sound carries on from the source's clock.
  if (voice.generation != a->generation()) {
    voice = Voice{};
    voice.generation = a->generation();
  }
  // A voice that hasn't started and shouldn't sound needs nothing yet, even on a restart. A later
  // call with shouldSound set starts it at the time reached by then.
  if (!shouldSound && !voice.started) return;
  if (voice.id == 0) voice.id = backend.createVoice();
  // Working out where a voice sounds and how loud is wasted on a backend
  // that plays to nowhere: a headless race has dozens of sources a frame.
  if (backend.makesSound()) {
    VoiceParams p = params(a, volumeScale);
    // Only the main voice may loop; a one-shot on a looping source still plays once.
    p.loop = (&voice == &main_) ? loop : false;
    backend.update(voice.id, p);
  }
  if (restart || (shouldSound && !voice.started)) {
    backend.play(voice.id, what, at);
    voice.started = true;
    voice.sounding = true;
    // Reached when a voice that had already started is restarted while held or paused, for example
    // by setPlaybackTime(). Playing and pausing at once moves the backend to the new offset, so a
    // later resume continues from there.
    if (!shouldSound) {
      backend.pause(voice.id);
      voice.sounding = false;
    }
    return;
  }
  if (shouldSound && !voice.sounding) {
    backend.resume(voice.id);
    voice.sounding = true;
  } else if (!shouldSound && voice.sounding) {
    backend.pause(voice.id);
    voice.sounding = false;
  }
}

void AudioSource::play() {
  playing_ = clip && clip->frameCount() > 0;
  paused_ = false;
  time_ = 0.0f;
  if (playing_) {
    AudioSystem* a = system();
    // While the listener holds the source, playing_ is set but nothing sounds; advance() starts
    // the voice once the hold ends.
    sync(a, main_, clip, 0.0f, !heldBy(a), 1.0f, true);
  } else if (main_.id) {
    // Playing a missing or empty clip still silences what the main voice was playing. One-shots go
    // on.
    if (AudioSystem* a = system(); a && main_.generation == a->generation()) a->backend().stop(main_.id);
    main_.started = main_.sounding = false;
  }
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  AudioSystem* a = system();
  if (a && main_.id && main_.generation == a->generation()) a->backend().stop(main_.id);
  // The main voice keeps its id for the next play(), but with started cleared that play() begins
  // anew instead of resuming. One-shot voices are given back instead.
  main_.started = main_.sounding = false;
  for (auto& shot : oneShots_) release(a, shot.voice);
  oneShots_.clear();
}

void AudioSource::pause() {
  if (!playing_) return;
  paused_ = true;
  sync(system(), main_, clip, time_, false, 1.0f, false);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem* a = system();
  sync(a, main_, clip, time_, !heldBy(a), 1.0f, false);
}

void AudioSource::setPlaybackTime(float seconds) {
  const float length = clip ? clip->length() : 0.0f;
  // A time that isn't finite counts as 0. In a 3 s clip, 5 becomes 3, and the next advance() that
  // moves the clock ends the clip or wraps it.
  time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
  if (playing_) {
    AudioSystem* a = system();
    sync(a, main_, clip, time_, !paused_ && !heldBy(a), 1.0f, true);
  }
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot || shot->frameCount() == 0) return;
  OneShot s;
  s.clip = std::move(shot);
  s.volumeScale = volumeScale;
  // Stored before syncing, because sync() writes the voice id into the element it is given, and
  // that must be the one kept in the list.
  oneShots_.push_back(std::move(s));
  OneShot& added = oneShots_.back();
  AudioSystem* a = system();
  sync(a, added.voice, added.clip, 0.0f, !heldBy(a), volumeScale, true);
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::advance(float realSeconds) {
  // Nothing playing, nothing to move on: most sources of a race are quiet.
  if (!playing_ && oneShots_.empty()) return;
  AudioSystem* a = system();
  const bool held = heldBy(a);
  // Clip seconds, not real ones: 0.02 s at pitch 1.5 moves 0.03 s. A hold, or a pitch of 0 or
  // below, stops the clock.
  const float step = held ? 0.0f : std::max(0.0f, realSeconds) * std::max(0.0f, pitch);
  if (playing_) {
    if (!paused_) time_ += step;
    const float length = clip ? clip->length() : 0.0f;
    if (length <= 0.0f) {
      playing_ = false;
    } else if (time_ >= length) {
      if (loop) {
        // The remainder is kept so the loop doesn't drift: 2.03 s in a 2 s clip becomes 0.03 s.
        // The backend loops by its own flag, so no restart is needed.
        time_ = std::fmod(time_, length);
      } else {
        // Finished by itself.
        playing_ = false;
        time_ = 0.0f;
        if (a && main_.id && main_.generation == a->generation()) a->backend().stop(main_.id);
        main_.started = main_.sounding = false;
      }
    }
    if (playing_) sync(a, main_, clip, time_, !paused_ && !held, 1.0f, false);
  }
  for (auto& shot : oneShots_) {
    shot.time += step;
    if (shot.time < shot.clip->length()) sync(a, shot.voice, shot.clip, shot.time, !held, shot.volumeScale, false);
  }
  auto ended = std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.time >= s.clip->length(); });
  for (auto it = ended; it != oneShots_.end(); ++it) release(a, it->voice);
  oneShots_.erase(ended, oneShots_.end());
}

void AudioSource::onEnabled() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onDestroyed() {
  stop();
  // stop() keeps the main voice for reuse, so it is given back here.
  release(system(), main_);
}

}  // namespace engine
