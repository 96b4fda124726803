#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "vehicle/CarControllerCore.h"

namespace vehicle {

// The sounds of a vehicle: engine, idle, wind, brake squeal, reversing beep,
// horn or siren, boost and turbo, and the one-shots of a gear shift, a crash
// and the engine starting. Sits on the vehicle's root beside its controller,
// which calls it at the moments the sounds follow.
//
// The plain controller (NewCar) has three engine sources, on and off the
// throttle and idling, that follow the engine only when ApplyEngineSound is
// called; the play controller (Kestro_CarControllerV3) layers engine bands by
// its audioType and updates them every physics step.
class VehicleAudio : public engine::Behaviour, public VehicleAddOn {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  // --- Clips of this vehicle (none: that sound stays silent) ---
  std::shared_ptr<const engine::AudioClip> engineStartClip;
  std::shared_ptr<const engine::AudioClip> engineClipOn, engineClipOff, engineClipIdle;
  std::shared_ptr<const engine::AudioClip> hornClip;
  // The play controller's bands, and their own off-throttle clips for when
  // they are not made from the on-throttle ones.
  std::shared_ptr<const engine::AudioClip> engineClipHigh, engineClipMed, engineClipLow;
  std::shared_ptr<const engine::AudioClip> engineClipHighOff, engineClipMedOff, engineClipLowOff;

  // --- Sources, made when the vehicle is created ---
  engine::Ref<engine::AudioSource> engineSoundOn, engineSoundOff, engineSoundIdle;
  engine::Ref<engine::AudioSource> engineSoundHigh, engineSoundMed, engineSoundLow;
  engine::Ref<engine::AudioSource> engineSoundHighOff, engineSoundMedOff, engineSoundLowOff;
  engine::Ref<engine::AudioSource> reversingSound, windSound, brakeSound, hornSound;
  engine::Ref<engine::AudioSource> NOSSound, blowSound, turboSound;
  // The latest one-shots (they remove themselves when played out).
  engine::Ref<engine::AudioSource> engineStartSound, gearShiftingSound, crashSound;

  // The crash one-shot, with a random crash clip of the settings; nothing
  // when the settings hold none.
  void playCrashSound(CarControllerCore& vehicle);

  // The source the engine's pull is heard on, and the one it coasts on
  // (the high band on the play controller).
  engine::AudioSource* onLoadSource() const;
  engine::AudioSource* offLoadSource() const;

  // A vehicle switched off and on again (the modes park the rickshaws they
  // don't use) gets its running sounds back.
  void onEnabled() override;

  // Hooks from the controller.
  void vehicleCreated(CarControllerCore& vehicle) override;
  void vehicleFrame(CarControllerCore& vehicle) override;
  void vehicleEngineStep(CarControllerCore& vehicle) override;
  void vehicleGearShiftStarted(CarControllerCore& vehicle, int gear) override;
  void vehicleEngineStarting(CarControllerCore& vehicle) override;
  void vehicleApplyEngineSound(CarControllerCore& vehicle) override;

  // Pieces, for tests and for the hooks above.
  void windAndBrake(CarControllerCore& vehicle);
  void horn(CarControllerCore& vehicle);
  void reversing(CarControllerCore& vehicle);
  void engineBands(CarControllerCore& vehicle);
  void turboAndBoost(CarControllerCore& vehicle);

 private:
  std::shared_ptr<const engine::AudioClip> clipNamed(const std::string& name) const;
  std::shared_ptr<const engine::AudioClip> randomClip(const std::vector<std::string>& names);
  void makeCommonSources(CarControllerCore& vehicle, bool withHorn);
  void makeBandSources(CarControllerCore& vehicle);
  void makeTurboSource(CarControllerCore& vehicle);
  void makeBoostSources(CarControllerCore& vehicle);
  void startLoop(engine::AudioSource& source);
  void startLoopIfStopped(const engine::Ref<engine::AudioSource>& source);
  engine::AudioSource& loopSource(CarControllerCore& vehicle, const std::string& name, float minDistance,
                                  float maxDistance, float volume, std::shared_ptr<const engine::AudioClip> clip,
                                  bool playNow);

  std::mt19937 random_{0x5a11d5u};
  std::mt19937 loopOffsets_{0x100bu};
};

}  // namespace vehicle
