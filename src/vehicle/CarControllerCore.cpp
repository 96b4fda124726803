/*
 * Simulates a car's engine, gearbox, clutch and driving aids, and hands the result to its wheels.
 * Set-up finds the body and wheels and builds the gear tables; the step methods then work through
 * shared fields. Speed and pedal inputs choose currentGear and direction, the clutch decides
 * whether wheels or throttle set the engine speed, and refreshDriveState copies the outcome into
 * driveState_. It has to follow the steps whose values it copies and precede the wheels' reports,
 * because it also clears the aid flags. Gear shifts and engine starts are routines that finish
 * after a delay.
 */
#include "vehicle/CarControllerCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "packages/vehicle/RoadPool.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "progress/ProgressKeys.h"

namespace vehicle {

using engine::clamp;
using engine::clamp01;
using engine::lerp;
using engine::Quaternion;
using engine::Vector3;

CarControllerCore::CarControllerCore() {
  // StartEngine and KillOrStartEngine look their targets up by these strings, so a renamed binding
  // must be changed at the call as well.
  bindRoutine("StartEngineDelayed", &CarControllerCore::StartEngineDelayed);
  bindMethod("StartEngine", &CarControllerCore::StartEngine);
  bindMethod("KillEngine", &CarControllerCore::KillEngine);
  bindMethod("KillOrStartEngine", &CarControllerCore::KillOrStartEngine);
  bindMethod("ResetCar1", &CarControllerCore::ResetCar1);
  bindMethod("GetControllerType", &CarControllerCore::GetControllerType);
}

CarControllerCore::CarControllerCore(const CarControllerCore& other) = default;
CarControllerCore::~CarControllerCore() = default;

// The service is looked up on first use and its address kept, so later calls return the same
// settings object without another lookup.
packages::VehicleSettings& CarControllerCore::KestroSettings() {
  if (!KestroSettingsInstance) KestroSettingsInstance = &service<packages::VehicleSettings>();
  return *KestroSettingsInstance;
}

bool CarControllerCore::runEngineAtAwake() { return KestroSettings().runEngineAtAwake; }
bool CarControllerCore::autoReverse() { return KestroSettings().autoReverse; }
bool CarControllerCore::automaticGear() { return KestroSettings().useAutomaticGear; }
void CarControllerCore::GetControllerType() { KestroSettings(); }

// --- Set-up --------------------------------------------------------------------

std::array<engine::Ref<engine::SceneObject>*, 4> CarControllerCore::wheelModelSlots() {
  return {&FrontLeftWheelTransform, &FrontRightWheelTransform, &RearLeftWheelTransform, &RearRightWheelTransform};
}

std::array<engine::Ref<packages::VehicleWheel>*, 4> CarControllerCore::wheelColliderSlots() {
  return {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider};
}

// A reference member added to this class needs a line here, or a place in one of the slot arrays,
// to be remapped along with the others.
void CarControllerCore::remapReferences(const engine::CloneMap& map) {
  for (auto* r : wheelModelSlots()) r->remap(map);
  for (auto* r : wheelColliderSlots()) r->remap(map);
  for (auto* r : {&SteeringWheel, &COM, &chassis, &velocityDirection, &steeringDirection}) r->remap(map);
  for (auto& r : ExtraRearWheelsTransform) r.remap(map);
  for (auto& r : ExtraRearWheelsCollider) r.remap(map);
  for (auto& r : allWheelColliders) r.remap(map);
  rigid.remap(map);
}

void CarControllerCore::setupBodyAndWheels() {
  packages::VehicleSettings& settings = KestroSettings();
  if (settings.overrideFixedTimeStep) mutableTime().setFixedDeltaTime(settings.fixedTimeStep);
  rigid = sceneObject().getComponent<engine::RigidBody>();
  if (rigid) rigid->setMaxAngularVelocity(settings.maxAngularVelocity);
  else log().error(sceneObject().name() + ": a vehicle needs a RigidBody on its root object");

  // Cleared first so that running the set-up again doesn't list the wheels twice.
  allWheelColliders.clear();
  for (packages::VehicleWheel* w : sceneObject().getComponentsInChildren<packages::VehicleWheel>(true))
    allWheelColliders.emplace_back(w);
  assignWheelPositions();
  auto give = [](const engine::Ref<packages::VehicleWheel>& wheel, const engine::Ref<engine::SceneObject>& model) {
    if (wheel && model) wheel->wheelModel = model;
  };
  const auto models = wheelModelSlots();
  const auto wheels = wheelColliderSlots();
  // Pairs by position, so wheelModelSlots and wheelColliderSlots must keep the same order: front
  // left, front right, rear left, rear right. A pair with either side unset is skipped.
  for (std::size_t i = 0; i < 4; ++i) give(*wheels[i], *models[i]);
  // The shorter list sets the number of pairs; surplus wheels or models are left as they are.
  for (std::size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i)
    give(ExtraRearWheelsCollider[i], ExtraRearWheelsTransform[i]);
}

void CarControllerCore::createContactParticles() {
  engine::SceneObject& particles = scene().createObject("All Contact Particles", &transform());
  particles.transform().setLocalPosition(Vector3::zero());
  particles.transform().setLocalRotation(Quaternion::identity());
}

void CarControllerCore::applyHighwayPreset() {
  ABS = TCS = ESP = false;
  steeringHelper = tractionHelper = true;
  tractionHelperStrength = clamp(tractionHelperStrength, 0.5f, 1.0f);
  steerHelperAngularVelStrength = clamp(steerHelperAngularVelStrength, 0.5f, 1.0f);
  antiRollFrontHorizontal = std::fmax(antiRollFrontHorizontal, 5000.0f);
  antiRollRearHorizontal = std::fmax(antiRollRearHorizontal, 5000.0f);
  steerAngle = clamp(steerAngle, 10.0f, 40.0f);
}

// A set changingGear holds the clutch open in the higher gears and blocks automatic shifts, so it
// is cleared whenever the car is enabled.
void CarControllerCore::onEnabled() {
  currentGear = 1;
  changingGear = false;
}

void CarControllerCore::assignWheelPositions() {
  // The extra wheels are marked first, so a wheel that also sits in one of the four named slots
  // ends up with the named position.
  for (auto& w : ExtraRearWheelsCollider)
    if (w) w->wheelPosition = packages::WheelPosition::ExtraRear;
  if (FrontLeftWheelCollider) FrontLeftWheelCollider->wheelPosition = packages::WheelPosition::FrontLeft;
  if (FrontRightWheelCollider) FrontRightWheelCollider->wheelPosition = packages::WheelPosition::FrontRight;
  if (RearLeftWheelCollider) RearLeftWheelCollider->wheelPosition = packages::WheelPosition::RearLeft;
  if (RearRightWheelCollider) RearRightWheelCollider->wheelPosition = packages::WheelPosition::RearRight;
}

void CarControllerCore::buildTorqueCurves() {
  // The gear count is a divisor and a table size below, so it must be at least 1. This call only
  // corrects it and leaves the tables as they were.
  if (totalGears <= 0) {
    log().error("You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
    totalGears = 1;
    return;
  }
  const auto gears = static_cast<std::size_t>(totalGears);
  if (maxSpeedForGear.size() != gears) maxSpeedForGear.assign(gears, 0.0f);
  // The top gear has nothing to shift up to, so there is one target fewer than there are gears. A
  // single gear leaves the list empty, which turns off gearbox's speed-based shifts.
  const std::size_t targets = gears - 1;
  if (targetSpeedForGear.size() != targets) targetSpeedForGear.assign(targets, 0.0f);
  const auto n = static_cast<float>(totalGears);
  // Gear tops rise evenly to 110% of maxspeed. With maxspeed 200 and 5 gears, gear 0 tops out at
  // 44 and gear 4 at 220. With a threshold of 0.8 the first generated shift target is 32, below
  // that gear's top.
  for (std::size_t i = 0; i < gears; ++i)
    maxSpeedForGear[i] = maxspeed * 1.1f * static_cast<float>(i + 1) / n;
  if (autoGenerateTargetSpeedsForChangingGear)
    for (std::size_t i = 0; i < targets; ++i)
      targetSpeedForGear[i] = maxspeed * clamp01(gearShiftingThreshold) * static_cast<float>(i + 1) / n;

  // Rebuilding also drops the car into gear 0, so it is done only when maxspeed or the shift
  // threshold differs from the values of the last build.
  if (autoGenerateGearCurves && (orgMaxSpeed != maxspeed || orgGearShiftingThreshold != gearShiftingThreshold)) {
    engineTorqueCurve.assign(gears, engine::AnimationCurve{});
    currentGear = 0;
    for (std::size_t i = 0; i < gears; ++i) {
      engine::AnimationCurve& curve = engineTorqueCurve[i];
      // First gear peaks early to help the car pull away: for a top of 44 the torque factor is 2
      // at rest, 2.5 at 8.8 and 0 at 44. The other gears get their keys from gearCurveKeys.
      if (i == 0) {
        curve.addKey(0.0f, 2.0f);
        curve.addKey(maxSpeedForGear[0] / 5.0f, 2.5f);
        curve.addKey(maxSpeedForGear[0], 0.0f);
      } else {
        gearCurveKeys(static_cast<int>(i), curve);
      }
      curve.postWrapMode = engine::WrapMode::Once;
    }
    orgMaxSpeed = maxspeed;
    orgGearShiftingThreshold = gearShiftingThreshold;
  }
}

// --- Engine --------------------------------------------------------------------

void CarControllerCore::StartEngine() { startRoutine("StartEngineDelayed"); }

// Add-ons are told at once, but the engine counts as running only after one second. The routine
// then stays alive for another second after setting full fuel.
engine::Routine CarControllerCore::StartEngineDelayed() {
  engineRunning = false;
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleEngineStarting(*this); });
  co_await engine::waitSeconds(1.0);
  engineRunning = true;
  fuelInput = 1.0f;
  co_await engine::waitSeconds(1.0);
}

void CarControllerCore::KillEngine() {
  engineRunning = false;
  fuelInput = 0.0f;
}

void CarControllerCore::KillOrStartEngine() {
  if (!engineRunning) callMethod("StartEngine");
  else KillEngine();
}

// The old gear stays in force, with changingGear set, until the delay has passed. Reverse has no
// index of its own: -1 is stored as gear 0 with direction -1, so code that needs to tell first
// gear from reverse must look at direction.
engine::Routine CarControllerCore::ChangingGear(int gear) {
  changingGear = true;
  if (KestroSettings().useTelemetry) log().info("Shifted to: " + std::to_string(gear));
  forEachAddOn([this, gear](VehicleAddOn& a) { a.vehicleGearShiftStarted(*this, gear); });
  co_await engine::waitSeconds(static_cast<double>(gearShiftingDelay));
  if (gear == -1) {
    currentGear = 0;
    direction = -1;
  } else {
    currentGear = gear;
    direction = 1;
  }
  changingGear = false;
}

void CarControllerCore::startShift(int gear) { startRoutine("ChangingGear", ChangingGear(gear)); }

float CarControllerCore::forwardVelocity() const {
  if (!rigid) return 0.0f;
  // Measured along the car's own forward axis, so it is negative when rolling backwards whatever
  // the heading.
  return transform().inverseTransformDirection(rigid->velocity()).z;
}

float CarControllerCore::yaw() const { return transform().eulerAngles().y; }

// Returns the sum of the two wheels, not the mean; callers multiply by 0.5. A missing wheel adds
// 0, which halves the mean.
float CarControllerCore::wheelPairSpeed(bool front) const {
  const auto& l = front ? FrontLeftWheelCollider : RearLeftWheelCollider;
  const auto& r = front ? FrontRightWheelCollider : RearRightWheelCollider;
  return (l ? l->wheelSpeed() : 0.0f) + (r ? r->wheelSpeed() : 0.0f);
}

void CarControllerCore::updateSpeedAndSteerLimit() {
  // The factor 3.6 turns metres per second into km/h, so 10 becomes 36. The steering limit then
  // moves from orgSteerAngle towards highspeedsteerAngle: from 40 towards 10 it is 25 at half of
  // highspeedsteerAngleAtspeed.
  speed = rigid ? rigid->velocity().magnitude() * 3.6f : 0.0f;
  steerAngle = lerp(orgSteerAngle, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);
}

void CarControllerCore::updateEngineSpeed(float fuelScale) {
  const float h = time().fixedDeltaTime();
  // Keeps the index inside the table even if currentGear is out of range. An empty table gives
  // index 0, which the next line avoids reading.
  const int gear = clamp(currentGear, 0, std::max(0, static_cast<int>(maxSpeedForGear.size()) - 1));
  const float gearTop = maxSpeedForGear.empty() ? 0.0f : maxSpeedForGear[static_cast<std::size_t>(gear)];
  const float pair = wheelPairSpeed(_wheelTypeChoise == WheelType::FWD);
  // Multiplying by direction makes wheels that turn backwards in reverse count as positive engine
  // load.
  const float ratio = gearTop > 0.0f ? pair * static_cast<float>(direction) * 0.5f / gearTop : 0.0f;
  // The clutch blends two sources: at 0 the wheels set the engine speed, at 1 the throttle does.
  // With clutch 0.25, ratio 0.4, full gas and no idle input, demand is 0.75 * 0.4 + 0.25 = 0.55.
  const float demand = clamp01(lerp(0.0f, 1.0f, (1.0f - clutchInput) * ratio) + _gasInput() * clutchInput + idleInput);
  const float ceiling = maxEngineRPM * 1.1f;
  const float n = clamp(engine::moveTowards(rawEngineRPM, ceiling * demand, engineInertia * 100.0f), 0.0f, ceiling);
  rawEngineRPM = n * fuelScale;
  // The displayed engine speed follows the raw one, faster at high revs: with a 0.02 s step the
  // blend factor grows from 0.1 at zero to 1.0 at maxEngineRPM.
  engineRPM = lerp(engineRPM, n * fuelScale, lerp(h * 5.0f, h * 50.0f, rawEngineRPM / maxEngineRPM));
}

// --- Gearbox and clutch --------------------------------------------------------

void CarControllerCore::gearbox(float upshiftFactor, float downshiftFactor, bool allowAutomaticReverse) {
  const float vz = forwardVelocity();
  const bool automatic = automaticGear();
  // Reverse needs a nearly full brake, almost no forward speed and canGoReverseNow. Once direction
  // is -1, the branch below returns to first gear when the brake is released and the car is no
  // longer rolling back at 1 or faster.
  if (allowAutomaticReverse && brakeInput > 0.9f && vz < 1.0f && canGoReverseNow && automatic &&
      !semiAutomaticGear && !changingGear && direction != -1) {
    startShift(-1);
  } else if (brakeInput < 0.1f && vz > -1.0f && direction == -1 && !changingGear && automatic &&
             !semiAutomaticGear) {
    startShift(0);
  }
  if (automatic && !targetSpeedForGear.empty()) {
    const int last = static_cast<int>(targetSpeedForGear.size());  // totalGears - 1
    const float flRpm = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() : 0.0f;
    // Shifting up from a gear and back down into it use the same target entry with different
    // factors. For a target of 60 with factors 1 and 0.8, the car shifts up at 60 and down below
    // 48; that gap stops it from flickering between two gears. The test against last guards the
    // table when its size differs from totalGears.
    if (currentGear >= 0 && currentGear < totalGears - 1 && currentGear < last && !changingGear &&
        speed >= targetSpeedForGear[static_cast<std::size_t>(currentGear)] * upshiftFactor && flRpm > 0.0f &&
        (!semiAutomaticGear || direction != -1)) {
      startShift(currentGear + 1);
    }
    if (currentGear >= 1 && currentGear - 1 < last && !changingGear &&
        speed < targetSpeedForGear[static_cast<std::size_t>(currentGear - 1)] * downshiftFactor && direction != -1) {
      startShift(currentGear - 1);
    }
  }
}

// A clutchInput of 1 is fully open and 0 is fully closed. Above gear 0 it opens only for a shift;
// in gear 0 it closes gradually as the car pulls away.
void CarControllerCore::clutchOpening() {
  float target = 0.0f;
  if (currentGear != 0) {
    target = changingGear ? 1.0f : 0.0f;
  } else if (useClutchMarginAtFirstGear && launched < 0.25f) {
    target = 1.0f;
  } else {
    const float s = wheelPairSpeed(false) * 0.5f;
    const float firstUpshift = targetSpeedForGear.empty() ? 0.0f : targetSpeedForGear[0];
    const float closing = firstUpshift > 0.0f ? s / firstUpshift : 1.0f;
    // Without gas the clutch stays open. At full gas it closes as the rear wheels near the first
    // upshift speed: with clutchInertia 0.25 the target is 0.25 at rest and 0.125 halfway there.
    target = lerp(1.0f, lerp(clutchInertia, 0.0f, closing), std::fabs(_gasInput()));
  }
  clutchInput = lerp(clutchInput, target, time().fixedDeltaTime() * 5.0f);
  // Applied after the smoothing, so cut gas, the handbrake or neutral opens the clutch in the same
  // step instead of easing towards it.
  if (cutGas || handbrakeInput >= 0.1f) clutchInput = 1.0f;
  if (NGear) clutchInput = 1.0f;
  clutchInput = clamp01(clutchInput);
}

// --- Aids ----------------------------------------------------------------------

void CarControllerCore::antiRollBars() {
  if (!rigid) return;
  // A missing wheel reports a travel of 1, so its partner is still compared with something.
  auto travel = [](const engine::Ref<packages::VehicleWheel>& w) { return w ? w->suspensionTravel() : 1.0f; };
  // Each wheel's mount read once; a bar pushes on a grounded wheel along its up.
  struct Mount {
    bool grounded = false;
    Vector3 up, position;
  };
  auto mount = [](const engine::Ref<packages::VehicleWheel>& w) {
    Mount m;
    if (!w || !w->isGrounded()) return m;
    m.grounded = true;
    m.up = w->transform().up();
    m.position = w->transform().position();
    return m;
  };
  const Mount mfl = mount(FrontLeftWheelCollider), mfr = mount(FrontRightWheelCollider);
  const Mount mrl = mount(RearLeftWheelCollider), mrr = mount(RearRightWheelCollider);
  // Four bars (front, rear, left side, right side) push on two wheels each, so eight entries are
  // enough. Adding a bar means enlarging this array.
  std::array<engine::RigidBody::PointForce, 8> pushes;
  std::size_t count = 0;
  auto push = [&](const Mount& m, float force) {
    if (!m.grounded || force == 0.0f) return;
    pushes[count++] = {m.up * force, m.position};
  };
  const float fl = travel(FrontLeftWheelCollider), fr = travel(FrontRightWheelCollider);
  const float rl = travel(RearLeftWheelCollider), rr = travel(RearRightWheelCollider);
  // The two wheels of a bar get equal and opposite forces. With travels 0.6 and 0.4 and a
  // stiffness of 5000, the left wheel is pushed with -1000 along its up and the right with +1000.
  const float front = (fl - fr) * antiRollFrontHorizontal;
  push(mfl, -front);
  push(mfr, front);
  const float rear = (rl - rr) * antiRollRearHorizontal;
  push(mrl, -rear);
  push(mrr, rear);
  const float p1 = (fl - rl) * antiRollVertical;
  push(mfl, -p1);
  push(mrl, p1);
  const float p2 = (fr - rr) * antiRollVertical;
  push(mfr, -p2);
  push(mrr, p2);
  rigid->addForcesAtPositions(std::span(pushes.data(), count));
}

void CarControllerCore::turbo() {
  if (!useTurbo) return;
  const float gas = _gasInput();
  // The tenth power keeps the boost low until gas or revs are close to full: gas at 0.8 adds only
  // about 3.2 of the possible 30. The sum is capped at 30.
  const float p = clamp(std::pow(gas, 10.0f) * 30.0f + std::pow(engineRPM / maxEngineRPM, 10.0f) * 30.0f, 0.0f, 30.0f);
  turboBoost = lerp(turboBoost, p, time().fixedDeltaTime() * 10.0f);
}

void CarControllerCore::boostReserve() {
  if (!useNOS) return;
  const float h = time().fixedDeltaTime();
  // The reserve must be above 5 for boost to drain it, and draining restarts the wait. Refilling
  // begins after more than 3 seconds without it, at two thirds of the drain rate.
  if (boostInput > 1.5f && _gasInput() >= 0.8f && NoS > 5.0f) {
    NoS -= NoSConsumption * h;
    NoSRegenerateTime = 0.0f;
    return;
  }
  if (NoS < 100.0f && NoSRegenerateTime > 3.0f) NoS += NoSConsumption / 1.5f * h;
  NoSRegenerateTime += h;
}

void CarControllerCore::steeringHelperStep() {
  if (!rigid) return;
  // The two markers are created on demand as children of the car, and the helper starts working on
  // the following step.
  if (!steeringDirection || !velocityDirection) {
    auto make = [this](const char* name, const Vector3& at) {
      engine::SceneObject& marker = scene().createObject(name, &transform());
      marker.transform().setLocalPosition(at);
      marker.transform().setLocalRotation(Quaternion::identity());
      marker.transform().setLocalScale({0.1f, 0.1f, 3.0f});
      return engine::Ref<engine::SceneObject>(marker);
    };
    if (!steeringDirection) steeringDirection = make("Steering Direction", {1.0f, 2.0f, 0.0f});
    if (!velocityDirection) velocityDirection = make("Velocity Direction", {-1.0f, 2.0f, 0.0f});
    return;
  }
  // One wheel off the ground ends the step before oldRotation is updated, so a large turn made in
  // the air is later caught by the 10 degree test below.
  for (const auto& w : allWheelColliders) {
    engine::WheelHit hit;
    if (!w || !w->groundHit(hit) || hit.normal == Vector3::zero()) return;
  }
  const float vz = forwardVelocity();
  const float h = time().fixedDeltaTime();
  // Yaw rate in degrees, scaled by forward speed limited to -1 to 1, so it fades out near
  // standstill and changes sign in reverse.
  velocityAngle = rigid->angularVelocity().y * clamp(vz, -1.0f, 1.0f) * 57.29578f;
  engine::Transform& vel = velocityDirection->transform();
  engine::Transform& steer = steeringDirection->transform();
  vel.setLocalRotation(Quaternion::slerp(vel.localRotation(),
                                         Quaternion::euler(0.0f, clamp(velocityAngle / 3.0f, -45.0f, 45.0f), 0.0f),
                                         h * 20.0f));
  const float wheelSteer = FrontLeftWheelCollider ? FrontLeftWheelCollider->steerAngle() : 0.0f;
  steer.setLocalRotation(Quaternion::euler(0.0f, wheelSteer, 0.0f));
  const float side = steer.localRotation().y > vel.localRotation().y ? 1.0f : -1.0f;
  const float between = Quaternion::angle(steer.localRotation(), vel.localRotation());
  rigid->addRelativeTorque(Vector3::up() * (steerHelperAngularVelStrength * side * between * clamp(vz, -10.0f, 10.0f) / 500.0f),
                           engine::ForceMode::VelocityChange);
  const float heading = yaw();
  // A jump of 10 degrees or more, such as the wrap from 359 to 1, is not treated as steering.
  // Otherwise the velocity turns by part of the heading change: 2 degrees at strength 0.5 turns it
  // by 0.5.
  if (std::fabs(oldRotation - heading) < 10.0f) {
    const float turn = (heading - oldRotation) * steerHelperLinearVelStrength * 0.5f;
    rigid->setVelocity(Quaternion::angleAxis(turn, Vector3::up()) * rigid->velocity());
  }
  oldRotation = heading;
}

void CarControllerCore::tractionHelperStep() {
  if (!rigid) return;
  const Vector3 up = transform().up();
  const Vector3 v = Vector3::projectOnPlane(rigid->velocity(), up).normalized();
  // The signed angle between the nose and the direction of travel, taken in the car's own ground
  // plane. The clamp keeps rounding errors from giving asin a value outside its range.
  angle = -std::asin(clamp(Vector3::dot(Vector3::cross(transform().forward(), v), up), -1.0f, 1.0f));
  angularVelo = rigid->angularVelocity().y;
  // A front wheel loses sideways grip only while angle and its steer angle have opposite signs. At
  // strength 0.5 and a yaw rate of 1 its stiffness drops to 0.5; otherwise it goes back to 1.
  for (const auto* w : {&FrontLeftWheelCollider, &FrontRightWheelCollider}) {
    if (!*w) continue;
    (*w)->tractionHelpedSidewaysStiffness =
        angle * (*w)->steerAngle() < 0.0f ? 1.0f - clamp01(tractionHelperStrength * std::fabs(angularVelo)) : 1.0f;
  }
}

void CarControllerCore::slipSums() {
  auto slip = [](const engine::Ref<packages::VehicleWheel>& w) {
    engine::WheelHit hit;
    return (w && w->groundHit(hit)) ? hit.sidewaysSlip : 0.0f;
  };
  frontSlip = slip(FrontLeftWheelCollider) + slip(FrontRightWheelCollider);
  rearSlip = slip(RearLeftWheelCollider) + slip(RearRightWheelCollider);
}

void CarControllerCore::applyCentreOfMass() {
  // The marker's world position is converted to the car's local space before it is handed to the
  // body.
  if (rigid && COM) rigid->setCenterOfMass(transform().inverseTransformPoint(COM->transform().position()));
}

void CarControllerCore::overturnReset() {
  if (!rigid || speed >= 5.0f || rigid->isKinematic() || !KestroSettings().autoReset) return;
  const float roll = transform().eulerAngles().z;
  // Euler angles run from 0 to 360 here, so this range means a roll of more than 60 degrees to
  // either side. The test is written so that a NaN roll also returns.
  if (!(roll > 60.0f && roll < 300.0f)) return;
  resetTime += time().deltaTime();
  if (resetTime > 1.0f) {
    rigid->setRotation(Quaternion::euler(0.0f, yaw(), 0.0f));
    rigid->setPosition(rigid->position() + Vector3::up() * 3.0f);
    resetTime = 0.0f;
  }
}

// Unlike overturnReset, this also discards the heading, so the car ends up facing along the world
// axes.
void CarControllerCore::ResetCar1() {
  if (!rigid || rigid->isKinematic()) return;
  rigid->setRotation(Quaternion::identity());
  rigid->setPosition(rigid->position() + Vector3::up() * 3.0f);
}

void CarControllerCore::TarvoVariables() {
  const float a = Quaternion::angle(transform().rotation(), Quaternion::identity());
  const float heading = yaw();
  // The tilt reaches its limit at 30 degrees and its sign comes from the heading: a rotation of 15
  // degrees gives -1 at heading 15 and +1 at heading 345.
  const float d = (heading >= 0.0f && heading <= 180.0f) ? -30.0f : 30.0f;
  verticalAngle = 2.0f * clamp(a / d, -1.0f, 1.0f);
}

void CarControllerCore::applyControlScheme() {
  // A stored value that is neither scheme leaves permanentGas as it was.
  const std::int32_t scheme = store().getInt(progress::keys::kControlModeNo, progress::values::kControlAutomaticThrottle);
  if (scheme == progress::values::kControlAutomaticThrottle) permanentGas = true;
  else if (scheme == progress::values::kControlManualThrottle) permanentGas = false;
}

void CarControllerCore::updateReversePermission(float brakeReleasedBelow) {
  // Between the two conditions the permission keeps its last value. It is granted with the brake
  // released at low speed and withdrawn by braking while moving forward, so one long braking press
  // doesn't run straight into reverse.
  if (autoReverse()) canGoReverseNow = true;
  else if (_brakeInput() < brakeReleasedBelow && speed < 5.0f) canGoReverseNow = true;
  else if (_brakeInput() > 0.0f && forwardVelocity() > 1.0f) canGoReverseNow = false;
}

void CarControllerCore::updateLaunch() {
  const float gas = _gasInput();
  // Full gas takes one second to bring launched from 0 to 1, so the 0.25 limit in clutchOpening is
  // passed after about a quarter of a second.
  if (gas >= 0.1f) launched += gas * time().deltaTime();
  else launched -= time().deltaTime();
  launched = clamp01(launched);
}

void CarControllerCore::PreviewSmokeParticle(bool state) {
  canControl = state;
  permanentGas = state;
  // A kinematic body isn't moved by forces, so the car stays in place while the throttle is held
  // on for the preview.
  if (rigid) rigid->setIsKinematic(state);
}

// --- Inputs --------------------------------------------------------------------

float CarControllerCore::readAxis(const std::string& name, const std::vector<std::string>& positive,
                                  const std::vector<std::string>& negative) const {
  // A non-zero axis value takes precedence over the keys. Otherwise each side counts once however
  // many of its keys are held, and opposite sides cancel to 0.
  const float written = input().getAxis(name);
  if (written != 0.0f) return written;
  float v = 0.0f;
  for (const auto& k : positive)
    if (input().getKey(k)) {
      v += 1.0f;
      break;
    }
  for (const auto& k : negative)
    if (input().getKey(k)) {
      v -= 1.0f;
      break;
    }
  return v;
}

void CarControllerCore::shiftUpKey() {
  // Leaving reverse goes to gear 0 first, since reverse is also stored as gear 0 and adding 1
  // would skip first gear.
  if (currentGear < totalGears - 1 && !changingGear) startShift(direction == -1 ? 0 : currentGear + 1);
}

void CarControllerCore::shiftDownKey() {
  // From gear 0 this requests -1, which ChangingGear treats as reverse.
  if (currentGear >= 0) startShift(currentGear - 1);
}

void CarControllerCore::readKeyboard() {
  packages::VehicleSettings& s = KestroSettings();
  if (s.controllerType != packages::ControllerType::Keyboard) return;
  const engine::Input& in = input();
  const float vertical = readAxis(s.verticalInput, s.verticalPositiveKeys, s.verticalNegativeKeys);
  // gasInput keeps the sign while brakeInput takes only the negative half: an axis of -0.6 gives
  // gas -0.6 and brake 0.6.
  gasInput = vertical;
  brakeInput = clamp01(-vertical);
  handbrakeInput = in.getKey(s.handbrakeKB) ? 1.0f : 0.0f;
  steerInput = readAxis(s.horizontalInput, s.horizontalPositiveKeys, s.horizontalNegativeKeys);
  boostInput = in.getKey(s.boostKB) ? 2.5f : 1.0f;
  if (in.getKeyDown(s.lowBeamHeadlightsKB)) lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
  if (in.getKeyDown(s.highBeamHeadlightsKB)) highBeamHeadLightsOn = true;
  else if (in.getKeyUp(s.highBeamHeadlightsKB)) highBeamHeadLightsOn = false;
  if (in.getKeyDown(s.startEngineKB)) KillOrStartEngine();
  // Pressing the key of the active indicator turns it off; another key switches straight over to
  // its own state.
  auto toggle = [this](IndicatorsOn state) { indicatorsOn = indicatorsOn == state ? IndicatorsOn::Off : state; };
  if (in.getKeyDown(s.rightIndicatorKB)) toggle(IndicatorsOn::Right);
  if (in.getKeyDown(s.leftIndicatorKB)) toggle(IndicatorsOn::Left);
  if (in.getKeyDown(s.hazardIndicatorKB)) toggle(IndicatorsOn::All);
  if (in.getKeyDown(s.NGear)) NGear = true;
  else if (in.getKeyUp(s.NGear)) NGear = false;
  if (!s.useAutomaticGear) {
    if (in.getKeyDown(s.shiftGearUp)) shiftUpKey();
    if (in.getKeyDown(s.shiftGearDown)) shiftDownKey();
  }
}

void CarControllerCore::laneClamp(float halfWidth) {
  const float x = transform().position().x;
  // Past the edge only steering back towards the middle is let through. This has to run after the
  // input is read, or the next read overwrites it.
  if (x > halfWidth) steerInput = clamp(steerInput, -1.0f, 0.0f);
  else if (x < -halfWidth) steerInput = clamp(steerInput, 0.0f, 1.0f);
}

// --- Wheels --------------------------------------------------------------------

void CarControllerCore::refreshDriveState() {
  packages::VehicleDriveState& s = driveState_;
  s.layout = static_cast<packages::DriveLayout>(_wheelTypeChoise);
  s.engineTorque = engineTorque;
  s.biasedWheelTorque = biasedWheelTorque;
  s.applyEngineTorqueToExtraRearWheels = applyEngineTorqueToExtraRearWheelColliders;
  s.clutchInput = clutchInput;
  s.boostInput = _boostInput();
  s.gasInput = _gasInput();
  s.direction = static_cast<float>(direction);
  const auto gear = static_cast<std::size_t>(std::max(0, currentGear));
  // Points into engineTorqueCurve without owning it. Rebuilding the curves can invalidate the
  // pointer, so the state must be refreshed before it is used again. A gear with no curve gives
  // null.
  s.gearTorqueCurve = gear < engineTorqueCurve.size() ? &engineTorqueCurve[gear] : nullptr;
  s.speed = speed;
  s.maxspeed = maxspeed;
  s.engineRunning = engineRunning;
  s.steerAngle = steerAngle;
  s.steerInput = _steerInput();
  s.handbrakeInput = handbrakeInput;
  s.brakeInput = _brakeInput();
  s.brakeTorque = brakeTorque;
  s.ABS = ABS;
  s.ABSThreshold = ABSThreshold;
  s.TCS = TCS;
  s.TCSStrength = TCSStrength;
  s.ESP = ESP;
  s.ESPStrength = ESPStrength;
  s.underSteering = underSteering;
  s.overSteering = overSteering;
  s.frontSlip = frontSlip;
  s.rearSlip = rearSlip;
  s.verticalScale = transform().lossyScale().y;
  // Cleared once per refresh, so reportWheelAids can gather the wheels' reports for the new step.
  ABSAct = false;
  TCSAct = false;
}

// Each wheel reports after the controller's step; the flags say whether any
// wheel's aid stepped in during this step, not just the last wheel's.
void CarControllerCore::reportWheelAids(bool absActive, bool tcsActive) {
  ABSAct = ABSAct || absActive;
  TCSAct = TCSAct || tcsActive;
}

void CarControllerCore::onCollisionEnter(const engine::Collision& collision) {
  // Add-ons get the controller itself along with the event, so they can read the car's state while
  // handling it.
  forEachAddOn([this, &collision](VehicleAddOn& a) { a.vehicleCollision(*this, collision); });
}

void CarControllerCore::onGui() {
  forEachAddOn([this](VehicleAddOn& a) { a.vehicleGui(*this); });
}

}  // namespace vehicle
