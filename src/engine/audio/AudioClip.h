#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory, samples in -1..1.
//
// A deferred clip knows its length up front and makes its samples only when
// something asks for them through pcm(): the sources' playing, looping and
// ending run on the length alone, so a run that never reaches a sound card
// never pays for making the sound.
struct AudioClip {
  using SampleMaker = std::function<std::vector<float>()>;

  std::string name;
  int sampleRate = 22050;
  // A clip made whole holds its samples here; a deferred one keeps this
  // empty and answers through pcm().
  std::vector<float> samples;

  static std::shared_ptr<AudioClip> deferred(std::string name, int sampleRate, std::size_t frames, SampleMaker make);
  static std::shared_ptr<AudioClip> fromInt16(std::string name, const std::vector<std::int16_t>& pcm, int sampleRate);

  std::size_t frameCount() const { return deferred_ ? deferredFrames_ : samples.size(); }
  float length() const {
    return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
  // The samples, made on the first call for a deferred clip. For whoever
  // actually needs the sound: a backend filling a buffer, a tool writing a file.
  const std::vector<float>& pcm() const;
  // False only for a deferred clip nobody has asked to sound yet.
  bool samplesMade() const { return !deferred_ || !make_; }
  std::vector<std::int16_t> toInt16() const;

 private:
  bool deferred_ = false;
  std::size_t deferredFrames_ = 0;
  mutable SampleMaker make_;
  mutable std::vector<float> made_;
};

// Mono 16-bit PCM WAV, for listening to what a test or a tool rendered.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace engine
