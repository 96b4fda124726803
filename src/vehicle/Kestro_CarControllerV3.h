#pragma once

#include <memory>

#include "engine/physics/Layers.h"
#include "vehicle/CarControllerCore.h"
#include "vehicle/ControllerEvent.h"

namespace vehicle {

// The controller on every drivable rickshaw in play and in the showroom: the
// vehicle controller with a fuel tank, engine heat, drift and counter-steer,
// start-up presets chosen by the game mode, highway lane keeping and forces,
// and key-driven gear shifting.
class Kestro_CarControllerV3 : public CarControllerCore {
 public:
  enum class AudioType { OneSource = 0, TwoSource = 1, ThreeSource = 2, Off = 3 };

  Kestro_CarControllerV3();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  bool isSleeping = false;
  bool externalController = false;
  bool useFuelConsumption = false;
  float fuelTankCapacity = 62.0f;
  float fuelTank = 62.0f;
  float fuelConsumptionRate = 0.1f;
  bool useEngineHeat = false;
  float engineHeat = 15.0f;
  float engineCoolingWaterThreshold = 60.0f;
  float engineHeatRate = 1.0f;
  float engineCoolRate = 1.0f;
  bool driftingNow = false;
  float driftAngle = 0.0f;
  bool applyCounterSteering = true;
  float counterSteeringFactor = 1.0f;
  // N per m/s: how hard a full brake pulls against the velocity while rolling
  // forward outside the highway. The pull fades with the speed; mass /
  // fullBrakeDrag is its time constant, so the default suits a car of about
  // 1.5 t and a light rickshaw's tuning sets a much smaller one.
  float fullBrakeDrag = 1500.0f;
  AudioType audioType = AudioType::OneSource;
  bool autoCreateEngineOffSounds = true;
  engine::LayerMask damageFilter = engine::LayerMask::all();

  static ControllerEvent<Kestro_CarControllerV3&> OnKestroPlayerDestroyed;
  static ControllerEvent<Kestro_CarControllerV3&, const engine::Collision&> OnKestroPlayerCollision;

  float _gasInput() override;
  float _brakeInput() override;
  float _boostInput() override;
  float _steerInput() override;
  using CarControllerCore::_boostInput;
  using CarControllerCore::_brakeInput;
  using CarControllerCore::_gasInput;
  using CarControllerCore::_steerInput;
  float _counterSteerInput() const;
  float _fuelInput();

  void GearShiftUp();
  void GearShiftDown();
  void SetCanControl(bool state) { canControl = state; }
  void SetEngine(bool state);
  void Fuel();
  void EngineHeat();
  void DriftVariables();
  void SetTorqueCurves() { buildTorqueCurves(); }

  // "ModeNo" as read when the vehicle was created.
  int modeNo() const { return modeNo_; }

  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onDestroyed() override;
  // Hits on the player's own rickshaw are announced before the dents and the crash sound.
  void onCollisionEnter(const engine::Collision& collision) override;
  // The rickshaw the player drives: tagged "Player" and not in a computer driver's hands.
  bool isActivePlayerVehicle() const;

  // Pieces of the step, for tests.
  void engineModel();
  void clutch();
  void revLimiter();
  void stabilityCheck();
  void stoppingForces();

 protected:
  void gearCurveKeys(int gear, engine::AnimationCurve& curve) const override;

 private:
  int modeNo_ = 0;
};

}  // namespace vehicle
