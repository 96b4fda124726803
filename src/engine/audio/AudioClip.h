#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory, samples in -1..1.
struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;

  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
  static std::shared_ptr<AudioClip> fromInt16(std::string name, const std::vector<std::int16_t>& pcm, int sampleRate);
  std::vector<std::int16_t> toInt16() const;
};

// Mono 16-bit PCM WAV, for listening to what a test or a tool rendered.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace engine
