/*
 * Drives one vehicle on top of the core controller and can build its wheel colliders from the
 * wheel models. onFrame reads the driver and adjusts the steering; onPhysicsStep then runs the
 * engine, gearbox, clutch and helpers, which read the inputs through the _...Input methods. clutch
 * and revLimiter feed back into those methods through minGasInput and cutGas, so what they decide
 * in one step shapes the engine update of the next. Highway lane keeping and braking work only
 * when onCreated found a road pool in the scene.
 */
#include "vehicle/NewCar.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/RoadPool.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"

namespace vehicle {

using engine::clamp;
using engine::clamp01;
using engine::lerp;
using engine::Quaternion;
using engine::Vector3;

ControllerEvent<NewCar&> NewCar::OnKestroPlayerSpawned;

NewCar::NewCar() {
  bindMethod("CreateWheelColliders", &NewCar::CreateWheelColliders);
  bindMethod("TorqueCurve", &NewCar::TorqueCurve);
}

void NewCar::remapReferences(const engine::CloneMap& map) {
  CarControllerCore::remapReferences(map);
  // A cloned vehicle has to point at its own wheels, not at those of the vehicle it was copied
  // from.
  for (auto& r : allWheelTransforms) r.remap(map);
}

// --- Effective inputs ------------------------------------------------------------

float NewCar::_gasInput() {
  if (fuelInput <= 0.25f) return 0.0f;
  if (changingGear || cutGas) return 0.0f;
  // When direction is not 1, an automatic gearbox takes its gas from the brake pedal. This returns
  // before minGasInput is added, so the idle creep works only on the path below.
  if (automaticGear() && !semiAutomaticGear && direction != 1) return clamp01(brakeInput);
  return clamp01(gasInput + minGasInput);
}

float NewCar::_brakeInput() {
  if (automaticGear() && !semiAutomaticGear) {
    if (cutGas) return 0.0f;
    if (speed <= minimumSpeed) return 0.0f;
    // The counterpart of the swap in _gasInput: when direction is not 1, the gas pedal brakes.
    return direction != 1 ? clamp01(gasInput) : clamp01(brakeInput);
  }
  if (speed <= minimumSpeed) return 0.0f;
  return clamp01(brakeInput);
}

float NewCar::_boostInput() {
  // Boost needs a reserve above 5 and at least half effective gas, so a gear change or a gas cut
  // also ends it. Otherwise the neutral factor 1 applies.
  if (useNOS && NoS > 5.0f && _gasInput() >= 0.5f) return boostInput;
  return 1.0f;
}

float NewCar::_steerInput() { return steerInput + verticalAngle; }

// --- Set-up ----------------------------------------------------------------------

void NewCar::gearCurveKeys(int gear, engine::AnimationCurve& curve) const {
  // With 4 gears and maxspeed 100, gear 1 gets 0.525 at 0, 0.875 at 18.75, 0.05 at 62.5 and -3 at
  // 100. The gear's range reaches a quarter past its even share of maxspeed before the curve dives
  // below zero.
  const auto n = static_cast<float>(totalGears);
  const auto i = static_cast<float>(gear);
  curve.addKey(0.0f, lerp(1.0f, 0.05f, (i + 1.0f) / n));
  curve.addKey(maxspeed * 0.75f * i / n, lerp(1.0f, 0.5f, i / n));
  curve.addKey(maxspeed * 1.25f * (i + 1.0f) / n, 0.05f);
  curve.addKey(2.0f * maxspeed * (i + 1.0f) / n, -3.0f);
}

void NewCar::onCreated() {
  setupBodyAndWheels();
  // Emptied first, so that a second call can't list the wheels twice.
  allWheelTransforms.clear();
  for (const auto* m : wheelModelSlots()) allWheelTransforms.push_back(*m);
  if (auto* first = sceneObject().getComponentInChildren<engine::WheelCollider>(true))
    first->configureVehicleSubsteps(10.0f, 5, 5);
  // Stays empty in a scene without a road pool, which switches off laneClamp in onFrame and the
  // whole of brakingHelper.
  roadPooling = scene().findObjectOfType<packages::RoadPool>();
  orgSteerAngle = steerAngle;
  createContactParticles();
  TorqueCurve();
  // Add-ons hear of the vehicle after its wheels and curves are ready, but before the engine
  // starts and the highway preset is applied.
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleCreated(*this); });
  if (runEngineAtAwake()) StartEngine();
  if (KestroSettings().behaviorType == packages::BehaviorType::Highway) applyHighwayPreset();
}

void NewCar::onFirstFrame() { applyControlScheme(); }

void NewCar::CreateWheelColliders() {
  // The order matters: the four corners come first and the extra rear wheels after them, because
  // the colliders are handed out by index at the end.
  std::vector<engine::Ref<engine::SceneObject>> models;
  for (const auto* m : wheelModelSlots()) models.push_back(*m);
  if (!ExtraRearWheelsTransform.empty() && ExtraRearWheelsTransform.front())
    for (const auto& m : ExtraRearWheelsTransform) models.push_back(m);
  // Only the front left model is checked, and the return comes before anything in the scene has
  // changed.
  if (!FrontLeftWheelTransform) {
    log().error(
        "You haven't choose your Wheel Models. Please select all of your Wheel Models before creating Wheel "
        "Colliders. Script needs to know their sizes and positions, aye?");
    return;
  }
  // The vehicle is turned to no rotation while the wheels are built and turned back on the last
  // line. A return added in between would leave it facing the wrong way.
  const Quaternion saved = transform().rotation();
  transform().setRotation(Quaternion::identity());
  engine::SceneObject& holder = scene().createObject("Wheel Colliders", &transform());
  holder.transform().setLocalRotation(Quaternion::identity());
  holder.transform().setLocalPosition(Vector3::zero());
  holder.transform().setLocalScale(Vector3::one());
  // The radius is divided by this further down, so a zero scale is replaced by 1.
  const float scaleY = transform().localScale().y != 0.0f ? transform().localScale().y : 1.0f;

  for (const auto& modelRef : models) {
    engine::SceneObject* model = modelRef.get();
    if (!model) continue;  // a hole in the extra wheels is skipped, not fatal
    engine::SceneObject& wheelObject = scene().createObject(model->name());
    wheelObject.transform().setPositionAndRotation(model->transform().position(), transform().rotation());
    wheelObject.transform().setParent(&holder.transform(), true);
    wheelObject.transform().setLocalScale(Vector3::one());
    auto& collider = wheelObject.addComponent<engine::WheelCollider>();

    // The deepest renderer under the model gives the wheel's size.
    float deepest = -1.0f;
    float halfHeight = 0.0f;
    for (engine::MeshRenderer* r : model->getComponentsInChildren<engine::MeshRenderer>(true)) {
      // The vehicle's own renderer is passed over, since its size would say nothing about a wheel.
      if (&r->sceneObject() == &sceneObject() || !r->mesh()) continue;
      const engine::Bounds b = r->mesh()->bounds();
      const Vector3 size = Vector3::scale(b.size(), r->transform().lossyScale());
      if (size.z > deepest) {
        deepest = size.z;
        halfHeight = size.y * 0.5f;
      }
    }
    // With a deepest mesh 0.6 high and a vehicle scale of 2, the radius becomes 0.3 / 2 = 0.15. If
    // no mesh was found, the collider keeps its default radius.
    if (deepest >= 0.0f) collider.radius = halfHeight / scaleY;
    wheelObject.addComponent<packages::VehicleWheel>();
    collider.suspensionSpring.spring = 40000.0f;
    collider.suspensionSpring.damper = 1500.0f;
    collider.suspensionSpring.targetPosition = 0.5f;
    collider.suspensionDistance = 0.2f;
    collider.forceAppPointDistance = 0.1f;
    collider.mass = 40.0f;
    collider.wheelDampingRate = 1.0f;
    collider.forwardFriction = {0.3f, 1.0f, 0.8f, 0.6f, 1.5f};
    collider.sidewaysFriction = {0.3f, 1.0f, 0.5f, 0.8f, 1.5f};
  }

  std::vector<packages::VehicleWheel*> wheels = sceneObject().getComponentsInChildren<packages::VehicleWheel>(true);
  // Gives an empty reference past the end of the list, so a vehicle with too few wheels gets unset
  // slots instead of a read out of bounds.
  auto at = [&wheels](std::size_t i) {
    return i < wheels.size() ? engine::Ref<packages::VehicleWheel>(wheels[i]) : engine::Ref<packages::VehicleWheel>();
  };
  const auto corners = wheelColliderSlots();
  for (std::size_t i = 0; i < corners.size(); ++i) *corners[i] = at(i);
  ExtraRearWheelsCollider.assign(ExtraRearWheelsTransform.size(), {});
  // Indices 0 to 3 belong to the corners, so the first extra wheel is number 4.
  for (std::size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i) ExtraRearWheelsCollider[i] = at(4 + i);
  transform().setRotation(saved);
}

void NewCar::ApplyEngineSound(float /*input*/) {
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleApplyEngineSound(*this); });
}

// --- Per frame -------------------------------------------------------------------

void NewCar::onFrame() {
  if (canControl) {
    readKeyboard();
    if (permanentGas) gasInput = 1.0f;
    if (useHelpersForHighway && roadPooling) laneClamp(roadPooling->roadHalfWidth);
  } else {
    // Boost rests at 1 because it is a factor; the pedals rest at 0.
    gasInput = 0.0f;
    brakeInput = 0.0f;
    boostInput = 1.0f;
  }
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleFrame(*this); });
  TarvoVariables();
  overturnReset();
  indicatorTimer += time().deltaTime();
  // This acts only when verticalAngle works against the driver. With steerInput 0.8, verticalAngle
  // -0.3 and speed 30, the step is 0.1 and steerInput becomes 0.6, moving from 0.5 towards 0.8.
  // Higher speed means a smaller step; at standstill the infinite step keeps the full 0.8 and
  // avoids a division by zero.
  if (steerAngleSensitivityAdjuster && std::fabs(steerInput) > std::fabs(steerInput + verticalAngle)) {
    const float step = speed > 0.0f ? 3.0f / speed : std::numeric_limits<float>::infinity();
    steerInput = engine::moveTowards(steerInput + verticalAngle, steerInput, step);
  }
  updateLaunch();
}

// --- Physics step ----------------------------------------------------------------

void NewCar::engineModel() {
  updateSpeedAndSteerLimit();
  const float angular = rigid ? rigid->angularVelocity().magnitude() : 0.0f;
  const float linear = rigid ? rigid->velocity().magnitude() : 0.0f;
  // _gasInput includes minGasInput, so a vehicle that is creeping at idle doesn't count as
  // sleeping.
  sleepingRigid = linear < 0.01f && std::fabs(steerInput) < 0.01f && std::fabs(_gasInput()) < 0.01f && angular < 0.01f;
  updateEngineSpeed(fuelInput);
  updateReversePermission(0.1f);
}

void NewCar::clutch() {
  if (engineRunning) {
    idleInput = lerp(1.0f, 0.0f, engineRPM / minEngineRPM);
    // The idle creep: full gas up to two thirds of minimumSpeed, then fading out. With
    // minimumSpeed 6, a speed of 4 gives 1, 5 gives 0.5 and 6 gives 0. _gasInput adds it to the
    // pedal.
    minGasInput = clamp01(lerp(3.0f, 0.0f, speed / minimumSpeed));
  } else {
    idleInput = 0.0f;
    minGasInput = 0.0f;
  }
  clutchOpening();
}

void NewCar::revLimiter() {
  // The engine may overshoot by 5 percent before the gas is cut: with a maximum of 6000 rpm it
  // cuts at 6300 and returns below 6000. In between, cutGas keeps its value.
  if (useRevLimiter && engineRPM >= maxEngineRPM * 1.05f) cutGas = true;
  else if (engineRPM < maxEngineRPM) cutGas = false;
}

void NewCar::slipDetection() {
  slipSums();
  overSteering = std::fabs(frontSlip) >= ESPThreshold;
  underSteering = std::fabs(rearSlip) >= ESPThreshold;
  ESPAct = overSteering || underSteering;
}

void NewCar::brakingHelper() {
  // The push goes along world -z wherever the vehicle points, and as an acceleration it doesn't
  // depend on the mass. It uses the raw pedal, so the swap in _brakeInput has no effect here.
  if (rigid && useHelpersForHighway && roadPooling && speed > 25.0f)
    rigid->addForce(Vector3::back() * (brakeInput * highwayBrakingHelper * 2.0f), engine::ForceMode::Acceleration);
}

void NewCar::onPhysicsStep() {
  // The curves depend on maxspeed and totalGears, so rebuilding them first lets a change reach
  // this step's engine update.
  TorqueCurve();
  engineModel();
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleEngineStep(*this); });
  if (canControl) {
    gearbox(1.0f, 0.8f, true);
    clutch();
  }
  antiRollBars();
  // Placed after the engine update, so a cut decided here reaches the engine speed in the next
  // step.
  revLimiter();
  turbo();
  boostReserve();
  if (steeringHelper) steeringHelperStep();
  if (tractionHelper) tractionHelperStep();
  if (ESP) slipDetection();
  brakingHelper();
  applyCentreOfMass();
  // A setting of 5 gives 0.5, and anything above 10 stays at 1.
  steerHelperLinearVelStrength = clamp01(highwaySteeringHelper / 10.0f);
  refreshDriveState();
}

}  // namespace vehicle
