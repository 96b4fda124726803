/*
 * Checks the sound itself by rendering the mix to samples and measuring them: RMS for loudness,
 * zero crossings for pitch and brightness. The tests play a looping engine clip, render a stretch,
 * change a setting and render again to compare the two. A frame is run after a change and before
 * the next render, so that the engine can pass the new setting on to the mix.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

// Counts sign changes, with 0 taken as positive. A 100 Hz sine crosses about 200 times a second,
// so counts can be compared directly only between renders of equal length.
int zeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
  return n;
}

float rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * static_cast<double>(v);
  // An empty buffer gives 0 rather than a division by zero.
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Renders the OpenAL mix into memory through the loopback device.
class LoopbackMixTest : public testing_support::EngineFixture {
 protected:
  static constexpr int kRate = 44100;
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so no scene is started, and the test body is not run either.
    if (!engine.services().getOrCreate<engine::AudioSystem>().openLoopback(kRate, log))
      GTEST_SKIP() << "OpenAL has no loopback device here";
    startScene([](engine::Scene&) {});
  }
  engine::AudioSystem& audio() { return engine.services().getOrCreate<engine::AudioSystem>(); }
  engine::AudioSource& engineBand(float pitch) {
    auto& s = scene().createObject("Engine").addComponent<engine::AudioSource>();
    s.clip = engine.services().getOrCreate<engine::ClipLibrary>().get("engine medium");
    s.loop = true;
    s.pitch = pitch;
    s.play();
    frames(1);
    return s;
  }
  std::vector<float> listen(float seconds) {
    // 44100 / 20 = 2205 frames, or 50 ms, are rendered and dropped so that the onset does not
    // count in the measurement.
    audio().render(kRate / 20);  // past the start of the voice
    return audio().render(static_cast<int>(seconds * static_cast<float>(kRate)));
  }
};

TEST_F(LoopbackMixTest, EngineBandAtHigherPitchSoundsHigher) {
  auto& s = engineBand(1.0f);
  const auto low = listen(0.5f);
  s.pitch = 1.6f;
  frames(1);
  const auto high = listen(0.5f);
  // Silence has no crossings and would make the ratio below meaningless, so the test stops here.
  ASSERT_GT(rms(low), 0.01f) << "the engine band should be audible";
  // Pitch 1.6 should give about 1.6 times the crossings; the bounds leave 0.25 either way.
  const float ratio = static_cast<float>(zeroCrossings(high)) / static_cast<float>(zeroCrossings(low));
  EXPECT_GT(ratio, 1.35f);
  EXPECT_LT(ratio, 1.85f);
}

TEST_F(LoopbackMixTest, ListenerVolumeAndPauseSilenceTheMix) {
  auto& s = engineBand(1.0f);
  const float loud = rms(listen(0.2f));
  audio().setVolume(0.0f);
  frames(1);
  EXPECT_LT(rms(listen(0.2f)), loud * 0.02f);
  s.ignoreListenerVolume = true;
  frames(1);
  EXPECT_GT(rms(listen(0.2f)), loud * 0.5f);
  // The source still ignores the listener's volume, so the silence that follows can only come from
  // the pause.
  audio().setPaused(true);
  frames(1);
  EXPECT_LT(rms(listen(0.2f)), loud * 0.02f);
}

TEST_F(LoopbackMixTest, LowPassDullsTheSound) {
  auto& s = engineBand(1.0f);
  const auto open = listen(0.5f);
  // Taking out the high frequencies removes small ripples round zero, so fewer crossings are left.
  s.lowPassCutoff = 400.0f;
  frames(1);
  const auto dull = listen(0.5f);
  EXPECT_LT(zeroCrossings(dull), zeroCrossings(open));
}

TEST_F(LoopbackMixTest, DistantPositionalSourceIsQuieter) {
  auto& s = engineBand(1.0f);
  // Distance matters only to a positional source, so the blend is set fully to positional before
  // the two places are compared.
  s.spatialBlend = 1.0f;
  s.minDistance = 1.0f;
  s.maxDistance = 100.0f;
  s.transform().setPosition({0, 0, 1});
  frames(1);
  const float nearLevel = rms(listen(0.2f));
  s.transform().setPosition({0, 0, 40});
  frames(1);
  const float farLevel = rms(listen(0.2f));
  EXPECT_LT(farLevel, nearLevel * 0.2f);
}

}  // namespace
