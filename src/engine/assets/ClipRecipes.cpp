/*
 * Synthesizes the game's sounds from oscillators, noise and filters. clipRecipe matches a name and
 * pairs a frame count, found by arithmetic alone, with a closure that runs the generator later.
 * Both sides use the same length helpers and constants, so the promised count and the finished
 * buffer agree; a change of length has to go through them. Tunes and arpeggios are built by adding
 * notes and drums into one buffer. Noise and melodies start from fixed seeds, so a clip comes out
 * the same each time it is made.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "engine/assets/ClipLibrary.h"
#include "engine/assets/Synth.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

using namespace synth;

std::size_t framesFor(float seconds, int rate) {
  // A negative float cast to size_t is undefined, hence the clamp. The fraction of a frame is
  // dropped: 0.5 s at 22050 gives 11025 frames.
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}
std::vector<float> blank(float seconds, int rate) { return std::vector<float>(framesFor(seconds, rate), 0.0f); }
float tAt(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

// The lengths of the clips made at a fixed length, known before any sample is made.
constexpr float kHornSeconds = 0.5f;
constexpr float kSirenSeconds = 2.0f;
constexpr float kBrakeSquealSeconds = 1.0f;
constexpr float kCrashSeconds = 1.1f;
constexpr float kGearShiftSeconds = 0.18f;
constexpr float kTurboSeconds = 1.0f;
constexpr float kReversingBeepSeconds = 1.0f;
constexpr float kEngineStartSeconds = 1.4f;
// Tied to the step spacing, so the gap across the loop's join equals the 0.9 s between the two
// steps inside it.
constexpr float kFootstepsSeconds = 2.0f * ClipLibrary::kFootstepSeconds;
// A noise loop is made this much longer, then folded onto itself for a seamless join.
constexpr float kNoiseSeamSeconds = 0.2f;

// A small two-stroke: one firing per turn, each a sharp pressure pulse that
// rings down through the exhaust, with a rasp of noise riding on it. The loop
// holds whole firing periods, so it repeats without a seam at any pitch.
int twoStrokePeriod(float firingHz, int rate) {
  // A firing lasts a whole number of samples, which shifts the pitch slightly: 115 Hz at 22050
  // wants 191.7 samples, gets 192, and sounds at about 114.8 Hz.
  return std::max(8, static_cast<int>(std::lround(static_cast<float>(rate) / firingHz)));
}
int twoStrokeCycles(int period, int rate) {
  // Picks the number of firings that comes nearest to 0.8 s. At 45 Hz a period is 490 samples, so
  // 36 firings make 17640 frames.
  return std::max(4, static_cast<int>(std::lround(0.8f * static_cast<float>(rate) / static_cast<float>(period))));
}
std::size_t twoStrokeFrames(float firingHz, int rate) {
  const int period = twoStrokePeriod(firingHz, rate);
  return static_cast<std::size_t>(period * twoStrokeCycles(period, rate));
}

// Writes the loop one firing at a time. The ring's phase and decay restart with each firing, while
// the two low-pass filters run on across firings and smooth the step between them.
std::vector<float> twoStroke(float firingHz, bool offThrottle, int rate, std::uint32_t seed) {
  const int period = twoStrokePeriod(firingHz, rate);
  const int cycles = twoStrokeCycles(period, rate);
  std::vector<float> out(twoStrokeFrames(firingHz, rate));
  Noise noise{seed};
  LowPass body;
  LowPass rasp;
  const float ring = firingHz * 3.0f;
  for (int c = 0; c < cycles; ++c) {
    // Off the throttle some firings are missed: the burble of a coasting two-stroke.
    const bool fires = !offThrottle || ((c * 7 + 3) % 5 != 0);
    // One firing in five is missed off the throttle: c = 1 gives 10 % 5 = 0, and so do 6, 11 and
    // so on. A missed one keeps a faint 0.08 pulse instead of dropping to silence.
    const float strength = fires ? (offThrottle ? 0.45f : 1.0f) * (0.9f + 0.2f * noise.white()) : 0.08f;
    for (int k = 0; k < period; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      // t * firingHz runs from 0 to 1 within a firing, so the decay has the same shape at any
      // engine speed: on the throttle it ends near 3 % (e^-3.5), off it below 1 % (e^-5).
      const float decay = std::exp(-t * firingHz * (offThrottle ? 5.0f : 3.5f));
      float v = strength * decay * (std::sin(2.0f * kPi * ring * t) + 0.5f * std::sin(2.0f * kPi * ring * 2.03f * t));
      v += strength * 0.35f * decay * rasp.process(noise.white(), offThrottle ? 1500.0f : 3000.0f, rate);
      out[static_cast<std::size_t>(c * period + k)] = body.process(v, offThrottle ? 1200.0f : 2600.0f, rate);
    }
  }
  // The offset goes before the level is set, because shifting the samples changes their peaks.
  removeDc(out);
  normalize(out, offThrottle ? 0.6f : 0.85f);
  return out;
}

std::vector<float> horn(int rate) {
  // Two slightly sour reeds through a nasal band-pass: the classic rickshaw bulb-and-reed horn.
  const float loop = kHornSeconds;
  std::vector<float> out = blank(loop, rate);
  Oscillator a, b, c;
  BandPass nasal;
  LowPass soft;
  // Each reed has to fit whole cycles into the loop or the join would click. Over 0.5 s these make
  // 210, 265 and 420 cycles.
  const float f1 = loopFrequency(420.0f, loop), f2 = loopFrequency(530.0f, loop), f3 = loopFrequency(840.0f, loop);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float v = 0.5f * a.next(Wave::Square, f1, rate, 0.4f) + 0.4f * b.next(Wave::Saw, f2, rate) +
              0.15f * c.next(Wave::Sine, f3, rate);
    // The reeds' buzz rolled off above a few kHz: brassy, not a raw square's fizz.
    out[i] = 0.6f * soft.process(v, 4000.0f, rate) + 0.8f * nasal.process(v, 1100.0f, 3.0f, rate);
  }
  normalize(out);
  return out;
}

std::vector<float> siren(int rate) {
  const float loop = kSirenSeconds;
  std::vector<float> out = blank(loop, rate);
  // Average frequency set so the sweep ends on a whole cycle.
  const float lo = 650.0f, hi = 1250.0f;
  // The cosine sweep averages to zero over the loop, so the mean alone decides the cycle count:
  // 950 Hz for 2 s is 1900 cycles.
  const float mean = loopFrequency((lo + hi) * 0.5f, loop);
  Oscillator tone, edge;
  LowPass soft;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate) / loop;
    // Both ends of the loop sit at the bottom of the sweep, 650 Hz, so the pitch is continuous
    // across the join.
    const float sweep = -std::cos(2.0f * kPi * t);  // -1..1 and back
    const float f = mean + sweep * (hi - lo) * 0.5f;
    // A wailing tone with a little edge, not a raw square's rasp.
    const float v = 0.75f * tone.next(Wave::Sine, f, rate) + 0.25f * edge.next(Wave::Square, f, rate);
    out[i] = soft.process(v, 4500.0f, rate);
  }
  normalize(out, 0.8f);
  return out;
}

// The seam folded back leaves the loop one seam shorter than it was made.
std::size_t noiseLoopFrames(float seconds, int rate) {
  // Subtracts two truncated counts instead of converting the plain length, which could come out
  // one frame different. For 2 s at 22050 that is 48510 - 4410 = 44100.
  return framesFor(seconds + kNoiseSeamSeconds, rate) - framesFor(kNoiseSeamSeconds, rate);
}

// Filters white noise through two low-passes in a row, and through a high-pass as well when hpCut
// is above zero. The buffer starts one seam too long, and makeSeamless uses up that surplus.
std::vector<float> noiseLoop(float seconds, float cutoff, float wobbleHz, std::uint32_t seed, int rate, float hpCut = 0.0f) {
  std::vector<float> out = blank(seconds + kNoiseSeamSeconds, rate);
  Noise n{seed};
  LowPass lp, lp2;
  HighPass hp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    // Stays between 0.4 and 1.0. It scales both the first filter's cutoff and the volume, so
    // louder gusts are also brighter: with a 700 Hz cutoff the first filter moves between 280 and
    // 700 Hz.
    const float wobble = 0.7f + 0.3f * std::sin(2.0f * kPi * wobbleHz * t) * std::sin(2.0f * kPi * wobbleHz * 0.37f * t);
    float v = lp2.process(lp.process(n.white(), cutoff * wobble, rate), cutoff, rate);
    if (hpCut > 0.0f) v = hp.process(v, hpCut, rate);
    out[i] = v * wobble;
  }
  // The fold mixes samples and so changes the peaks, which is why the level is set after it.
  makeSeamless(out, rate, kNoiseSeamSeconds);
  normalize(out, 0.7f);
  return out;
}

// The loop needs no seam. The 6 Hz vibrato makes six whole turns in 1 s, so the main tone averages
// 2800 Hz and ends on a whole cycle, as does the 5600 Hz one; unfiltered white noise has no
// continuity to break.
std::vector<float> brakeSqueal(int rate) {
  const float loop = kBrakeSquealSeconds;
  std::vector<float> out = blank(loop, rate);
  Oscillator tone, tone2;
  Noise n{77};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    const float vib = std::sin(2.0f * kPi * 6.0f * t);
    out[i] = 0.6f * tone.next(Wave::Sine, 2800.0f + 40.0f * vib, rate) + 0.2f * tone2.next(Wave::Triangle, 5600.0f, rate) +
             0.08f * n.white();
  }
  normalize(out, 0.6f);
  return out;
}

std::vector<float> crash(int rate) {
  // A thump of the body, then the panel crumpling in a few quick bursts, the
  // rattle of loose trim and a ring of struck metal. Squeezed a little so it
  // lands with weight over a running engine instead of one thin spike.
  std::vector<float> out = blank(kCrashSeconds, rate);
  Noise n{99};
  LowPass thumpLp, crunchLp, dull;
  BandPass rattle;
  Oscillator ping1, ping2, ping3;
  const float bursts[] = {0.0f, 0.05f, 0.12f, 0.21f};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    // Because t also multiplies the falling term, the pitch drops at 80 Hz per second, twice the
    // written 40: from 90 Hz at the hit to about 2 Hz at 1.1 s.
    const float thump = std::sin(2.0f * kPi * (90.0f - 40.0f * t) * t) * std::exp(-t * 7.0f);
    float crumple = 0.0f;
    // Burst b enters with a weight of 1 / (b + 1). At 0.05 s the first has faded to about 0.41 and
    // the second adds 0.5, so the crumple jumps back to about 0.91.
    for (std::size_t b = 0; b < std::size(bursts); ++b)
      if (t >= bursts[b]) crumple += std::exp(-(t - bursts[b]) * 18.0f) / static_cast<float>(b + 1);
    // One draw feeds both the crunch and the trim rattle, so they are two filterings of the same
    // noise and move together.
    const float noise = n.white();
    const float crunch = crunchLp.process(noise, 3500.0f, rate) * (crumple + 0.3f * std::exp(-t * 4.0f));
    const float trim = rattle.process(noise, 2600.0f, 2.0f, rate) * 0.5f * std::exp(-t * 5.0f);
    const float metal = (ping1.next(Wave::Sine, 1320.0f, rate) + ping2.next(Wave::Sine, 1870.0f, rate) +
                         ping3.next(Wave::Sine, 2630.0f, rate)) * 0.2f * std::exp(-t * 4.0f);
    // tanh holds the sum within -1 to 1 and flattens its peaks, which raises the quieter tail
    // against the first hit. The low-pass after it softens the harmonics this adds.
    const float hit = std::tanh(1.8f * (thumpLp.process(thump, 300.0f, rate) * 1.2f + crunch + trim + metal));
    out[i] = dull.process(hit, 6000.0f, rate);
  }
  normalize(out);
  fadeEdges(out, rate, 0.002f);
  return out;
}

// Blends a sine with white noise under an exponential decay: noiseMix 0 is pure tone, 1 pure
// noise. decay has to suit the length, or the sound is cut while still loud; 200 over 0.03 s
// leaves e^-6, about 0.25 %.
std::vector<float> click(float seconds, float toneHz, float decay, std::uint32_t seed, int rate, float noiseMix) {
  std::vector<float> out = blank(seconds, rate);
  Noise n{seed};
  Oscillator o;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    out[i] = (o.next(Wave::Sine, toneHz, rate) * (1.0f - noiseMix) + n.white() * noiseMix) * std::exp(-t * decay);
  }
  normalize(out, 0.8f);
  fadeEdges(out, rate, 0.001f);
  return out;
}

std::vector<float> gearShift(int rate) {
  // A clunk and a short mechanical rattle.
  std::vector<float> a = click(kGearShiftSeconds, 180.0f, 40.0f, 5, rate, 0.35f);
  Noise n{6};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const float t = tAt(i, rate);
    // By 0.05 s the clunk has decayed to e^-2, about 14 %, so the rattle is heard behind it
    // instead of under it.
    if (t > 0.05f) a[i] += 0.25f * n.white() * std::exp(-(t - 0.05f) * 60.0f);
  }
  // click has already set a level, but the rattle was added afterwards, so it is set again.
  normalize(a, 0.8f);
  return a;
}

std::vector<float> sweep(float seconds, float fromHz, float toHz, float q, std::uint32_t seed, int rate, float attack) {
  std::vector<float> out = blank(seconds, rate);
  Noise n{seed};
  BandPass bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate) / seconds;
    // Glides by equal ratios, which the ear hears as an even slide. From 5000 to 900 Hz the
    // midpoint is about 2121 Hz, not 2950. Both frequencies must be above zero.
    const float f = fromHz * std::pow(toHz / fromHz, t);
    out[i] = bp.process(n.white(), f, q, rate) * adsr(tAt(i, rate), seconds, attack, 0.05f, 0.7f, seconds * 0.6f);
  }
  normalize(out, 0.8f);
  fadeEdges(out, rate);
  return out;
}

std::vector<float> turbo(int rate) {
  // The tones fit 3600 and 7200 whole cycles into this 1 s loop; a length that leaves a part cycle
  // would put a click at the join.
  const float loop = kTurboSeconds;
  std::vector<float> out = blank(loop, rate);
  Oscillator a, b;
  Noise n{31};
  BandPass bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = 0.5f * a.next(Wave::Sine, 3600.0f, rate) + 0.2f * b.next(Wave::Sine, 7200.0f, rate) +
             0.4f * bp.process(n.white(), 3600.0f, 8.0f, rate);
  }
  normalize(out, 0.6f);
  return out;
}

std::vector<float> reversingBeep(int rate) {
  // A piezo beeper: a round 1 kHz tone, half a second on, half off.
  const float loop = kReversingBeepSeconds;
  std::vector<float> out = blank(loop, rate);
  Oscillator tone, edge;
  LowPass soft;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    // The gate closes at 0.45 s, so the loop's last 0.55 s is silent. It multiplies the filter's
    // output, not its input, so no filter ringing leaks into the silence.
    const float gate = t < 0.45f ? adsr(t, 0.45f, 0.005f, 0.0f, 1.0f, 0.01f) : 0.0f;
    const float v = 0.8f * tone.next(Wave::Sine, 1000.0f, rate) + 0.2f * edge.next(Wave::Square, 1000.0f, rate);
    out[i] = gate * soft.process(v, 3000.0f, rate);
  }
  normalize(out, 0.7f);
  return out;
}

struct Note {
  float start;   // seconds
  float length;  // seconds
  float midi;
  // A plain multiplier on the samples. Since the finished clip is normalized, only the ratio
  // between velocities matters, such as 0.5 for a melody note against 0.45 for a bass note.
  float velocity;
};

// Pluck and Sitar share the string model in renderNote; the others are built from oscillators or
// sines. A voice added here without a case there would render silence.
enum class Voice { Pluck, Square, Flute, Bell, Saw, Bass, Sitar };

// One instrument note added into out.
void renderNote(std::vector<float>& out, const Note& note, Voice voice, int rate, std::uint32_t seed) {
  const auto begin = static_cast<std::size_t>(std::max(0.0f, note.start) * static_cast<float>(rate));
  // Ringing voices last 0.6 s beyond the written length, the others only 0.05 s. The tail may
  // overlap the next note, since notes are added together.
  const float tail = (voice == Voice::Pluck || voice == Voice::Bell || voice == Voice::Sitar) ? 0.6f : 0.05f;
  const auto count = static_cast<std::size_t>((note.length + tail) * static_cast<float>(rate));
  const float f = midiToHz(note.midi);
  Oscillator o1, o2;
  LowPass lp;
  Noise n{seed};
  // Karplus-Strong string for the plucked voices.
  std::vector<float> string;
  std::size_t pos = 0;
  if (voice == Voice::Pluck || voice == Voice::Sitar) {
    // The string's length sets the pitch: 440 Hz at 22050 gives 50 samples. At least two are
    // needed so that each sample has a different neighbour to be averaged with.
    string.resize(std::max<std::size_t>(2, static_cast<std::size_t>(static_cast<float>(rate) / f)));
    for (float& s : string) s = n.white();
    // The averaging keeps whatever offset the burst starts with ringing on.
    removeDc(string);
  }
  // Whatever would run past the buffer is dropped, not wrapped round to the start of the loop.
  for (std::size_t k = 0; k < count && begin + k < out.size(); ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate);
    float v = 0.0f;
    switch (voice) {
      case Voice::Pluck:
      case Voice::Sitar: {
        const std::size_t next = (pos + 1) % string.size();
        const float s = string[pos];
        // Averaging neighbours dulls the tone as it rings. The factor must stay below 0.5 for the
        // string to die away: 0.496 keeps 99.2 % per pass and 0.4985 keeps 99.7 %, so the sitar
        // rings longer.
        string[pos] = (s + string[next]) * (voice == Voice::Sitar ? 0.4985f : 0.496f);
        pos = next;
        v = s * (voice == Voice::Sitar ? 1.0f + 0.3f * std::sin(2.0f * kPi * 5.0f * t) : 1.0f);
        v *= t < note.length + tail - 0.02f ? 1.0f : 0.0f;
        break;
      }
      case Voice::Square:
        v = 0.5f * o1.next(Wave::Square, f, rate, 0.3f) * adsr(t, note.length, 0.01f, 0.1f, 0.6f, 0.05f);
        v = lp.process(v, 3000.0f, rate);
        break;
      case Voice::Flute: {
        const float vib = 1.0f + 0.006f * std::sin(2.0f * kPi * 5.5f * t);
        // Both oscillators take the same vibrato, which keeps the overtone exactly an octave above
        // the note.
        v = (o1.next(Wave::Sine, f * vib, rate) + 0.15f * o2.next(Wave::Sine, 2.0f * f * vib, rate) + 0.05f * n.white()) *
            adsr(t, note.length, 0.06f, 0.1f, 0.8f, 0.08f);
        break;
      }
      case Voice::Bell:
        // Frequency modulation at 3.5 times the note gives overtones off the harmonic series, as
        // struck metal has. The modulation fades along with the volume, so the bell starts bright
        // and ends close to a pure sine.
        v = std::sin(2.0f * kPi * f * t + 2.0f * std::exp(-t * 3.0f) * std::sin(2.0f * kPi * f * 3.5f * t)) *
            std::exp(-t * 3.0f);
        break;
      case Voice::Saw:
        // The second saw is 0.5 % sharp, so the pair beats slowly: about 2.2 times a second at 440
        // Hz.
        v = lp.process(o1.next(Wave::Saw, f, rate) + o2.next(Wave::Saw, f * 1.005f, rate), 2200.0f, rate) * 0.5f *
            adsr(t, note.length, 0.02f, 0.1f, 0.7f, 0.06f);
        break;
      case Voice::Bass:
        v = lp.process(o1.next(Wave::Triangle, f, rate) + 0.3f * o2.next(Wave::Square, f, rate), 700.0f, rate) *
            adsr(t, note.length, 0.01f, 0.08f, 0.8f, 0.04f);
        break;
    }
    out[begin + k] += v * note.velocity;
  }
}

// Adds one drum hit to out. A kind other than 0 or 1 plays the hat. start must not be negative, as
// it is cast to size_t without the clamp renderNote has.
void renderDrum(std::vector<float>& out, float start, int kind, int rate, std::uint32_t seed) {
  const auto begin = static_cast<std::size_t>(start * static_cast<float>(rate));
  Noise n{seed};
  HighPass hp;
  const float length = kind == 0 ? 0.25f : (kind == 1 ? 0.18f : 0.05f);
  const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
  for (std::size_t k = 0; k < count && begin + k < out.size(); ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate);
    float v = 0.0f;
    // The pitch starts at 55 + 90 = 145 Hz and falls within a few hundredths of a second, ending
    // near 55 Hz; that quick drop gives the thud.
    if (kind == 0) v = std::sin(2.0f * kPi * (55.0f + 90.0f * std::exp(-t * 30.0f)) * t) * std::exp(-t * 14.0f);  // kick / dholak low
    else if (kind == 1) v = (0.6f * n.white() + 0.4f * std::sin(2.0f * kPi * 330.0f * t)) * std::exp(-t * 22.0f);  // snare / tabla slap
    else v = hp.process(n.white(), 6000.0f, rate) * std::exp(-t * 80.0f) * 0.5f;  // hat
    out[begin + k] += v * 0.7f;
  }
}

// A short loop of a tune: a melody on a scale over a bass line and a beat.
struct Style {
  float bpm;
  std::vector<int> scale;  // semitones above the root
  int root;                // MIDI note
  Voice lead;
  Voice bass;
  // Must hold 16 characters, because compose reads that many for each bar. Letters other than k, s
  // and h count as rests.
  const char* beat;  // 16 steps a bar: k kick, s snare, h hat, '.' rest
  std::uint32_t seed;
  // The melody is laid in pairs of bars, so with an odd count the last bar has only bass and beat.
  int bars = 4;
  // Reused from the start when there are more bars than chords. It must not be empty, since
  // compose takes a remainder by its size.
  std::vector<int> chords = {0, 5, 3, 4};  // scale degrees under each bar
};

float beatSeconds(const Style& s) { return 60.0f / s.bpm; }
float barSeconds(const Style& s) { return 4.0f * beatSeconds(s); }
// At 100 beats a minute a beat is 0.6 s, a bar 2.4 s and four bars 9.6 s. clipRecipe uses the same
// sum for the frame count.
float tuneSeconds(const Style& s) { return barSeconds(s) * static_cast<float>(s.bars); }

// Draws a motif from the seed first, then renders it over the bars, then adds bass and drums on
// the same time grid.
std::vector<float> compose(const Style& s, int rate) {
  const float beat = beatSeconds(s);
  const float bar = barSeconds(s);
  std::vector<float> out = blank(tuneSeconds(s), rate);
  std::uint32_t state = s.seed;
  auto rnd = [&state]() {
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform. The
    // lowest bits of such a generator repeat quickly, so they are shifted out. One more or one
    // fewer draw changes the rest of the motif.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) & 0xFFFFu;
  };
  // Degrees run on past the scale into other octaves. With seven notes, degree 9 is octave 1,
  // index 2. Integer division rounds toward zero, so negatives take their own branch: -1 becomes
  // octave -1, index 6.
  auto degreeToMidi = [&s](int degree) {
    const int n = static_cast<int>(s.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int idx = ((degree % n) + n) % n;
    return static_cast<float>(s.root + 12 * octave + s.scale[static_cast<std::size_t>(idx)]);
  };
  // A two-bar motif, played twice, the second time with its end moved.
  std::vector<Note> motif;
  // Starts on the root one octave up, the middle of the range the walk below is clamped to or
  // close to it.
  int degree = static_cast<int>(s.scale.size());
  float t = 0.0f;
  // Summed float lengths can stop a hair short of two bars; the margin prevents a last note of
  // almost no length.
  while (t < 2.0f * bar - 1e-3f) {
    // 0.5 is listed twice, so half of the draws give a half-beat note.
    const float lengths[4] = {0.5f, 0.5f, 1.0f, 0.25f};
    float len = lengths[rnd() % 4] * beat;
    if (t + len > 2.0f * bar) len = 2.0f * bar - t;
    const int step = static_cast<int>(rnd() % 5) - 2;
    degree = std::clamp(degree + step, 2, static_cast<int>(s.scale.size()) * 2 + 2);
    // One draw in seven leaves a rest. Time and degree have moved on all the same, so the next
    // note carries on from the unheard one.
    if (rnd() % 7 != 0) motif.push_back({t, len * 0.9f, degreeToMidi(degree), 0.5f});
    t += len;
  }
  for (int rep = 0; rep < s.bars / 2; ++rep) {
    for (std::size_t i = 0; i < motif.size(); ++i) {
      Note n = motif[i];
      n.start += static_cast<float>(rep) * 2.0f * bar;
      // On every second pass the last three notes are moved to the upper root or two degrees above
      // it, closing the phrase. Written as i + 3 >= size because size - 3 would wrap round for a
      // motif of fewer than three notes.
      if (rep % 2 == 1 && i + 3 >= motif.size()) n.midi = degreeToMidi(static_cast<int>(s.scale.size()) + (i % 3 == 0 ? 0 : 2));
      renderNote(out, n, s.lead, rate, s.seed + static_cast<std::uint32_t>(i));
    }
  }
  for (int b = 0; b < s.bars; ++b) {
    const int chord = s.chords[static_cast<std::size_t>(b) % s.chords.size()];
    for (int q = 0; q < 4; ++q) {
      const float start = static_cast<float>(b) * bar + static_cast<float>(q) * beat;
      // The bass alternates between the chord's degree and four degrees higher, two octaves down.
      // For chord 0 in the major scale on root 64 that is MIDI 40, then 47.
      const int d = chord + ((q % 2 == 1) ? 4 : 0);
      renderNote(out, {start, beat * 0.8f, degreeToMidi(d) - 24.0f, 0.45f}, s.bass, rate, s.seed + 100u);
    }
    for (int step = 0; step < 16; ++step) {
      const char c = s.beat[step];
      const float start = static_cast<float>(b) * bar + static_cast<float>(step) * beat * 0.25f;
      // The seed depends on the step and not on the bar, so each bar repeats exactly the same
      // hits.
      if (c == 'k') renderDrum(out, start, 0, rate, s.seed + static_cast<std::uint32_t>(step));
      if (c == 's') renderDrum(out, start, 1, rate, s.seed + static_cast<std::uint32_t>(step));
      if (c == 'h') renderDrum(out, start, 2, rate, s.seed + static_cast<std::uint32_t>(step));
    }
  }
  normalize(out, 0.8f);
  return out;
}

// The last note rings on this long after the run.
constexpr float kArpeggioRingSeconds = 0.4f;
float arpeggioSeconds(std::size_t notes, float noteSeconds) {
  // Four notes of 0.09 s give 0.36 + 0.4 = 0.76 s.
  return noteSeconds * static_cast<float>(notes) + kArpeggioRingSeconds;
}

std::vector<float> arpeggio(const std::vector<float>& notes, float noteSeconds, Voice voice, int rate) {
  std::vector<float> out = blank(arpeggioSeconds(notes.size(), noteSeconds), rate);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    renderNote(out, {noteSeconds * static_cast<float>(i), noteSeconds, notes[i], 0.6f}, voice, rate, 7u + static_cast<std::uint32_t>(i));
  }
  normalize(out, 0.8f);
  // A bell's 0.6 s tail is longer than the 0.4 s left after the run, so the buffer cuts it off
  // while sounding; the fade keeps that cut from clicking.
  fadeEdges(out, rate);
  return out;
}

std::vector<float> engineStart(int rate) {
  // Starter whine, a few coughs, then the engine catches at idle.
  std::vector<float> out = blank(kEngineStartSeconds, rate);
  Oscillator whine;
  Noise n{3};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = tAt(i, rate);
    // The whine climbs from 180 to 300 Hz while its volume pulses nine times a second between 0.2
    // and 1.0. It overlaps the engine, which comes in at 0.5 s, by 0.1 s.
    if (t < 0.6f) out[i] += 0.3f * whine.next(Wave::Saw, 180.0f + 200.0f * t, rate) * (0.6f + 0.4f * std::sin(2.0f * kPi * 9.0f * t)) +
                            0.05f * n.white();
  }
  // Fires at the same 32 Hz as "engine idle", so that loop can follow without a jump in pitch.
  const std::vector<float> idle = twoStroke(32.0f, false, rate, 41);
  const auto from = static_cast<std::size_t>(0.5f * static_cast<float>(rate));
  for (std::size_t i = from; i < out.size(); ++i) {
    const float t = tAt(i - from, rate);
    // The idle loop is about 0.81 s long and 0.9 s is needed, so the index wraps. The fade-in is
    // complete after 0.25 s, and the extra factor makes the catch louder than the settled idle.
    out[i] += idle[(i - from) % idle.size()] * std::min(1.0f, t * 4.0f) * (1.0f + 0.6f * std::exp(-t * 5.0f));
  }
  normalize(out, 0.85f);
  fadeEdges(out, rate);
  return out;
}

// A left and a right step, kFootstepSeconds apart: played at the walking
// pitch (about 1.8 at full pace) it falls at a brisk walker's two steps a
// second, in time with the figure's stride.
std::vector<float> footsteps(int rate) {
  constexpr float kStep = ClipLibrary::kFootstepSeconds;
  std::vector<float> out = blank(kFootstepsSeconds, rate);
  for (int step = 0; step < 2; ++step) {
    // A seed for each foot makes the two steps differ slightly.
    Noise n{static_cast<std::uint32_t>(200 + step)};
    LowPass lp;
    const auto begin = static_cast<std::size_t>(static_cast<float>(step) * kStep * static_cast<float>(rate));
    for (std::size_t k = 0; k < static_cast<std::size_t>(0.12f * static_cast<float>(rate)); ++k) {
      const float t = tAt(k, rate);
      // There is no bounds check here: the second step ends at 0.9 + 0.12 = 1.02 s, well inside
      // the 1.8 s buffer. A longer step or a shorter loop must keep that true.
      out[begin + k] += lp.process(n.white(), 900.0f, rate) * std::exp(-t * 35.0f) +
                        0.5f * std::sin(2.0f * kPi * 90.0f * t) * std::exp(-t * 40.0f);
    }
  }
  normalize(out, 0.7f);
  return out;
}

// Each scale lists one octave upward from 0, and compose adds 12 per octave. Its size gives
// degrees their meaning: degree 5 is 9 semitones up in the major scale but a full octave in a
// five-note one.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinorPentatonic{0, 3, 5, 7, 10};
const std::vector<int> kBhairav{0, 1, 4, 5, 7, 8, 11};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kMajorPentatonic{0, 2, 4, 7, 9};

}  // namespace

// Looks up a name by exact match; case and aliases are dealt with in ClipLibrary::resolve. The
// helpers build closures that capture by value, because those run long after this call has
// returned.
ClipRecipe clipRecipe(std::string_view name, int rate) {
  using Make = std::vector<float> (*)(int);
  const auto fixed = [rate](float seconds, Make make) { return ClipRecipe{framesFor(seconds, rate), [rate, make] { return make(rate); }}; };
  const auto band = [rate](float firingHz, bool offThrottle, std::uint32_t seed) {
    return ClipRecipe{twoStrokeFrames(firingHz, rate), [=] { return twoStroke(firingHz, offThrottle, rate, seed); }};
  };
  const auto noise = [rate](float seconds, float cutoff, float wobbleHz, std::uint32_t seed, float hpCut) {
    return ClipRecipe{noiseLoopFrames(seconds, rate), [=] { return noiseLoop(seconds, cutoff, wobbleHz, seed, rate, hpCut); }};
  };
  const auto swept = [rate](float seconds, float fromHz, float toHz, float q, std::uint32_t seed, float attack) {
    return ClipRecipe{framesFor(seconds, rate), [=] { return sweep(seconds, fromHz, toHz, q, seed, rate, attack); }};
  };
  const auto clicked = [rate](float seconds, float toneHz, float decay, std::uint32_t seed, float noiseMix) {
    return ClipRecipe{framesFor(seconds, rate), [=] { return click(seconds, toneHz, decay, seed, rate, noiseMix); }};
  };
  const auto notes = [rate](std::vector<float> midi, float noteSeconds, Voice voice) {
    // The count is taken before midi is moved into the closure; after the move the size could no
    // longer be relied on.
    const std::size_t frames = framesFor(arpeggioSeconds(midi.size(), noteSeconds), rate);
    return ClipRecipe{frames, [=, midi = std::move(midi)] { return arpeggio(midi, noteSeconds, voice, rate); }};
  };
  const auto tune = [rate](Style style) {
    const std::size_t frames = framesFor(tuneSeconds(style), rate);
    return ClipRecipe{frames, [rate, style = std::move(style)] { return compose(style, rate); }};
  };
  if (name == "engine low") return band(45.0f, false, 11);
  if (name == "engine medium") return band(75.0f, false, 12);
  if (name == "engine high") return band(115.0f, false, 13);
  if (name == "engine low off") return band(45.0f, true, 14);
  if (name == "engine medium off") return band(75.0f, true, 15);
  if (name == "engine high off") return band(115.0f, true, 16);
  if (name == "engine idle") return band(32.0f, false, 17);
  if (name == "engine start") return fixed(kEngineStartSeconds, engineStart);
  if (name == "horn") return fixed(kHornSeconds, horn);
  if (name == "siren") return fixed(kSirenSeconds, siren);
  if (name == "wind") return noise(2.0f, 700.0f, 0.4f, 21, 80.0f);
  if (name == "brake squeal") return fixed(kBrakeSquealSeconds, brakeSqueal);
  if (name == "crash") return fixed(kCrashSeconds, crash);
  if (name == "gear shift") return fixed(kGearShiftSeconds, gearShift);
  if (name == "blow off") return swept(0.5f, 5000.0f, 900.0f, 2.0f, 51, 0.01f);
  if (name == "boost") return noise(1.0f, 5000.0f, 3.0f, 52, 600.0f);
  if (name == "turbo") return fixed(kTurboSeconds, turbo);
  if (name == "reversing beep") return fixed(kReversingBeepSeconds, reversingBeep);
  if (name == "coin") return notes({83.0f, 88.0f}, 0.08f, Voice::Square);
  if (name == "checkpoint") return notes({72.0f, 76.0f, 79.0f, 84.0f}, 0.09f, Voice::Bell);
  if (name == "jingle") return notes({67.0f, 72.0f, 76.0f, 79.0f, 76.0f, 79.0f, 84.0f}, 0.16f, Voice::Square);
  if (name == "button slide") return swept(0.25f, 600.0f, 3000.0f, 1.5f, 61, 0.03f);
  if (name == "typing tick") return clicked(0.03f, 2200.0f, 200.0f, 62, 0.5f);
  if (name == "footsteps") return fixed(kFootstepsSeconds, footsteps);
  if (name == "radio 1") return tune({100.0f, kBhairav, 62, Voice::Sitar, Voice::Bass, "k..hs.h.k.khs.h.", 101u});
  if (name == "radio 2") return tune({124.0f, kMajor, 64, Voice::Square, Voice::Bass, "k.h.s.h.k.h.s.hh", 202u});
  if (name == "radio 3") return tune({82.0f, kMinorPentatonic, 57, Voice::Flute, Voice::Bass, "k...s...k.k.s...", 303u});
  if (name == "radio 4") return tune({138.0f, kDorian, 60, Voice::Saw, Voice::Bass, "k.hhs.hhk.hhs.hk", 404u});
  if (name == "radio 5") return tune({108.0f, kMixolydian, 67, Voice::Bell, Voice::Pluck, "k..k..s.k.h.s..h", 505u});
  if (name == "menu music") return tune({96.0f, kMajorPentatonic, 65, Voice::Pluck, Voice::Bass, "k...h...s...h...", 606u, 4, {0, 3, 4, 2}});
  if (name == "gameplay music") return tune({132.0f, kBhairav, 62, Voice::Saw, Voice::Bass, "k.hks.h.k.hks.hh", 707u, 4, {0, 1, 0, 4}});
  // An unknown name gives zero frames and an empty maker, which callers have to test before
  // calling it.
  return {};
}

// The clip keeps the requested name and rate even when no recipe matches; only its samples stay
// empty.
AudioClip synthesizeClip(std::string_view name, int rate) {
  AudioClip clip;
  clip.name = std::string(name);
  clip.sampleRate = rate;
  if (const ClipRecipe recipe = clipRecipe(name, rate); recipe.make) clip.samples = recipe.make();
  return clip;
}

}  // namespace engine
