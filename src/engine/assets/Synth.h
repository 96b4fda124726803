#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

// Small building blocks for making sounds in code. Everything is
// deterministic: the same call gives the same samples on every machine.

enum class Wave { Sine, Saw, Square, Triangle };

// A phase accumulator: keeps the waveform continuous while its frequency moves.
// Saw and square are band-limited (their jumps smoothed over one sample), so
// a high note doesn't fold back into a hiss of false tones; a square of any
// pulse width is centred on zero, so starting and stopping it doesn't click.
struct Oscillator {
  double phase = 0.0;  // 0..1
  float next(Wave wave, float frequencyHz, int sampleRate, float pulseWidth = 0.5f);
};

// White noise from a fixed seed.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float white();
};

// First-order filters; cheap, gentle, good for taming noise and buzz.
struct LowPass {
  float y = 0.0f;
  float process(float x, float cutoffHz, int sampleRate);
};
struct HighPass {
  float y = 0.0f;
  float lastX = 0.0f;
  float process(float x, float cutoffHz, int sampleRate);
};
// Two-pole resonant band-pass (state-variable), for nasal horns and whooshes.
struct BandPass {
  float low = 0.0f;
  float band = 0.0f;
  float process(float x, float centreHz, float q, int sampleRate);
};

// Attack, decay, sustain level and release, in seconds, of a note `length` long.
float adsr(float t, float length, float attack, float decay, float sustain, float release);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiToHz(float note);
// Rounded so that a loop of `loopSeconds` holds whole cycles: no click at the seam.
float loopFrequency(float hz, float loopSeconds);

// Takes out a constant offset: a waveform that sits off zero thumps when its
// source starts or stops, and wastes headroom in the mix.
void removeDc(std::vector<float>& samples);
// Scales so the loudest sample reaches peak.
void normalize(std::vector<float>& samples, float peak = 0.9f);
// Blends the last `seconds` into the start, so noise-based loops have no seam;
// the clip gets that much shorter.
void makeSeamless(std::vector<float>& samples, int sampleRate, float seconds);
// Short fades at both ends against clicks in one-shot sounds.
void fadeEdges(std::vector<float>& samples, int sampleRate, float seconds = 0.005f);

}  // namespace engine::synth
