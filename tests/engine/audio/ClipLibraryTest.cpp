#include "engine/assets/ClipLibrary.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/Synth.h"
#include "engine/math/MathUtil.h"

namespace {

TEST(ClipLibraryTest, EveryClipIsMadeOnceAndIsClean) {
  engine::ClipLibrary library;
  for (const auto& name : engine::ClipLibrary::names()) {
    const auto clip = library.get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 20.0f) << name;
    float peak = 0.0f;
    for (float s : clip->pcm()) {
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
    EXPECT_EQ(library.get(name), clip) << "cached";
  }
  EXPECT_EQ(library.cachedCount(), engine::ClipLibrary::names().size());
  EXPECT_EQ(library.get("kazoo"), nullptr);
}

// The library hands out clips before making them: the length a clip promises
// is what its sources time themselves by, so it must be exactly the length
// the recipe makes, and asking for the sound must give the recipe's sound.
TEST(ClipLibraryTest, DeferredClipsKeepTheirPromisedLengthAndSound) {
  engine::ClipLibrary library;
  for (const auto& name : engine::ClipLibrary::names()) {
    const auto clip = library.get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->samplesMade()) << name << " was made before anything asked to hear it";
    const engine::AudioClip whole = engine::synthesizeClip(name);
    EXPECT_EQ(clip->frameCount(), whole.samples.size()) << name;
    EXPECT_FLOAT_EQ(clip->length(), whole.length()) << name;
    EXPECT_EQ(clip->pcm(), whole.samples) << name;
    EXPECT_TRUE(clip->samplesMade()) << name;
    EXPECT_EQ(clip->toInt16(), whole.toInt16()) << name;
  }
}

// A game with a sound device makes what a scene asked for as it loads: each
// clip handed out is made once, clips made already are left alone.
TEST(ClipLibraryTest, MakingPendingClipsMakesEachHandedOutClipOnce) {
  engine::ClipLibrary library;
  const auto horn = library.get("horn");
  const auto siren = library.get("siren");
  ASSERT_NE(horn, nullptr);
  ASSERT_NE(siren, nullptr);
  horn->pcm();
  EXPECT_EQ(library.makePending(), 1u) << "only the siren was still waiting";
  EXPECT_TRUE(siren->samplesMade());
  EXPECT_EQ(library.makePending(), 0u);
}

// A clip sitting off zero thumps as its source starts and stops (every
// loop the engine restarts, every horn press) and eats the mix's headroom.
TEST(ClipLibraryTest, NoClipSitsOffZero) {
  for (const auto& name : engine::ClipLibrary::names()) {
    const auto clip = engine::synthesizeClip(name);
    double sum = 0.0;
    for (float v : clip.samples) sum += static_cast<double>(v);
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples.size())), 0.005) << name;
  }
}

// A naive square or saw folds its upper harmonics back below Nyquist as
// tones that belong to no note: the rasp of a cheap synth. At 3 kHz and
// 22050 Hz the seventh harmonic folds to 1050 Hz.
TEST(SynthTest, SquareAndSawStayBandLimitedAndCentred) {
  auto power = [](const std::vector<float>& x, float hz, int rate) {
    const double c = 2.0 * std::cos(2.0 * static_cast<double>(engine::kPi) * static_cast<double>(hz) / rate);
    double s1 = 0.0, s2 = 0.0;
    for (float v : x) {
      const double s0 = static_cast<double>(v) + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  };
  using engine::synth::Wave;
  for (const auto& [wave, width] : {std::pair{Wave::Square, 0.5f}, std::pair{Wave::Saw, 0.5f},
                                    std::pair{Wave::Square, 0.3f}}) {
    engine::synth::Oscillator o;
    std::vector<float> x(22050);
    double sum = 0.0;
    for (float& v : x) {
      v = o.next(wave, 3000.0f, 22050, width);
      sum += static_cast<double>(v);
    }
    const double fold = power(x, 1050.0f, 22050) / power(x, 3000.0f, 22050);
    EXPECT_LT(10.0 * std::log10(fold), -40.0) << static_cast<int>(wave) << " width " << width;
    EXPECT_NEAR(sum / static_cast<double>(x.size()), 0.0, 0.01) << static_cast<int>(wave) << " width " << width;
  }
}

TEST(ClipLibraryTest, RecordNamesFindTheirClipsWhateverTheCase) {
  engine::ClipLibrary library;
  for (const auto& [asked, made] : {std::pair{"Siren", "siren"}, std::pair{"Menu Theme", "menu music"},
                                    std::pair{"Highway Theme", "gameplay music"}, std::pair{"Jingle", "jingle"},
                                    std::pair{"Label Slide", "button slide"}, std::pair{"ENGINE HIGH", "engine high"}}) {
    const auto clip = library.get(asked);
    ASSERT_NE(clip, nullptr) << asked;
    EXPECT_EQ(clip, library.get(made)) << asked << " and " << made << " are one clip";
  }
  EXPECT_EQ(library.get(""), nullptr);
  EXPECT_EQ(library.get("Sirens"), nullptr);
}

TEST(ClipLibraryTest, LoopingClipsJoinWithoutAClick) {
  for (const char* name : {"engine low", "engine medium", "engine high", "engine idle", "engine high off", "horn",
                           "siren", "wind", "brake squeal", "turbo", "boost"}) {
    const auto clip = engine::synthesizeClip(name);
    ASSERT_FALSE(clip.samples.empty()) << name;
    // The jump across the seam is no bigger than the biggest step inside the clip.
    float step = 0.0f;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    EXPECT_LE(std::fabs(clip.samples.front() - clip.samples.back()), step * 1.05f) << name;
  }
}

TEST(ClipLibraryTest, EngineBandsRiseInPitchAndStationsDiffer) {
  auto crossings = [](const engine::AudioClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0.0f) != (c.samples[i] < 0.0f);
    return static_cast<float>(n) / c.length();
  };
  const float low = crossings(engine::synthesizeClip("engine low"));
  const float medium = crossings(engine::synthesizeClip("engine medium"));
  const float high = crossings(engine::synthesizeClip("engine high"));
  EXPECT_LT(low, medium);
  EXPECT_LT(medium, high);

  std::vector<engine::AudioClip> stations;
  for (int i = 1; i <= 5; ++i) stations.push_back(engine::synthesizeClip("radio " + std::to_string(i)));
  for (std::size_t i = 0; i < stations.size(); ++i)
    for (std::size_t j = i + 1; j < stations.size(); ++j)
      EXPECT_NE(stations[i].samples.size(), stations[j].samples.size()) << "stations " << i + 1 << " and " << j + 1
                                                                        << " share a tempo";
}

TEST(AudioClipTest, Int16RoundTripAndWavFile) {
  const auto clip = engine::AudioClip::fromInt16("x", {0, 16384, -32768, 32767}, 8000);
  EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples[2], -1.0f);
  EXPECT_NEAR(clip->toInt16()[1], 16384, 1);
  engine::AudioClip loud;
  loud.samples = {2.0f, -3.0f, std::nanf("")};
  const auto pcm = loud.toInt16();
  EXPECT_EQ(pcm[0], 32767);
  EXPECT_EQ(pcm[1], -32767);
  EXPECT_EQ(pcm[2], 0);
  const auto path = std::filesystem::temp_directory_path() / ("rickshaw-clip-" + std::to_string(::getpid()) + ".wav");
  ASSERT_TRUE(engine::writeWav(path, clip->samples, 8000));
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 8u);
  std::filesystem::remove(path);
}

}  // namespace
