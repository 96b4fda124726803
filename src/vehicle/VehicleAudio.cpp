/*
 * Creates a vehicle's audio sources and steers their volume and pitch from the controller's state.
 * The type of the controller decides the engine sound: Kestro_CarControllerV3 gets layered bands
 * mixed in every engine step, any other gets on, off and idle loops that are updated when
 * vehicleApplyEngineSound is called. vehicleCreated makes the lasting loops, mostly silent at
 * first, and the later callbacks adjust them. Wind, brake and horn follow the frame, while
 * reversing, turbo and NOS follow the engine step. Sources may be missing, so nearly every use
 * tests the reference first.
 */
#include "vehicle/VehicleAudio.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/math/MathUtil.h"
#include "engine/store/ProgressStore.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/vehicle/AudioSourceFactory.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace vehicle {

using engine::AudioSource;
using engine::clamp;
using engine::clamp01;
using engine::lerp;
using packages::AudioSourceFactory;

namespace {

// Gives null for any other controller, which is how the rest of the code tells the two kinds
// apart.
Kestro_CarControllerV3* playController(CarControllerCore& car) { return dynamic_cast<Kestro_CarControllerV3*>(&car); }

// Callers repeat this every frame or step, so play is issued only when the sound is not already
// running.
void startIfStopped(const engine::Ref<AudioSource>& s) {
  if (s && !s->isPlaying()) s->play();
}

void stopIfPlaying(const engine::Ref<AudioSource>& s) {
  if (s && s->isPlaying()) s->stop();
}

}  // namespace

// After cloning, the references have to be led over to the copy's own sources. A new source field
// must join this list, or it is left out of the remapping.
void VehicleAudio::remapReferences(const engine::CloneMap& map) {
  for (auto* r : {&engineSoundOn, &engineSoundOff, &engineSoundIdle, &engineSoundHigh, &engineSoundMed, &engineSoundLow,
                  &engineSoundHighOff, &engineSoundMedOff, &engineSoundLowOff, &reversingSound, &windSound, &brakeSound,
                  &hornSound, &NOSSound, &blowSound, &turboSound, &engineStartSound, &gearShiftingSound, &crashSound})
    r->remap(map);
}

std::shared_ptr<const engine::AudioClip> VehicleAudio::clipNamed(const std::string& name) const {
  if (name.empty()) return nullptr;
  return service<engine::ClipLibrary>().get(name);
}

// The empty check must come first, because size() - 1 on an empty list would wrap round to a huge
// upper bound.
std::shared_ptr<const engine::AudioClip> VehicleAudio::randomClip(const std::vector<std::string>& names) {
  if (names.empty()) return nullptr;
  std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
  return clipNamed(names[pick(random_)]);
}

// Starting is done here through startLoop, so the loop gets its offset. With playNow false the
// source waits for a later start, as the reversing, horn and NOS sounds do.
AudioSource& VehicleAudio::loopSource(CarControllerCore& car, const std::string& name, float minDistance,
                                      float maxDistance, float volume, std::shared_ptr<const engine::AudioClip> clip,
                                      bool playNow) {
  AudioSource& source = AudioSourceFactory::NewAudioSource(car.sceneObject(), name, minDistance, maxDistance, volume,
                                                           std::move(clip), true, false, false);
  if (playNow) startLoop(source);
  return source;
}

// A grid of rickshaws plays the same clips at nearly the same pitch; started
// together from the top, they sum into one hollow, swooshing drone. Each
// loop starts at a point of its own in its clip instead.
void VehicleAudio::startLoop(AudioSource& source) {
  source.play();
  // Without a clip of some length there is no range to draw an offset from, so the source is left
  // as play put it.
  if (!source.clip || source.clip->length() <= 0.0f) return;
  std::uniform_real_distribution<float> at(0.0f, source.clip->length());
  source.setPlaybackTime(at(loopOffsets_));
}

void VehicleAudio::startLoopIfStopped(const engine::Ref<AudioSource>& source) {
  if (source && !source->isPlaying()) startLoop(*source);
}

// The plain controller fills engineSoundOn and the play controller the high band, so one call
// serves both. The result is null when neither was made, for instance with the audio type Off.
AudioSource* VehicleAudio::onLoadSource() const {
  if (engineSoundOn) return engineSoundOn.get();
  return engineSoundHigh.get();
}

AudioSource* VehicleAudio::offLoadSource() const {
  if (engineSoundOff) return engineSoundOff.get();
  return engineSoundHighOff.get();
}

// --- Creation ----------------------------------------------------------------

void VehicleAudio::onEnabled() {
  // Switching the vehicle off stopped every source under it.
  for (const auto* s : {&engineSoundHigh, &engineSoundMed, &engineSoundLow, &engineSoundHighOff, &engineSoundMedOff,
                        &engineSoundLowOff, &windSound, &brakeSound, &turboSound})
    startLoopIfStopped(*s);
  auto* car = sceneObject().getComponent<CarControllerCore>();
  if (!car) return;
  // The play controller's idle loop must be started again here, because engineBands sets only its
  // volume and pitch. The plain controller's loops wait for a running engine, since
  // vehicleApplyEngineSound stops them once the engine is off.
  if (playController(*car) || car->engineRunning) startLoopIfStopped(engineSoundIdle);
  if (car->engineRunning && !playController(*car)) {
    startLoopIfStopped(engineSoundOn);
    startLoopIfStopped(engineSoundOff);
  }
}

void VehicleAudio::vehicleCreated(CarControllerCore& car) {
  // Seeded by who and where the vehicle is: every run sounds the same, and
  // no two rickshaws of a grid start their loops alike.
  const engine::Vector3 at = car.transform().position();
  // The shift keeps the two hashes from cancelling out when x and z are equal.
  const std::size_t where = std::hash<float>{}(at.x) ^ (std::hash<float>{}(at.z) << 1u);
  loopOffsets_.seed(static_cast<std::uint32_t>(std::hash<std::string>{}(car.sceneObject().name()) ^ where));
  // The play controller gets no horn source from here, and vehicleFrame skips horn for it as well.
  if (playController(car)) {
    makeBandSources(car);
    makeCommonSources(car, false);
  } else {
    if (!engineSoundOn) engineSoundOn = loopSource(car, "Engine Sound On AudioSource", 5.0f, 50.0f, 0.0f, engineClipOn, true);
    if (!engineSoundOff)
      engineSoundOff = loopSource(car, "Engine Sound Off AudioSource", 5.0f, 25.0f, 0.0f, engineClipOff, true);
    if (!engineSoundIdle)
      engineSoundIdle = loopSource(car, "Engine Sound Idle AudioSource", 5.0f, 25.0f, 0.0f, engineClipIdle, true);
    makeCommonSources(car, true);
  }
}

// The car must be a Kestro_CarControllerV3, since the cast is dereferenced unchecked;
// vehicleCreated tests that before calling. With the audio type Off not even the idle loop is
// made, and engineBands then returns at once for want of the high band.
void VehicleAudio::makeBandSources(CarControllerCore& car) {
  Kestro_CarControllerV3& play = *playController(car);
  using Type = Kestro_CarControllerV3::AudioType;
  if (play.audioType == Type::Off) return;
  const bool madeOff = play.autoCreateEngineOffSounds;
  const bool two = play.audioType == Type::TwoSource, three = play.audioType == Type::ThreeSource;
  // Makes one band's pair of loops, on and off the throttle, and keeps any source that is already
  // set. With madeOff the off loop plays the same clip as the on loop, through a low-pass filter;
  // otherwise it has a clip of its own.
  auto band = [&](engine::Ref<AudioSource>& on, engine::Ref<AudioSource>& off, const char* onName, const char* offName,
                  float maxDistance, const std::shared_ptr<const engine::AudioClip>& clip,
                  const std::shared_ptr<const engine::AudioClip>& ownOffClip) {
    if (!on) on = loopSource(car, onName, 5.0f, maxDistance, 0.0f, clip, true);
    if (!off) {
      off = loopSource(car, offName, 5.0f, maxDistance, 0.0f, madeOff ? clip : ownOffClip, true);
      // Off the throttle the same engine sounds muffled.
      if (madeOff) AudioSourceFactory::NewLowPassFilter(*off, 3000.0f);
    }
  };
  // The high band is made for every type but Off, the low one for two or three sources, and the
  // medium one for three alone.
  band(engineSoundHigh, engineSoundHighOff, "Engine Sound High AudioSource", "Engine Sound High Off AudioSource", 50.0f,
       engineClipHigh, engineClipHighOff);
  if (three)
    band(engineSoundMed, engineSoundMedOff, "Engine Sound Medium AudioSource", "Engine Sound Medium Off AudioSource",
         50.0f, engineClipMed, engineClipMedOff);
  if (two || three)
    band(engineSoundLow, engineSoundLowOff, "Engine Sound Low AudioSource", "Engine Sound Low Off AudioSource", 25.0f,
         engineClipLow, engineClipLowOff);
  if (!engineSoundIdle)
    engineSoundIdle = loopSource(car, "Engine Sound Idle AudioSource", 5.0f, 25.0f, 0.0f, engineClipIdle, true);
}

void VehicleAudio::makeCommonSources(CarControllerCore& car, bool withHorn) {
  packages::VehicleSettings& s = car.KestroSettings();
  if (!reversingSound)
    reversingSound = loopSource(car, "Reverse Sound AudioSource", 1.0f, 10.0f, 0.0f, clipNamed(s.reversingClip), false);
  // The wind and brake loops run from the start at volume 0, and windAndBrake only turns them up
  // or down. The reversing loop is started and stopped instead.
  if (!windSound) windSound = loopSource(car, "Wind Sound AudioSource", 1.0f, 10.0f, 0.0f, clipNamed(s.windClip), true);
  if (!brakeSound)
    brakeSound = loopSource(car, "Brake Sound AudioSource", 1.0f, 10.0f, 0.0f, clipNamed(s.brakeClip), true);
  if (withHorn && !hornSound) {
    // A siren fitted in the garage replaces the horn; it is read once, here.
    const bool siren = store().getInt(progress::keys::sirenAttachedKey(car.sceneObject().name()), 0) == 1;
    auto clip = siren ? clipNamed(requiredRecord<packages::GameProperties>().sirenClip) : hornClip;
    hornSound = loopSource(car, "Horn/Siren Sound AudioSource", 5.0f, 50.0f, 1.0f, std::move(clip), false);
  }
  makeBoostSources(car);
  makeTurboSource(car);
}

// Runs at creation and again from turboAndBoost, so NOS or turbo switched on later gets its source
// at the next engine step. The null tests make the repeated calls harmless. blowSound serves both
// features and has no clip yet; one is picked just before each play.
void VehicleAudio::makeBoostSources(CarControllerCore& car) {
  if (car.useNOS && !NOSSound)
    NOSSound = loopSource(car, "NOS Sound AudioSource", 5.0f, 10.0f, 1.0f, clipNamed(car.KestroSettings().NOSClip), false);
  if ((car.useNOS || car.useTurbo) && !blowSound)
    blowSound = AudioSourceFactory::NewAudioSource(car.sceneObject(), "NOS Blow", 1.0f, 10.0f, 1.0f, nullptr, false,
                                                   false, false);
}

void VehicleAudio::makeTurboSource(CarControllerCore& car) {
  // When useTurbo is set, turboSound is filled on return, and turboAndBoost relies on that.
  if (!car.useTurbo || turboSound) return;
  turboSound = loopSource(car, "Turbo Sound AudioSource", 0.1f, 0.5f, 0.0f, clipNamed(car.KestroSettings().turboClip), true);
  // Only the whistle of the turbo, none of its rumble.
  AudioSourceFactory::NewHighPassFilter(*turboSound, 10000.0f, 10.0f);
}

// --- One-shots ---------------------------------------------------------------

void VehicleAudio::vehicleGearShiftStarted(CarControllerCore& car, int /*gear*/) {
  packages::VehicleSettings& s = car.KestroSettings();
  if (s.gearShiftingClips.empty()) return;
  // Each shift makes a new source and the field refers to the latest one only. Without clips the
  // method has already returned, so no empty source is made.
  gearShiftingSound = AudioSourceFactory::NewAudioSource(car.sceneObject(), "Gear Shifting AudioSource", 0.0f, 0.5f,
                                                         s.maxGearShiftingSoundVolume, randomClip(s.gearShiftingClips),
                                                         false, true, true);
}

void VehicleAudio::vehicleEngineStarting(CarControllerCore& car) {
  engineStartSound = AudioSourceFactory::NewAudioSource(car.sceneObject(), "Engine Start AudioSource", 5.0f, 10.0f,
                                                        1.0f, engineStartClip, false, true, true);
}

void VehicleAudio::playCrashSound(CarControllerCore& car) {
  packages::VehicleSettings& s = car.KestroSettings();
  if (s.crashClips.empty()) return;
  crashSound = AudioSourceFactory::NewAudioSource(car.sceneObject(), "Crash Sound AudioSource", 5.0f, 20.0f,
                                                  s.maxCrashSoundVolume, randomClip(s.crashClips), false, true, true);
}

// --- Every frame -------------------------------------------------------------

void VehicleAudio::vehicleFrame(CarControllerCore& car) {
  windAndBrake(car);
  if (!playController(car)) horn(car);
}

void VehicleAudio::windAndBrake(CarControllerCore& car) {
  packages::VehicleSettings& s = car.KestroSettings();
  if (windSound) {
    // Volume grows with speed over a range of 300, so 150 gives half of maxWindSoundVolume. The
    // pitch is redrawn between 0.9 and 1.0 each frame, which makes the wind waver.
    windSound->volume = lerp(0.0f, s.maxWindSoundVolume, car.speed / 300.0f);
    std::uniform_real_distribution<float> flutter(0.9f, 1.0f);
    windSound->pitch = flutter(random_);
  }
  if (brakeSound) {
    // Brakes are heard only in the forward direction. Otherwise the loop keeps running at volume
    // 0, ready to be turned up again.
    if (car.direction == 1) {
      const auto& fl = car.FrontLeftWheelCollider;
      const auto& fr = car.FrontRightWheelCollider;
      const float torque = (fl ? fl->brakeTorque() : 0.0f) + (fr ? fr->brakeTorque() : 0.0f);
      // Share of the full braking on the front pair. With brakeTorque 900, wheels at 900 and 450
      // give 1350 / 1800 = 0.75. The test for zero avoids a division by zero.
      const float squeeze = car.brakeTorque > 0.0f ? clamp01(torque / (car.brakeTorque * 2.0f)) : 0.0f;
      // How fast the front wheel goes round, as the squeal hears it. A full
      // brake locks our wheels within one step, so the spin alone reads 0
      // whenever the brake bites; a wheel held on the road still turns as
      // fast as the road runs under it.
      float turning = fl ? fl->rpm() : 0.0f;
      // Turns road speed from km/h into wheel revolutions per minute: 36 km/h is 10 m/s, and with
      // a radius of 0.2 m the circumference is about 1.257 m, giving about 477. A wheel in the air
      // keeps its own rpm, since the road does not turn it.
      if (fl && fl->isGrounded() && fl->radius() > 0.0f)
        turning = std::max(turning, car.speed / 3.6f / (2.0f * engine::kPi * fl->radius()) * 60.0f);
      // Below 50 rpm the squeal fades with the wheel, so 25 rpm halves it and a standing car with
      // the brake held is silent.
      const float rolling = lerp(0.0f, 1.0f, turning / 50.0f);
      brakeSound->volume = lerp(0.0f, s.maxBrakeSoundVolume, squeeze * rolling);
    } else {
      brakeSound->volume = 0.0f;
    }
  }
}

// highBeamHeadLightsOn is the flag that sounds the horn: it plays for as long as the flag is set
// and stops when it clears.
void VehicleAudio::horn(CarControllerCore& car) {
  if (car.highBeamHeadLightsOn) startIfStopped(hornSound);
  else stopIfPlaying(hornSound);
}

// --- Every physics step ------------------------------------------------------

void VehicleAudio::vehicleEngineStep(CarControllerCore& car) {
  Kestro_CarControllerV3* play = playController(car);
  // Only the play controller's engine is mixed here; the plain one's is handled in
  // vehicleApplyEngineSound.
  if (play) engineBands(car);
  // The reversing beep belongs to the gearbox, which runs only under control.
  if (car.canControl && !(play && play->externalController)) reversing(car);
  turboAndBoost(car);
}

void VehicleAudio::reversing(CarControllerCore& car) {
  if (!reversingSound) return;
  if (car.direction == -1) {
    startIfStopped(reversingSound);
    // Volume and pitch share one value and rise together with speed: at 30 both are 0.5.
    reversingSound->volume = lerp(0.0f, 1.0f, car.speed / 60.0f);
    reversingSound->pitch = reversingSound->volume;
  } else {
    stopIfPlaying(reversingSound);
    reversingSound->volume = 0.0f;
    reversingSound->pitch = 0.0f;
  }
}

void VehicleAudio::engineBands(CarControllerCore& car) {
  if (!engineSoundHigh) return;
  const float r = car.engineRPM, m = car.maxEngineRPM, v = car.maxEngineSoundVolume;
  const float g = clamp01(car._gasInput());
  const float half = m * 0.5f;
  float low = 0.0f, medium = 0.0f;
  // Weights of the bands by engine speed. With a maximum of 6000, 1500 rpm gives low 0.5, medium
  // 0.25 and high 0; 4500 rpm gives low 0.4375, medium 0.625 and high 0.5.
  if (r < half) {
    low = lerp(0.0f, 1.0f, r / half);
    medium = lerp(-0.5f, 1.0f, r / half);
  } else {
    low = lerp(1.0f, 0.25f, r / m);
    medium = lerp(1.0f, 0.5f, r / m);
  }
  const float high = clamp01(lerp(-1.0f, 1.0f, r / m));
  // The medium ramp starts at -0.5, so without this clamp its volume would go negative at low
  // revs. It becomes audible from a third of the way to half revs, which is 1000 rpm at a maximum
  // of 6000.
  low = clamp01(low);
  medium = clamp01(medium);

  // Scales the smoothing to the step length: at 0.02 s the factor is 1 and the pitch reaches its
  // target at once, at 0.01 s it covers half the gap.
  const float step = car.time().fixedDeltaTime() * 50.0f;
  // The high band's pitch is the smoothed value for all the loops, which keeps the layers in tune
  // with each other. The range is spread over a fixed 7000 rpm, not over maxEngineRPM.
  const float pitch =
      lerp(engineSoundHigh->pitch, lerp(car.minEngineSoundPitch, car.maxEngineSoundPitch, r / 7000.0f), step);
  for (const auto* s : {&engineSoundHigh, &engineSoundMed, &engineSoundLow, &engineSoundHighOff, &engineSoundMedOff,
                        &engineSoundLowOff, &engineSoundIdle})
    if (*s) (*s)->pitch = pitch;

  // A stopped engine (an empty tank) makes no engine noise at all, whatever
  // the pedal says.
  const float running = car.engineRunning ? 1.0f : 0.0f;
  // With the high band alone its weight is fixed at 1, since the high curve is zero up to half
  // revs and would leave the engine silent there.
  const bool layered = engineSoundLow || engineSoundMed;
  // Splits a band's volume between its two loops by throttle. With g 0.75, weight 0.5 and v 1, the
  // on loop gets 0.375 and the off loop 0.125, so together they still make up the band's 0.5.
  auto set = [&](const engine::Ref<AudioSource>& on, const engine::Ref<AudioSource>& off, float weight) {
    if (on) on->volume = g * weight * v * running;
    if (off) off->volume = (1.0f - g) * weight * v * running;
  };
  set(engineSoundHigh, engineSoundHighOff, layered ? high : 1.0f);
  if (engineSoundMed) {
    set(engineSoundMed, engineSoundMedOff, medium);
    startLoopIfStopped(engineSoundMed);
  }
  if (engineSoundLow) {
    set(engineSoundLow, engineSoundLowOff, low);
    startLoopIfStopped(engineSoundLow);
  }
  startLoopIfStopped(engineSoundHigh);
  // Idle fades from full at zero revs to nothing at the maximum. With a stopped engine both ends
  // are 0, so it is silent at any rpm.
  if (engineSoundIdle) engineSoundIdle->volume = lerp(running, 0.0f, r / m);
}

void VehicleAudio::turboAndBoost(CarControllerCore& car) {
  packages::VehicleSettings& s = car.KestroSettings();
  const float h = car.time().fixedDeltaTime();
  if (car.useTurbo) {
    // This must come before the dereference below, because turbo may have been switched on after
    // the vehicle was created.
    makeTurboSource(car);
    makeBoostSources(car);
    AudioSource& turbo = *turboSound;
    // The whistle's volume trails turboBoost / 30, so a boost below volume * 30 means the pressure
    // has dropped. At volume 0.95 the mark is 28.5: a boost of 26 sets off the valve and 29 does
    // not. The test has to run before the volume is updated below.
    if (car.turboBoost >= 25.0f && car.turboBoost < turbo.volume * 30.0f && blowSound && !blowSound->isPlaying()) {
      // Pressure falling behind the whistle: the blow-off valve lets go.
      blowSound->clip = randomClip(s.blowoutClips);
      blowSound->play();
    }
    // With a step of 0.02 s this closes a tenth of the remaining gap each time.
    turbo.volume = lerp(turbo.volume, car.turboBoost / 30.0f, h * 5.0f);
    // The old pitch is brought into 2 to 3 before easing, so it cannot sink far: with no boost and
    // a step of 0.02 s it settles at 1.8.
    turbo.pitch = lerp(clamp(turbo.pitch, 2.0f, 3.0f), car.turboBoost / 30.0f * 2.0f, h * 5.0f);
  }
  if (car.useNOS) {
    makeBoostSources(car);
    // NOS is heard only with the boost input, the throttle and the remaining NoS all above their
    // thresholds. When one drops out, the isPlaying test lets the stop and the blow-off happen
    // once per burst, not at every step.
    if (car.boostInput > 1.5f && car._gasInput() >= 0.8f && car.NoS > 5.0f) {
      startIfStopped(NOSSound);
    } else if (NOSSound && NOSSound->isPlaying()) {
      NOSSound->stop();
      if (blowSound) {
        blowSound->clip = randomClip(s.blowoutClips);
        blowSound->play();
      }
    }
  }
}

// --- The plain controller's engine, on request -------------------------------

void VehicleAudio::vehicleApplyEngineSound(CarControllerCore& car) {
  const engine::Ref<AudioSource>* sources[3] = {&engineSoundOn, &engineSoundOff, &engineSoundIdle};
  const float step = car.time().fixedDeltaTime() * 50.0f;
  if (car.engineRunning) {
    for (const auto* s : sources) startLoopIfStopped(*s);
  } else {
    // Starts true, so with no sources at all the method stops here. Otherwise every existing loop
    // must be down to a pitch of 0.1 before they are stopped together.
    bool allLow = true;
    for (const auto* s : sources) {
      if (!*s) continue;
      (*s)->pitch = lerp((*s)->pitch, 0.0f, step);
      allLow = allLow && (*s)->pitch <= 0.1f;
    }
    if (allLow) {
      for (const auto* s : sources) stopIfPlaying(*s);
      return;
    }
  }
  const float gas = car._gasInput();
  const float minV = car.minEngineSoundVolume, maxV = car.maxEngineSoundVolume;
  if (engineSoundOn) engineSoundOn->volume = clamp(gas, minV, maxV);
  if (engineSoundOff) {
    // Takes the idle volume left by the previous call, since idle is updated only further down.
    // The off loop fills what throttle and idle leave: gas 0.2 and idle 0.3 give 0.5, then held
    // between the minimum and maximum volume.
    const float idle = engineSoundIdle ? engineSoundIdle->volume : 0.0f;
    engineSoundOff->volume = clamp(1.0f - gas - idle, minV, maxV);
  }
  // Idle is gone by half of the maximum revs: with a maximum of 6000, 1500 rpm gives half of maxV
  // and 3000 gives 0.
  if (engineSoundIdle) engineSoundIdle->volume = lerp(maxV, 0.0f, car.engineRPM / (car.maxEngineRPM * 0.5f));
  const float target = lerp(car.minEngineSoundPitch, car.maxEngineSoundPitch, car.engineRPM / 7000.0f);
  for (const auto* s : sources)
    if (*s) (*s)->pitch = lerp((*s)->pitch, target, step);
}

}  // namespace vehicle
