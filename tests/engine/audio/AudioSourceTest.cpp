/*
 * Checks how an audio source keeps time and state with no sound device: the clock moves with the
 * frames the fixture runs, and pitch, pausing, looping and loss of focus change how it moves. The
 * usual test adds a source to an empty scene, starts it, runs for a while and compares
 * playbackTime() with the expected seconds, with some tolerance because the clock advances in
 * frame steps. The last tests need no scene and cover the volume range, filter gains and the
 * choice of output driver.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace {

// The clip holds seconds * rate samples, so 1 s at the default rate is 1000 of them. The low rate
// keeps the buffers small, and the clock tests depend only on the clip's length.
std::shared_ptr<const engine::AudioClip> toneClip(float seconds, int rate = 1000) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "tone";
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::sin(static_cast<float>(i) * 0.3f);
  return clip;
}

class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { startScene([](engine::Scene&) {}); }
  // This is the instance held by the engine's services, so pausing it here reaches the sources in
  // the scene.
  engine::AudioSystem& audio() { return engine.services().getOrCreate<engine::AudioSystem>(); }
  engine::AudioSource& addSource(float clipSeconds, bool playOnAwake = false) {
    // Set up while inactive, as a scene file would, so playOnAwake sees the clip.
    auto& obj = scene().createObject("Source");
    obj.setActive(false);
    auto& s = obj.addComponent<engine::AudioSource>();
    s.clip = toneClip(clipSeconds);
    s.playOnAwake = playOnAwake;
    obj.setActive(true);
    // A frame runs after activation, so a playOnAwake source has had its chance to start before
    // the test looks at it.
    frames(1);
    return s;
  }
};

TEST_F(AudioSourceTest, HeadlessEngineIsSilentButKeepsTheClock) {
  EXPECT_TRUE(audio().silent());
  auto& s = addSource(1.0f);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  runFor(0.5f);
  EXPECT_NEAR(s.playbackTime(), 0.5f, 0.03f);
}

TEST_F(AudioSourceTest, ClipEndsByItselfUnlessItLoops) {
  auto& once = addSource(1.0f);
  auto& looping = addSource(1.0f);
  looping.loop = true;
  once.play();
  looping.play();
  runFor(1.3f);
  EXPECT_FALSE(once.isPlaying());
  // A clip that has ended reports 0, not its full length.
  EXPECT_FLOAT_EQ(once.playbackTime(), 0.0f);
  EXPECT_TRUE(looping.isPlaying());
  // 1.3 s into a 1 s loop wraps round to 0.3 s.
  EXPECT_NEAR(looping.playbackTime(), 0.3f, 0.05f);
  looping.stop();
  EXPECT_FALSE(looping.isPlaying());
}

// A silent engine times a deferred clip by its promised length alone and
// never has its samples made.
TEST_F(AudioSourceTest, SilentEngineNeverMakesADeferredClip) {
  constexpr int kRate = 1000;
  constexpr std::size_t kFrames = 1000;  // 1 s
  int made = 0;
  // The maker counts its own calls, so `made` shows whether anything has asked for the samples.
  auto clip = engine::AudioClip::deferred("deferred tone", kRate, kFrames, [&made] {
    ++made;
    return std::vector<float>(kFrames, 0.5f);
  });
  auto& once = addSource(1.0f);
  auto& looping = addSource(1.0f);
  once.clip = clip;
  looping.clip = clip;
  looping.loop = true;
  once.play();
  looping.play();
  // A one-shot is a second route by which the engine could ask for the samples, so it is tried
  // too.
  once.playOneShot(clip);
  EXPECT_TRUE(once.isPlaying());
  runFor(1.3f);
  EXPECT_FALSE(once.isPlaying()) << "ended by the promised length";
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_NEAR(looping.playbackTime(), 0.3f, 0.05f);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->samplesMade());
  // pcm() is what sets off the making. Asking twice shows that the second call reuses the samples
  // of the first.
  EXPECT_EQ(clip->pcm().size(), kFrames);
  EXPECT_EQ(clip->pcm().size(), kFrames);
  EXPECT_EQ(made, 1) << "made once, on the first ask";
}

TEST_F(AudioSourceTest, PitchScalesTheClockAndPauseHoldsIt) {
  // Four seconds is longer than the clock gets to here, so neither the end of the clip nor a wrap
  // disturbs the numbers.
  auto& s = addSource(4.0f);
  s.pitch = 2.0f;
  s.play();
  runFor(0.5f);
  // Half a second at pitch 2 moves the clock by 1 s. After the pause another 0.25 s adds 0.5 s,
  // which gives the 1.5 s below.
  EXPECT_NEAR(s.playbackTime(), 1.0f, 0.05f);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  runFor(0.5f);
  EXPECT_NEAR(s.playbackTime(), 1.0f, 0.05f);
  s.unPause();
  runFor(0.25f);
  EXPECT_NEAR(s.playbackTime(), 1.5f, 0.05f);
  // Pitch 0 (an engine switched off) stands the clock still.
  s.pitch = 0.0f;
  runFor(0.5f);
  EXPECT_NEAR(s.playbackTime(), 1.5f, 0.05f);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipAndEndsOnItsOwn) {
  auto& s = addSource(2.0f);
  s.loop = true;
  s.play();
  runFor(0.5f);
  s.playOneShot(toneClip(0.3f));
  s.playOneShot(toneClip(0.6f), 0.5f);
  EXPECT_EQ(s.oneShotsPlaying(), 2u);
  runFor(0.4f);
  // After 0.4 s the 0.3 s one-shot is over and the 0.6 s one still runs; at 0.7 s both are gone.
  // The clip itself stands at 0.5 + 0.4 = 0.9 s.
  EXPECT_EQ(s.oneShotsPlaying(), 1u);
  EXPECT_NEAR(s.playbackTime(), 0.9f, 0.05f) << "the one-shots must not restart the clip";
  runFor(0.3f);
  EXPECT_EQ(s.oneShotsPlaying(), 0u);

  // On a source that plays nothing else, a one-shot alone counts as playing.
  auto& quiet = addSource(1.0f);
  quiet.playOneShot(toneClip(0.2f));
  EXPECT_TRUE(quiet.isPlaying());
  runFor(0.3f);
  EXPECT_FALSE(quiet.isPlaying());
  // A null clip is ignored, so it leaves no one-shot behind that would count as playing.
  quiet.playOneShot(nullptr);
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButThoseThatIgnoreIt) {
  auto& music = addSource(4.0f);
  auto& ui = addSource(4.0f);
  ui.ignoreListenerPause = true;
  music.play();
  ui.play();
  // Paused before any frame has run, so the held source must stay at about 0 while the other moves
  // on.
  audio().setPaused(true);
  runFor(0.5f);
  EXPECT_TRUE(music.isPlaying()) << "held, not stopped";
  EXPECT_TRUE(music.heldByListener());
  EXPECT_NEAR(music.playbackTime(), 0.0f, 0.03f);
  EXPECT_NEAR(ui.playbackTime(), 0.5f, 0.03f);
  // A one-shot started while held waits too.
  music.playOneShot(toneClip(0.2f));
  runFor(0.5f);
  EXPECT_EQ(music.oneShotsPlaying(), 1u);
  audio().setPaused(false);
  runFor(0.5f);
  // Half a second after the release the held clip has played 0.5 s, and the 0.2 s one-shot has run
  // out.
  EXPECT_NEAR(music.playbackTime(), 0.5f, 0.03f);
  EXPECT_EQ(music.oneShotsPlaying(), 0u);

  // Losing window focus holds everything, whatever it ignores.
  audio().setFocusPaused(true);
  const float before = ui.playbackTime();
  runFor(0.5f);
  EXPECT_FLOAT_EQ(ui.playbackTime(), before);
}

TEST_F(AudioSourceTest, GamePauseByTimeScaleDoesNotStopSound) {
  auto& s = addSource(4.0f);
  s.play();
  // A time scale of 0 stops game time, so the clock must follow unscaled time to reach 0.5 s.
  engine.time().setTimeScale(0.0f);
  runFor(0.5f);
  EXPECT_NEAR(s.playbackTime(), 0.5f, 0.03f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenLiveAndDisablingStops) {
  auto& s = addSource(4.0f, true);
  EXPECT_TRUE(s.isPlaying());
  // Deactivating the object stops the source at once, with no frame needed in between.
  s.sceneObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  // No clip: play is a no-op rather than a "playing" source that never ends.
  auto& empty = scene().createObject("Empty").addComponent<engine::AudioSource>();
  frames(1);
  empty.play();
  EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioSourceTest, CopiesShareSettingsButNotPlayback) {
  auto& s = addSource(4.0f);
  s.volume = 0.4f;
  s.loop = true;
  s.play();
  // The original is playing when it is copied, so a playback state carried over would show up in
  // the copy.
  auto& copy = scene().instantiate(s.sceneObject());
  auto* c = copy.getComponent<engine::AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->volume, 0.4f);
  EXPECT_TRUE(c->loop);
  EXPECT_FALSE(c->isPlaying());
}

TEST(AudioSystemTest, ListenerVolumeIsKeptInRange) {
  engine::AudioSystem a;
  a.setVolume(3.0f);
  EXPECT_FLOAT_EQ(a.volume(), 1.0f);
  a.setVolume(-1.0f);
  EXPECT_FLOAT_EQ(a.volume(), 0.0f);
  // Each ordered comparison with NaN is false, so a plain clamp would let it through. It has to
  // end up as full volume instead.
  a.setVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(a.volume(), 1.0f);
}

TEST(AudioFilterTest, CutOffsMapToShelfGains) {
  // A wide-open cut-off, high for the low-pass and low for the high-pass, must give unity gain so
  // that the sound is left unchanged. The 0.7071 below is 1/sqrt(2), the half-power level.
  EXPECT_FLOAT_EQ(engine::lowPassGainHF(22000.0f), 1.0f);
  EXPECT_FLOAT_EQ(engine::highPassGainLF(10.0f), 1.0f);
  EXPECT_NEAR(engine::lowPassGainHF(5000.0f), 0.7071f, 1e-3f);
  EXPECT_LT(engine::lowPassGainHF(500.0f), 0.11f);
  EXPECT_LT(engine::highPassGainLF(10000.0f), 0.03f);  // the turbo's whistle filter
  EXPECT_GT(engine::lowPassGainHF(10000.0f), engine::lowPassGainHF(1000.0f));
}

// A null choice stands for a player who has set nothing, as distinct from a choice that is set.
TEST(AudioDeviceTest, QuietDriversOnlyWhenNoCardAndNoChoiceOfThePlayer) {
  EXPECT_EQ(engine::quietOutputDrivers(false, nullptr), "pulse");
  EXPECT_EQ(engine::quietOutputDrivers(true, nullptr), "");
  EXPECT_EQ(engine::quietOutputDrivers(false, "alsa"), "") << "the player's choice stands";
  EXPECT_EQ(engine::quietOutputDrivers(false, ""), "");
}

}  // namespace
