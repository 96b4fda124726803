/*
 * Generates and shapes audio samples as floats. The oscillator, noise and filters produce one
 * sample per call and carry their state to the next, so each voice needs its own instance and
 * calls in sample order. The envelope and pitch helpers are pure functions of their arguments. The
 * remaining functions work in place on a finished buffer.
 */
#include "engine/assets/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::synth {

namespace {
// The correction of a jump of 2 at phase 0, spread over the sample either side.
float polyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0f;
  // Just after the jump the correction climbs from -1 to 0 over one sample step.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  // Just before the jump it climbs from 0 to +1, so a step is smoothed through its midpoint.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}
}  // namespace

// Computes the sample from the current phase and only then advances it, keeping the phase within
// one cycle. A sample rate of zero or less counts as 1.
float Oscillator::next(Wave wave, float frequencyHz, int sampleRate, float pulseWidth) {
  const auto p = static_cast<float>(phase);
  const double dt = std::fabs(static_cast<double>(frequencyHz)) / static_cast<double>(sampleRate > 0 ? sampleRate : 1);
  float v = 0.0f;
  switch (wave) {
    case Wave::Sine:
      v = std::sin(2.0f * kPi * p);
      break;
    case Wave::Saw:
      // Subtracted because the saw drops by 2 at the wrap, where the correction is made for a
      // rise.
      v = 2.0f * p - 1.0f - polyBlep(phase, dt);
      break;
    case Wave::Square: {
      const float width = std::clamp(pulseWidth, 0.01f, 0.99f);
      // Shifts the phase so that the falling edge sits at 0: with width 0.25, phase 0.3 gives
      // 1.05, or 0.05 past the edge.
      const double fall = phase + 1.0 - static_cast<double>(width);
      v = (p < width ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(fall - std::floor(fall), dt);
      // Removes the pulse's mean. Width 0.25 averages -0.5, so the levels become 1.5 and -0.5.
      v -= 2.0f * width - 1.0f;
      break;
    }
    case Wave::Triangle:
      v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
      break;
  }
  phase += static_cast<double>(frequencyHz) / static_cast<double>(sampleRate > 0 ? sampleRate : 1);
  // floor also wraps a phase that ran below zero on a negative frequency: -0.1 becomes 0.9.
  phase -= std::floor(phase);
  return v;
}

// The state must not be zero, since the shifts and xors would keep it there. The low 24 bits are
// scaled to about -1..1.
float Noise::white() {
  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float LowPass::process(float x, float cutoffHz, int sampleRate) {
  // The share of the gap to x closed per sample, between 0 and 1; 1000 Hz at 44100 gives about
  // 0.13.
  const float a = 1.0f - std::exp(-2.0f * kPi * std::max(cutoffHz, 1.0f) / static_cast<float>(sampleRate));
  y += a * (x - y);
  return y;
}

float HighPass::process(float x, float cutoffHz, int sampleRate) {
  const float rc = 1.0f / (2.0f * kPi * std::max(cutoffHz, 1.0f));
  const float dt = 1.0f / static_cast<float>(sampleRate);
  const float a = rc / (rc + dt);
  // A constant input adds no difference, so y decays to zero by the factor a.
  y = a * (y + x - lastX);
  lastX = x;
  return y;
}

float BandPass::process(float x, float centreHz, float q, int sampleRate) {
  const float f = 2.0f * std::sin(kPi * std::min(centreHz, static_cast<float>(sampleRate) * 0.2f) / static_cast<float>(sampleRate));
  const float damp = 1.0f / std::max(q, 0.5f);
  // The order matters: high uses the previous low and band, then low uses the new band.
  const float high = x - low - damp * band;
  band += f * high;
  low += f * band;
  return band;
}

// length includes the release, which scales whatever level the note has reached. With length 1,
// release 0.2 and sustain 0.5, t = 0.9 gives 0.25.
float adsr(float t, float length, float attack, float decay, float sustain, float release) {
  if (t < 0.0f) return 0.0f;
  float level;
  if (t < attack) level = attack > 0.0f ? t / attack : 1.0f;
  else if (t < attack + decay) level = 1.0f - (1.0f - sustain) * ((t - attack) / std::max(decay, 1e-6f));
  else level = sustain;
  const float releaseStart = length - release;
  if (t > releaseStart) level *= std::max(0.0f, 1.0f - (t - releaseStart) / std::max(release, 1e-6f));
  return level;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float loopFrequency(float hz, float loopSeconds) {
  if (loopSeconds <= 0.0f) return hz;
  // Rounds to a whole number of cycles, at least one, so the wave meets itself at the loop point:
  // 100.3 Hz over 2 s becomes 100.5.
  return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds;
}

void removeDc(std::vector<float>& samples) {
  if (samples.empty()) return;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s);
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= mean;
}

void normalize(std::vector<float>& samples, float peak) {
  float m = 0.0f;
  for (float s : samples) m = std::max(m, std::fabs(s));
  // A silent buffer is left as it is rather than divided by about zero.
  if (m <= 1e-9f) return;
  const float k = peak / m;
  for (float& s : samples) s *= k;
}

void makeSeamless(std::vector<float>& samples, int sampleRate, float seconds) {
  const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
  // Head and tail must not overlap, so short buffers stay unchanged.
  if (n == 0 || samples.size() <= 2 * n) return;
  const std::size_t tail = samples.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // The first sample becomes the old samples[tail], which followed the sample that is now last,
    // so the loop joins smoothly. 1000 samples with n = 100 leave 900.
    samples[i] = samples[i] * t + samples[tail + i] * (1.0f - t);
  }
  samples.resize(tail);
}

void fadeEdges(std::vector<float>& samples, int sampleRate, float seconds) {
  // At most half the buffer, so the two fades don't overlap.
  const auto n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

}  // namespace engine::synth
