/*
 * Checks the sounds of a car: which audio sources each controller gets, and how their volume and
 * pitch follow rpm, speed, direction and pedals. The sound component is fitted while the car is
 * being built, and its sources are looked at once a frame has run. Tests of a single rule write
 * the car's fields and call the sound method directly, whereas the driving tests let the scene run
 * and read what comes out. One-shot sounds get an object of their own that goes away after
 * playing, and the last tests follow its lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleTestScene.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/vehicle/AudioSourceFactory.h"
#include "vehicle/NewCar.h"
#include "vehicle/VehicleAddOns.h"
#include "vehicle/VehicleAudio.h"

namespace {

using engine::AudioSource;
using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;
using vehicle::VehicleAudio;

class VehicleAudioTest : public vehicle_testing::VehicleFixture {
 protected:
  // A plain controller on a still body, with the game's sounds fitted.
  NewCar& plainCar(std::function<void(NewCar&)> tune = {}) {
    // The tuning runs before the sounds are fitted, so switches such as useTurbo are already set
    // by then. The function is captured by value, which keeps it alive for as long as the builder
    // needs it.
    return bareController<NewCar>([tune](NewCar& c) {
      if (tune) tune(c);
      vehicle::fitVehicleAddOns(c.sceneObject());
    });
  }
  // Reads through the component without a check, so the car must have had its add-ons fitted.
  static VehicleAudio& audioOf(vehicle::CarControllerCore& car) { return *car.sceneObject().getComponent<VehicleAudio>(); }
  // The looping sources under the vehicle's group, leaving out the one-shots
  // of the start-up (engine start, a first gear change).
  static std::vector<std::string> sourceNames(vehicle::CarControllerCore& car) {
    // A car without a sound group gives an empty list, not a failure. The children are taken in
    // the order they hang under the group, which lets the tests compare the order as well as the
    // names.
    std::vector<std::string> names;
    if (engine::Transform* group = car.transform().find(packages::AudioSourceFactory::kGroupName))
      for (engine::Transform* c : group->children()) {
        const std::string& name = c->sceneObject().name();
        if (name != "Engine Start AudioSource" && name != "Gear Shifting AudioSource") names.push_back(name);
      }
    return names;
  }
  // Holds the controller still: no gearbox, no shift in progress.
  static void settle(vehicle::CarControllerCore& car) {
    // The routines go first: one stopped halfway through a shift never clears its own flags, so
    // changingGear and cutGas are reset here by hand.
    car.stopAllRoutines();
    car.canControl = false;
    car.changingGear = false;
    car.cutGas = false;
  }
};

TEST_F(VehicleAudioTest, PlainControllerMakesItsLoopingSourcesInOrder) {
  // Both switches are on because the expected list ends with the NOS and turbo sources.
  NewCar& car = plainCar([](NewCar& c) { c.useNOS = c.useTurbo = true; });
  frames(1);
  const std::vector<std::string> expected{"Engine Sound On AudioSource", "Engine Sound Off AudioSource",
                                          "Engine Sound Idle AudioSource", "Reverse Sound AudioSource",
                                          "Wind Sound AudioSource",        "Brake Sound AudioSource",
                                          "Horn/Siren Sound AudioSource",  "NOS Sound AudioSource",
                                          "NOS Blow",                      "Turbo Sound AudioSource"};
  EXPECT_EQ(sourceNames(car), expected);

  VehicleAudio& a = audioOf(car);
  struct Row {
    AudioSource* s;
    float minD, maxD, volume;
    bool loop, playing;
  };
  // Several sources play at volume 0 from the start and only need turning up later. Reversing,
  // horn and NOS also loop, but stay stopped until they are wanted; the blow sound is the one that
  // does not loop.
  const Row rows[] = {
      {a.engineSoundOn.get(), 5, 50, 0, true, true},   {a.engineSoundOff.get(), 5, 25, 0, true, true},
      {a.engineSoundIdle.get(), 5, 25, 0, true, true}, {a.reversingSound.get(), 1, 10, 0, true, false},
      {a.windSound.get(), 1, 10, 0, true, true},       {a.brakeSound.get(), 1, 10, 0, true, true},
      {a.hornSound.get(), 5, 50, 1, true, false},      {a.NOSSound.get(), 5, 10, 1, true, false},
      {a.blowSound.get(), 1, 10, 1, false, false},     {a.turboSound.get(), 0.1f, 0.5f, 0, true, true},
  };
  for (const Row& r : rows) {
    // A source that was not made shows up as null here and ends the test before its name is read.
    ASSERT_NE(r.s, nullptr);
    const std::string& name = r.s->sceneObject().name();
    EXPECT_FLOAT_EQ(r.s->minDistance, r.minD) << name;
    EXPECT_FLOAT_EQ(r.s->maxDistance, r.maxD) << name;
    EXPECT_FLOAT_EQ(r.s->volume, r.volume) << name;
    EXPECT_EQ(r.s->loop, r.loop) << name;
    EXPECT_EQ(r.s->isPlaying(), r.playing) << name;
    EXPECT_FLOAT_EQ(r.s->spatialBlend, 1.0f) << name << " is heard from where it is";
  }
  EXPECT_EQ(a.blowSound->clip, nullptr);
  EXPECT_FLOAT_EQ(a.turboSound->highPassCutoff, 10000.0f);
  EXPECT_FLOAT_EQ(a.turboSound->highPassResonance, 10.0f);
  // The engine sources stay silent until someone calls ApplyEngineSound.
  runFor(1.0f);
  EXPECT_FLOAT_EQ(a.engineSoundOn->volume, 0.0f);
  EXPECT_FLOAT_EQ(a.engineSoundIdle->volume, 0.0f);
}

TEST_F(VehicleAudioTest, ApplyEngineSoundSetsPitchStraightToTargetAndStopsWithTheEngine) {
  NewCar& car = plainCar();
  frames(1);
  VehicleAudio& a = audioOf(car);
  // Reaching the target pitch within a single call is expected for this step length, so any other
  // length stops the test here.
  ASSERT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);
  car.engineRunning = true;
  struct Case {
    float rpm, gas;
  };
  // The rpm rises to 7000 and then drops to 1200, so a pitch that lagged behind in either
  // direction would miss its target.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{3500.0f, 0.5f}, Case{7000.0f, 1.0f}, Case{1200.0f, 0.2f}}) {
    car.engineRPM = c.rpm;
    car.gasInput = c.gas;
    car.fuelInput = 1.0f;
    car.ApplyEngineSound(0.0f);
    // Pitch runs in a straight line from 0.75 at rest to 1.75 at 7000 rpm: 3500 gives 1.25 and
    // 1200 gives about 0.92.
    const float target = 0.75f + (1.75f - 0.75f) * std::min(c.rpm / 7000.0f, 1.0f);
    for (AudioSource* s : {a.engineSoundOn.get(), a.engineSoundOff.get(), a.engineSoundIdle.get()}) {
      EXPECT_NEAR(s->pitch, target, 1e-5f) << s->sceneObject().name() << " at " << c.rpm;
      EXPECT_GE(s->pitch, car.minEngineSoundPitch);
      EXPECT_TRUE(s->isPlaying());
    }
    // The idle layer fades out by 3500 rpm. At 1200 it is 0.85 x (1 - 0.343), about 0.56; at 7000
    // the sum would be negative and is held at 0.
    EXPECT_NEAR(a.engineSoundIdle->volume, 0.85f * std::max(0.0f, 1.0f - c.rpm / 3500.0f), 1e-5f);
    EXPECT_GE(a.engineSoundOn->volume, car.minEngineSoundVolume);
    EXPECT_LE(a.engineSoundOn->volume, car.maxEngineSoundVolume);
  }
  car.engineRunning = false;
  // One call is enough to take the pitch to 0 and stop all three sources; there is no fade to wait
  // for.
  car.ApplyEngineSound(0.0f);
  for (AudioSource* s : {a.engineSoundOn.get(), a.engineSoundOff.get(), a.engineSoundIdle.get()}) {
    EXPECT_FLOAT_EQ(s->pitch, 0.0f);
    EXPECT_FALSE(s->isPlaying()) << s->sceneObject().name();
  }
}

TEST_F(VehicleAudioTest, HighBeamKeySoundsTheHornUntilReleasedAndAFittedSirenReplacesIt) {
  NewCar& car = plainCar();
  frames(1);
  VehicleAudio& a = audioOf(car);
  EXPECT_EQ(a.hornSound->clip, engine.services().getOrCreate<engine::ClipLibrary>().get("horn"));
  // The same key switches the high beam on and sounds the horn, so both are checked while it is
  // held down.
  engine.input().pressKey("k");
  frames(3);
  EXPECT_TRUE(car.highBeamHeadLightsOn);
  EXPECT_TRUE(a.hornSound->isPlaying());
  engine.input().releaseKey("k");
  frames(2);
  EXPECT_FALSE(a.hornSound->isPlaying());

  engine.scenes().unloadAll();
  // The key is made from the vehicle's object name and has to be stored before the second car is
  // built, as the horn's clip is looked at right after its first frame.
  engine.store().setInt(progress::keys::sirenAttachedKey("Car"), 1);
  const auto& properties = engine.services().set(std::make_shared<packages::GameProperties>());
  NewCar& police = plainCar();
  frames(1);
  const auto siren = engine.services().getOrCreate<engine::ClipLibrary>().get(properties.sirenClip);
  // Without this, a siren clip that failed to load could match a horn that has no clip either, and
  // the comparison would pass.
  ASSERT_NE(siren, nullptr);
  EXPECT_EQ(audioOf(police).hornSound->clip, siren);
}

TEST_F(VehicleAudioTest, ReversingWindAndBrakeFollowTheVehicle) {
  NewCar& car = plainCar();
  frames(1);
  VehicleAudio& a = audioOf(car);
  car.direction = -1;
  // Volume and pitch are both speed / 60, capped at 1: 30 km/h gives 0.5, while 60 and 90 give the
  // same full value.
  for (const auto& [kmh, expected] : {std::pair{60.0f, 1.0f}, std::pair{90.0f, 1.0f}, std::pair{30.0f, 0.5f}}) {
    car.speed = kmh;
    a.reversing(car);
    EXPECT_TRUE(a.reversingSound->isPlaying());
    EXPECT_FLOAT_EQ(a.reversingSound->volume, expected) << kmh;
    EXPECT_FLOAT_EQ(a.reversingSound->pitch, expected) << kmh;
  }
  car.direction = 1;
  // Leaving reverse both stops the source and zeroes its volume, so no old level is left for the
  // next time.
  a.reversing(car);
  EXPECT_FALSE(a.reversingSound->isPlaying());
  EXPECT_FLOAT_EQ(a.reversingSound->volume, 0.0f);

  // The wind grows evenly up to 0.1 at 300 km/h and stays there, so 150 gives 0.05 and 400 gives
  // no more than 300.
  for (const auto& [kmh, expected] : {std::pair{300.0f, 0.1f}, std::pair{400.0f, 0.1f}, std::pair{150.0f, 0.05f}}) {
    car.speed = kmh;
    a.windAndBrake(car);
    EXPECT_FLOAT_EQ(a.windSound->volume, expected) << kmh;
    EXPECT_GE(a.windSound->pitch, 0.9f);
    EXPECT_LE(a.windSound->pitch, 1.0f);
  }
}

TEST_F(VehicleAudioTest, PlayControllerLayersItsEngineBandsByAudioType) {
  using Type = Kestro_CarControllerV3::AudioType;
  const std::vector<std::string> common{"Reverse Sound AudioSource", "Wind Sound AudioSource",
                                        "Brake Sound AudioSource"};
  struct Case {
    Type type;
    std::vector<std::string> engine;
  };
  // Each band comes as a pair, one source for pulling and an Off twin, and the idle layer is there
  // once at the end. Type Off removes the engine sources only.
  const Case cases[] = {
      {Type::OneSource,
       {"Engine Sound High AudioSource", "Engine Sound High Off AudioSource", "Engine Sound Idle AudioSource"}},
      {Type::TwoSource,
       {"Engine Sound High AudioSource", "Engine Sound High Off AudioSource", "Engine Sound Low AudioSource",
        "Engine Sound Low Off AudioSource", "Engine Sound Idle AudioSource"}},
      {Type::ThreeSource,
       {"Engine Sound High AudioSource", "Engine Sound High Off AudioSource", "Engine Sound Medium AudioSource",
        "Engine Sound Medium Off AudioSource", "Engine Sound Low AudioSource", "Engine Sound Low Off AudioSource",
        "Engine Sound Idle AudioSource"}},
      {Type::Off, {}},
  };
  for (const Case& c : cases) {
    Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([&c](Kestro_CarControllerV3& k) {
      k.audioType = c.type;
      vehicle::fitVehicleAddOns(k.sceneObject());
    });
    frames(1);
    std::vector<std::string> expected = c.engine;
    // Reverse, wind and brake come after the engine sources whatever the audio type, so they are
    // added to the end of each expected list.
    expected.insert(expected.end(), common.begin(), common.end());
    EXPECT_EQ(sourceNames(car), expected) << static_cast<int>(c.type);
    VehicleAudio& a = audioOf(car);
    EXPECT_EQ(a.hornSound.get(), nullptr) << "the play controller has no horn";
    // Type Off has no such source, so the check is skipped for it. In the other types the twin
    // plays the same clip as the high band, muffled by the low-pass filter.
    if (a.engineSoundHighOff) {
      EXPECT_FLOAT_EQ(a.engineSoundHighOff->lowPassCutoff, 3000.0f);
      EXPECT_EQ(a.engineSoundHighOff->clip, a.engineSoundHigh->clip);
    }
    engine.scenes().unloadAll();
  }
}

TEST_F(VehicleAudioTest, PlayControllerEngineFollowsRpmAndGoesQuietWhenStopped) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
  frames(1);
  VehicleAudio& a = audioOf(car);
  // Comes after the first frame, which has set the car going. A start or shift still running could
  // otherwise cut the gas and change the volumes checked below.
  settle(car);
  car.engineRunning = true;
  car.fuelInput = 1.0f;
  car.gasInput = 1.0f;
  car.engineRPM = 3500.0f;
  a.engineBands(car);
  // 3500 is half of 7000 rpm, so half of the pitch range of 1.0 is added to 0.75, giving 1.25.
  const float expectedPitch = 0.75f + 1.0f * 0.5f;
  EXPECT_NEAR(a.engineSoundHigh->pitch, expectedPitch, 1e-5f);
  EXPECT_NEAR(a.engineSoundIdle->pitch, expectedPitch, 1e-5f);
  // Full gas gives the pulling source its whole volume and leaves nothing for the Off twin.
  EXPECT_NEAR(a.engineSoundHigh->volume, car.maxEngineSoundVolume, 1e-5f);
  EXPECT_NEAR(a.engineSoundHighOff->volume, 0.0f, 1e-5f);
  // Unlike on the plain controller, where the idle layer is already silent at 3500 rpm, here it is
  // still at half volume.
  EXPECT_NEAR(a.engineSoundIdle->volume, 0.5f, 1e-5f);
  // An engine that died with an empty tank makes no engine noise.
  car.engineRunning = false;
  car.fuelInput = 0.0f;
  car.engineRPM = 0.0f;
  a.engineBands(car);
  EXPECT_FLOAT_EQ(a.engineSoundHigh->volume, 0.0f);
  EXPECT_FLOAT_EQ(a.engineSoundHighOff->volume, 0.0f);
  EXPECT_FLOAT_EQ(a.engineSoundIdle->volume, 0.0f);
}

TEST_F(VehicleAudioTest, DrivenRickshawSoundsItsEngineWindAndBrakes) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  VehicleAudio& a = audioOf(car);
  runFor(0.5f);
  EXPECT_TRUE(a.engineSoundIdle->isPlaying());
  EXPECT_GT(a.engineSoundIdle->volume, 0.3f) << "idling";
  EXPECT_NEAR(a.windSound->volume, 0.0f, 1e-3f);
  holdGas(1.0f);
  runFor(6.0f);
  EXPECT_GT(a.engineSoundHigh->volume, 0.5f) << "pulling";
  EXPECT_GT(a.engineSoundHigh->pitch, 1.1f);
  EXPECT_GT(a.windSound->volume, 0.01f) << "wind at " << car.speed << " km/h";
  // Compared with exactly 0: while pulling, the brake source must be silent, not just quiet.
  EXPECT_FLOAT_EQ(a.brakeSound->volume, 0.0f);
  holdGas(-1.0f);
  float squeal = 0.0f, coasting = 0.0f;
  // The squeal changes as the car slows down, so the loudest value over 50 frames is kept; a
  // single reading could fall in a quiet moment. The Off twin is caught the same way after the gas
  // is released.
  for (int i = 0; i < 50; ++i) {
    frames(1);
    squeal = std::max(squeal, a.brakeSound->volume);
    coasting = std::max(coasting, a.engineSoundHighOff->volume);
  }
  EXPECT_GT(squeal, 0.01f) << "the brakes squeal";
  EXPECT_LE(squeal, settings().maxBrakeSoundVolume);
  EXPECT_GT(coasting, 0.5f) << "off the throttle";
}

TEST_F(VehicleAudioTest, ParkedAndReactivatedRickshawGetsItsRunningSoundsBack) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  VehicleAudio& a = audioOf(car);
  runFor(0.2f);
  car.sceneObject().setActive(false);
  frames(2);
  EXPECT_FALSE(a.windSound->isPlaying());
  // Switching the object off stopped playback, so the sources that normally run all the time have
  // to be started again; setting a volume on a stopped source would not be heard.
  car.sceneObject().setActive(true);
  frames(2);
  for (AudioSource* s : {a.engineSoundHigh.get(), a.engineSoundHighOff.get(), a.engineSoundIdle.get(),
                         a.windSound.get(), a.brakeSound.get()})
    EXPECT_TRUE(s->isPlaying()) << s->sceneObject().name();
  // Not every looping source may be restarted: the car is not in reverse, so this one stays off.
  EXPECT_FALSE(a.reversingSound->isPlaying());
}

TEST_F(VehicleAudioTest, OneShotsRemoveThemselvesAndMissingClipsAreSkipped) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
  frames(1);
  settle(car);
  VehicleAudio& a = audioOf(car);
  car.startShift(2);
  frames(1);
  // The reference turns false once the object it names is destroyed, so it tells whether the
  // one-shot still exists.
  ASSERT_TRUE(a.gearShiftingSound);
  EXPECT_TRUE(a.gearShiftingSound->isPlaying());
  EXPECT_FLOAT_EQ(a.gearShiftingSound->volume, settings().maxGearShiftingSoundVolume);
  // The clip's length is read before time runs, while the source is still there; the 0.2 s leaves
  // room for its removal.
  runFor(a.gearShiftingSound->clip->length() + 0.2f);
  EXPECT_FALSE(a.gearShiftingSound) << "the one-shot's object is gone once played out";

  // With no clips to choose from, a shift and a crash must make no source at all, rather than an
  // object with nothing to play.
  settings().gearShiftingClips.clear();
  settings().crashClips.clear();
  car.startShift(1);
  a.playCrashSound(car);
  frames(1);
  EXPECT_FALSE(a.gearShiftingSound);
  EXPECT_FALSE(a.crashSound);
}

// Many shifts, with the vehicle's sounds on or switched off (by the player's
// sound button, or by the race once a rickshaw is past the line): the scene
// holds no more objects afterwards than before.
TEST_F(VehicleAudioTest, ManyGearShiftsLeaveNoSoundObjectsBehind) {
  enum class Sounds { On, OffBeforeShifting, OffDuringAClick };
  const struct {
    const char* name;
    Sounds sounds;
  } cases[] = {{"sounds on", Sounds::On},
               {"sounds switched off before shifting", Sounds::OffBeforeShifting},
               {"sounds switched off while a click plays", Sounds::OffDuringAClick}};
  constexpr int kShifts = 150;
  constexpr int kFramesPerShift = 20;  // longer than any shift click
  constexpr float kStartUpSeconds = 5.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
        [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
    frames(1);
    settle(car);
    runFor(kStartUpSeconds);  // the start-up's own one-shots play out
    engine::Scene& scene = *engine.scenes().activeScene();
    engine::SceneObject& sounds = car.transform().find(packages::AudioSourceFactory::kGroupName)->sceneObject();
    // Counted only after the start-up sounds are gone. Counting them in would set the mark too
    // high, which could hide objects left behind and would spoil the exact comparison at the end.
    const std::size_t before = scene.objectCount();
    if (c.sounds == Sounds::OffBeforeShifting) sounds.setActive(false);
    for (int i = 0; i < kShifts; ++i) {
      // Alternates between index 2 and 1, so that each call asks for a different gear than the one
      // before.
      car.startShift(i % 2 == 0 ? 2 : 1);
      frames(1);
      if (c.sounds == Sounds::OffDuringAClick && i == 0) {
        EXPECT_TRUE(audioOf(car).gearShiftingSound);
        // The click is cut off in the middle of playing. Its object still has to go, though a
        // source under an inactive object does not play to its end.
        sounds.setActive(false);
      }
      frames(kFramesPerShift);
      // One object more is allowed, for a click that may still be there. The loop stops at the
      // first excess, so a leak is reported once and not for each later shift.
      if (scene.objectCount() > before + 1) {
        ADD_FAILURE() << scene.objectCount() - before << " objects more after shift " << i;
        break;
      }
    }
    // The group is switched on again and given another shift's worth of frames, so that anything
    // held back can clear itself. After that no extra object is allowed.
    sounds.setActive(true);
    frames(kFramesPerShift);
    EXPECT_EQ(scene.objectCount(), before);
  }
}

// A shift's click is heard to its end: a pause of the listener holds it (and
// keeps its object), a game paused by time scale lets it play on, and once
// played out it is gone.
TEST_F(VehicleAudioTest, GearShiftClickPlaysItsWholeClipThroughPauses) {
  enum class Pause { None, Listener, TimeScale };
  const struct {
    const char* name;
    Pause pause;
  } cases[] = {{"no pause", Pause::None}, {"listener paused", Pause::Listener}, {"time scale 0", Pause::TimeScale}};
  constexpr float kFrameSeconds = 0.02f;
  constexpr int kPauseFrames = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
        [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
    frames(1);
    settle(car);
    VehicleAudio& a = audioOf(car);
    auto& audio = engine.services().getOrCreate<engine::AudioSystem>();
    car.startShift(2);
    // A reference of the test's own to this one click, which turns false when its object is
    // destroyed. The clip's length is read now because the clip cannot be reached through it
    // later.
    const engine::Ref<AudioSource> click = a.gearShiftingSound;
    ASSERT_TRUE(click);
    const float length = click->clip->length();
    // Both kinds of pause begin only after the click has started, so they catch it while playing.
    if (c.pause == Pause::Listener) audio.setPaused(true);
    if (c.pause == Pause::TimeScale) engine.time().setTimeScale(0.0f);
    float heard = 0.0f;  // s of the clip's clock that ran while it was alive
    int frame = 0;
    // Ends when the click is gone, or after 200 frames at the latest, so a click that never goes
    // away fails the test instead of hanging it.
    for (; click && frame < kPauseFrames * 2; ++frame) {
      if (frame == kPauseFrames) {
        // The loop goes on only while the click exists, and one that was not held has played out
        // before frame 100. Getting here under any other pause is therefore a failure in itself.
        EXPECT_EQ(static_cast<bool>(click), c.pause == Pause::Listener) << "held through the pause, and only then";
        audio.setPaused(false);
        engine.time().setTimeScale(1.0f);
      }
      // Frames in which the listener holds the click do not count, so the sum can be compared with
      // the clip's length whatever the pause was.
      if (!click->heldByListener()) heard += kFrameSeconds;
      frames(1, kFrameSeconds);
    }
    EXPECT_FALSE(click) << "the click's object is gone once played out";
    // The lower bound catches a click that is cut short. The upper one allows three frames, 0.06
    // s, for the end to be noticed and the object to be removed.
    EXPECT_GE(heard, length);
    EXPECT_LE(heard, length + 3.0f * kFrameSeconds);
  }
}

}  // namespace
