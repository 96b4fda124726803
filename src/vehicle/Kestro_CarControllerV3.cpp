/*
 * Runs one vehicle's frame and physics steps on top of the core controller. onCreated reads the
 * game mode once into modeNo_, and the highway branches below test that copy. onFrame gathers the
 * raw inputs; onPhysicsStep uses them through the _...Input methods, which account for fuel, gear
 * changes, the rev limiter and the driving direction. State such as cutGas and driftAngle is
 * written late in a physics step, so the engine and sleep test at its start see the values of the
 * step before.
 */
#include "vehicle/Kestro_CarControllerV3.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "progress/ProgressKeys.h"

namespace vehicle {

using engine::clamp;
using engine::clamp01;
using engine::lerp;
using engine::Quaternion;
using engine::Vector3;

// One listener list serves all vehicles of this class, so a listener gets the vehicle as an
// argument and has to tell them apart itself.
ControllerEvent<Kestro_CarControllerV3&> Kestro_CarControllerV3::OnKestroPlayerDestroyed;
ControllerEvent<Kestro_CarControllerV3&, const engine::Collision&> Kestro_CarControllerV3::OnKestroPlayerCollision;

namespace {
constexpr int kHighwayMode = 1;
// Impact speed (m/s) below which a touch is not a hit; the damage add-on uses the same gate.
constexpr float kMinimumCollisionForce = 5.0f;
}

Kestro_CarControllerV3::Kestro_CarControllerV3() {
  // These fields are inherited, so they can't go in an initialiser list; setting them here changes
  // the defaults for this class only.
  brakeTorque = 2000.0f;
  highspeedsteerAngle = 15.0f;
  highspeedsteerAngleAtspeed = 100.0f;
  chassisVerticalLean = 4.0f;
  chassisHorizontalLean = 4.0f;
  ABS = TCS = ESP = true;
  TCSThreshold = 0.5f;
  ESPStrength = 0.5f;
  steerHelperAngularVelStrength = 0.1f;
  tractionHelperStrength = 0.1f;
  bindMethod("GearShiftUp", &Kestro_CarControllerV3::GearShiftUp);
  bindMethod("GearShiftDown", &Kestro_CarControllerV3::GearShiftDown);
}

// --- Effective inputs ------------------------------------------------------------

float Kestro_CarControllerV3::_gasInput() {
  // Asking for the gas has a side effect: with an empty tank it also stops a running engine.
  if (fuelTank <= 0.0f) {
    if (engineRunning) {
      fuelInput = 0.0f;
      engineRunning = false;
    }
    return 0.0f;
  }
  if (fuelInput <= 0.0f) return 0.0f;
  if (changingGear || cutGas) return 0.0f;
  // An automatic gearbox swaps the pedals when direction is not 1. In reverse, with brakeInput 0.8
  // and gasInput 0, this gives 0.8 gas, and _brakeInput reads the gas pedal and gives 0.
  if (automaticGear() && !semiAutomaticGear) return direction == 1 ? clamp01(gasInput) : clamp01(brakeInput);
  return clamp01(gasInput);
}

float Kestro_CarControllerV3::_brakeInput() {
  if (automaticGear() && !semiAutomaticGear) {
    if (cutGas) return 0.0f;
    return direction == 1 ? clamp01(brakeInput) : clamp01(gasInput);
  }
  return clamp01(brakeInput);
}

// The neutral boost is 1, not 0; onFrame puts boostInput back to the same value when control is
// taken away.
float Kestro_CarControllerV3::_boostInput() { return useNOS ? boostInput : 1.0f; }

float Kestro_CarControllerV3::_steerInput() {
  // On the highway the counter-steer is left out and verticalAngle is added instead. Neither sum
  // is clamped here, so the result can pass the range of steerInput.
  return modeNo_ == kHighwayMode ? steerInput + verticalAngle : steerInput + _counterSteerInput();
}

float Kestro_CarControllerV3::_counterSteerInput() const {
  return applyCounterSteering ? driftAngle * counterSteeringFactor : 0.0f;
}

float Kestro_CarControllerV3::_fuelInput() {
  if (fuelTank > 0.0f) return fuelInput;
  fuelInput = 0.0f;
  engineRunning = false;
  return 0.0f;
}

// --- Operations ------------------------------------------------------------------

void Kestro_CarControllerV3::GearShiftUp() { shiftUpKey(); }

void Kestro_CarControllerV3::GearShiftDown() { shiftDownKey(); }

// Switching off takes effect at once and drops fuelInput too, because _gasInput gives nothing
// without it.
void Kestro_CarControllerV3::SetEngine(bool state) {
  if (state) {
    StartEngine();
  } else {
    fuelInput = 0.0f;
    engineRunning = false;
  }
}

// Use grows with engine speed: 5000 rpm at a rate of 0.1 burns 0.05 a second, so a tank of 62
// lasts 1240 seconds. The clamp ends at exactly 0, which is what the empty-tank tests look for.
void Kestro_CarControllerV3::Fuel() {
  fuelTank += (engineRPM / -10000.0f) * fuelConsumptionRate * time().fixedDeltaTime();
  fuelTank = clamp(fuelTank, 0.0f, fuelTankCapacity);
}

// Heat settles around the threshold. At 6000 rpm with both rates at 1, the engine gains 0.6 a
// second and loses a constant 0.1; above the threshold it loses 1 more, so +0.5 a second turns
// into -0.5.
void Kestro_CarControllerV3::EngineHeat() {
  const float h = time().fixedDeltaTime();
  engineHeat += (engineRPM / 10000.0f) * engineHeatRate * h;
  if (engineHeat > engineCoolingWaterThreshold) engineHeat -= engineCoolRate * h;
  engineHeat -= engineCoolRate / 10.0f * h;
  engineHeat = clamp(engineHeat, 15.0f, 120.0f);
}

// Only the rear right wheel is measured, and without ground contact the slip counts as 0, which
// ends the drift. A slip of 0.4 sets driftingNow and, at a speed above 10, a driftAngle of 0.3 for
// the counter-steer.
void Kestro_CarControllerV3::DriftVariables() {
  engine::WheelHit hit;
  const bool grounded = RearRightWheelCollider && RearRightWheelCollider->groundHit(hit);
  const float slip = grounded ? hit.sidewaysSlip : 0.0f;
  driftingNow = std::fabs(slip) > 0.25f;
  driftAngle = speed > 10.0f ? slip * 0.75f : 0.0f;
}

// --- Set-up ----------------------------------------------------------------------

void Kestro_CarControllerV3::gearCurveKeys(int gear, engine::AnimationCurve& curve) const {
  // Each gear peaks later and lower than the one before. With 4 gears and maxspeed 100, gear 1
  // gets 0.525 at 0, 0.875 at 12.5, 0.15 at 50 and -3 at 100; the negative end makes the curve
  // work against the car once the gear is overrun.
  const auto n = static_cast<float>(totalGears);
  const auto i = static_cast<float>(gear);
  curve.addKey(0.0f, lerp(1.0f, 0.05f, (i + 1.0f) / n));
  curve.addKey(maxspeed * 0.5f * i / n, lerp(1.0f, 0.5f, i / n));
  curve.addKey(maxspeed * (i + 1.0f) / n, 0.15f);
  curve.addKey(2.0f * maxspeed * (i + 1.0f) / n, -3.0f);
}

void Kestro_CarControllerV3::onCreated() {
  modeNo_ = store().getInt(progress::keys::kModeNo, 0);
  packages::VehicleSettings& settings = KestroSettings();
  settings.behaviorType =
      modeNo_ == kHighwayMode ? packages::BehaviorType::Highway : packages::BehaviorType::Simulator;
  setupBodyAndWheels();
  orgSteerAngle = steerAngle;
  createContactParticles();
  SetTorqueCurves();
  // Add-ons are told once the wheels and torque curves are set up, but before the engine start and
  // the mode presets below, so they can't count on either.
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleCreated(*this); });
  if (runEngineAtAwake() || externalController) {
    // This sets the running state directly instead of calling StartEngine. An externally driven
    // vehicle starts this way even when runEngineAtAwake says no.
    engineRunning = true;
    fuelInput = 1.0f;
  }
  if (settings.behaviorType == packages::BehaviorType::Simulator) {
    // 1000 is a floor, not a fixed value: 500 becomes 1000, while 5000 stays.
    antiRollFrontHorizontal = std::fmax(antiRollFrontHorizontal, 1000.0f);
    antiRollRearHorizontal = std::fmax(antiRollRearHorizontal, 1000.0f);
  } else if (settings.behaviorType == packages::BehaviorType::Highway) {
    applyHighwayPreset();
  }
}

void Kestro_CarControllerV3::onFirstFrame() { applyControlScheme(); }

void Kestro_CarControllerV3::onDestroyed() { OnKestroPlayerDestroyed.raise(*this); }

bool Kestro_CarControllerV3::isActivePlayerVehicle() const {
  return sceneObject().compareTag("Player") && !externalController;
}

void Kestro_CarControllerV3::onCollisionEnter(const engine::Collision& collision) {
  // Exactly 5 m/s already counts as a hit. The contact check lets listeners read the first
  // contact; the core handling below runs for softer touches as well.
  if (!collision.contacts.empty() && collision.relativeSpeed() >= kMinimumCollisionForce && isActivePlayerVehicle())
    OnKestroPlayerCollision.raise(*this, collision);
  CarControllerCore::onCollisionEnter(collision);
}

// --- Per frame -------------------------------------------------------------------

void Kestro_CarControllerV3::onFrame() {
  // Inputs of an externally driven vehicle are left alone in both branches, so its driver's values
  // survive the frame. A player's vehicle without control is put to rest with the handbrake on.
  if (canControl) {
    if (!externalController) {
      readKeyboard();
      // This has to follow readKeyboard to override the gas it read.
      if (permanentGas) gasInput = 1.0f;
      if (modeNo_ == kHighwayMode && useHelpersForHighway) laneClamp(5.0f);
    }
  } else if (!externalController) {
    gasInput = 0.0f;
    brakeInput = 0.0f;
    handbrakeInput = 1.0f;
    boostInput = 1.0f;
  }
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleFrame(*this); });
  overturnReset();
  indicatorTimer += time().deltaTime();
  if (modeNo_ == kHighwayMode) TarvoVariables();
  updateLaunch();
}

// --- Physics step ----------------------------------------------------------------

void Kestro_CarControllerV3::engineModel() {
  updateSpeedAndSteerLimit();
  // The copy is zeroed together with fuelInput, so an empty tank already counts in this step's
  // engine speed.
  float fuelScale = fuelInput;
  if (fuelTank <= 0.0f) {
    fuelInput = 0.0f;
    engineRunning = false;
    fuelScale = 0.0f;
  }
  updateEngineSpeed(fuelScale);
  updateReversePermission(0.5f);
}

void Kestro_CarControllerV3::clutch() {
  // Idle help fades as the engine picks up: with minEngineRPM 1000, 250 rpm gives 0.75 and 1000
  // rpm gives 0.
  idleInput = engineRunning ? lerp(1.0f, 0.0f, engineRPM / minEngineRPM) : 0.0f;
  clutchOpening();
}

void Kestro_CarControllerV3::revLimiter() {
  // The gap between the two limits keeps the gas from flickering. With a maximum of 7000 rpm it
  // cuts at 7000 and returns below 6650; in between, cutGas keeps its last value.
  if (useRevLimiter && engineRPM >= maxEngineRPM) cutGas = true;
  else if (engineRPM < maxEngineRPM * 0.95f) cutGas = false;
}

void Kestro_CarControllerV3::stabilityCheck() {
  slipSums();
  underSteering = std::fabs(frontSlip) >= ESPThreshold;
  overSteering = std::fabs(rearSlip) >= ESPThreshold;
  ESPAct = underSteering || overSteering;
}

void Kestro_CarControllerV3::stoppingForces() {
  if (!rigid) return;
  if (KestroSettings().behaviorType == packages::BehaviorType::Drift && RearLeftWheelCollider &&
      RearLeftWheelCollider->isGrounded()) {
    rigid->addRelativeTorque(Vector3::up() * (steerInput * _gasInput() * static_cast<float>(direction)),
                             engine::ForceMode::Acceleration);
  }
  if (modeNo_ == kHighwayMode && speed > 25.0f) {
    // Along the highway's axis (world -z), whichever way the rickshaw points.
    rigid->addForce(Vector3::back() * (brakeInput * highwayBrakingHelper * 2.0f), engine::ForceMode::Acceleration);
  }
  // Only a full pedal counts, so 0.9 adds no drag. Testing the raw input as well keeps the drag
  // while cutGas holds _brakeInput at 0. At 10 m/s the default drag pulls with 15000 N.
  if (modeNo_ != kHighwayMode && direction >= 1 && (brakeInput == 1.0f || _brakeInput() == 1.0f)) {
    rigid->addForce(rigid->velocity() * -fullBrakeDrag);
  }
}

void Kestro_CarControllerV3::onPhysicsStep() {
  const float linear = rigid ? rigid->velocity().magnitude() : 0.0f;
  const float angular = rigid ? rigid->angularVelocity().magnitude() : 0.0f;
  // Without a rigid body both speeds are 0, and the inputs alone decide.
  isSleeping = linear < 0.01f && angular < 0.01f && std::fabs(_steerInput()) < 0.01f && std::fabs(_gasInput()) < 0.01f;
  // Rebuilt each step so that a changed maxspeed or totalGears takes effect while driving.
  SetTorqueCurves();
  engineModel();
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleEngineStep(*this); });
  if (canControl) {
    if (!externalController) gearbox(0.9f, 0.7f, modeNo_ != kHighwayMode);
    clutch();
  }
  antiRollBars();
  DriftVariables();
  revLimiter();
  turbo();
  boostReserve();
  // This runs after engineModel, so a tank that empties here stops the engine at the next fuel
  // check, not in the engine update just done.
  if (useFuelConsumption) Fuel();
  if (useEngineHeat) EngineHeat();
  if (steeringHelper) steeringHelperStep();
  if (tractionHelper) tractionHelperStep();
  if (ESP) stabilityCheck();
  stoppingForces();
  // Maps a helper setting of 0 to 10 onto 0 to 1, so 5 gives 0.5. It is written after
  // steeringHelperStep and therefore counts from the next step on.
  if (modeNo_ == kHighwayMode) steerHelperLinearVelStrength = lerp(0.0f, 1.0f, highwaySteeringHelper / 10.0f);
  applyCentreOfMass();
  refreshDriveState();
}

}  // namespace vehicle
