/*
 * Converts samples between floats in -1..1 and 16-bit integers, makes a deferred clip's samples on
 * demand, and writes mono WAV files. toInt16() reads through pcm(), so converting a deferred clip
 * also makes its samples. writeWav() wraps its input in a temporary clip to get the same clamping
 * and rounding.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Assert.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, const std::vector<std::int16_t>& pcm, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples.reserve(pcm.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the result stays in
  // range.
  for (std::int16_t s : pcm) clip->samples.push_back(static_cast<float>(s) / 32768.0f);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int sampleRate, std::size_t frames, SampleMaker make) {
  RICKSHAW_ASSERT(static_cast<bool>(make), "a deferred clip needs a way to make its samples");
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->deferred_ = true;
  clip->deferredFrames_ = frames;
  clip->make_ = std::move(make);
  return clip;
}

const std::vector<float>& AudioClip::pcm() const {
  if (!deferred_) return samples;
  if (make_) {
    // If the maker throws, make_ is still set and the next call tries again. Clearing it
    // afterwards frees what it captured and lets samplesMade() turn true.
    made_ = make_();
    make_ = nullptr;
    RICKSHAW_ASSERT(made_.size() == deferredFrames_, "a deferred clip made a different length than it promised");
  }
  return made_;
}

std::vector<std::int16_t> AudioClip::toInt16() const {
  const std::vector<float>& source = pcm();
  std::vector<std::int16_t> out;
  out.reserve(source.size());
  for (float s : source) {
    // NaN would pass through clamp, so anything not finite becomes silence first. A 1.5 is cut to
    // 1 and stored as 32767.
    const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
  }
  return out;
}

namespace {
void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                     static_cast<char>((v >> 24) & 0xFF)};
  out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(b, 2);
}
}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  AudioClip tmp;
  tmp.samples = samples;
  const auto pcm = tmp.toInt16();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2u);
  out.write("RIFF", 4);
  // RIFF counts what follows its first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples. 100 samples give 200 data bytes and 236 here.
  put32(out, 36u + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2u);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace engine
