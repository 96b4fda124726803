#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Ref.h"
#include "packages/vehicle/VehicleDriveSource.h"

namespace engine {
class RigidBody;
class SceneObject;
struct Collision;
}  // namespace engine

namespace packages {
class RoadPool;
class VehicleWheel;
struct VehicleSettings;
}  // namespace packages

namespace vehicle {

class CarControllerCore;

// The places where sound, damage, lights and telemetry join a vehicle. A
// component on the vehicle's root that implements this is called at each of
// them; with none, the vehicle drives silently and never dents.
class VehicleAddOn {
 public:
  virtual ~VehicleAddOn() = default;
  virtual void vehicleCreated(CarControllerCore& /*vehicle*/) {}
  virtual void vehicleFrame(CarControllerCore& /*vehicle*/) {}
  // After the engine model, every physics step (engine sound).
  virtual void vehicleEngineStep(CarControllerCore& /*vehicle*/) {}
  virtual void vehicleGearShiftStarted(CarControllerCore& /*vehicle*/, int /*gear*/) {}
  virtual void vehicleEngineStarting(CarControllerCore& /*vehicle*/) {}
  virtual void vehicleCollision(CarControllerCore& /*vehicle*/, const engine::Collision& /*collision*/) {}
  virtual void vehicleGui(CarControllerCore& /*vehicle*/) {}
  // A scene control asked for the engine sound to follow the engine now.
  virtual void vehicleApplyEngineSound(CarControllerCore& /*vehicle*/) {}
};

enum class SteeringWheelRotateAround { XAxis = 0, YAxis = 1, ZAxis = 2 };
enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };

// What the two vehicle controllers (NewCar and its play form
// Kestro_CarControllerV3) share: the tuning and run-time state, the engine
// model, gearbox, clutch, the aids that act on the body and the resets. Each
// controller runs these pieces in its own order and supplies its own
// effective inputs.
class CarControllerCore : public engine::Behaviour, public packages::VehicleDriveSource {
 public:
  CarControllerCore();
  CarControllerCore(const CarControllerCore& other);
  ~CarControllerCore() override;
  // A copied vehicle points at its own wheels, markers and body, not the original's.
  void remapReferences(const engine::CloneMap& map) override;

  // The four corners in the order front left, front right, rear left, rear right.
  std::array<engine::Ref<engine::SceneObject>*, 4> wheelModelSlots();
  std::array<engine::Ref<packages::VehicleWheel>*, 4> wheelColliderSlots();

  // --- References and wheels ---
  packages::VehicleSettings* KestroSettingsInstance = nullptr;
  packages::VehicleSettings& KestroSettings();
  engine::Ref<engine::RigidBody> rigid;
  engine::Ref<engine::SceneObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
      RearRightWheelTransform;
  engine::Ref<packages::VehicleWheel> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  std::vector<engine::Ref<packages::VehicleWheel>> allWheelColliders;
  std::vector<engine::Ref<engine::SceneObject>> ExtraRearWheelsTransform;
  std::vector<engine::Ref<packages::VehicleWheel>> ExtraRearWheelsCollider;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  engine::Ref<engine::SceneObject> SteeringWheel;
  SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
  float steeringWheelAngleMultiplier = 3.0f;
  WheelType _wheelTypeChoise = WheelType::RWD;
  float biasedWheelTorque = 100.0f;
  engine::Ref<engine::SceneObject> COM;

  // --- Control state and engine ---
  bool canControl = true;
  bool engineRunning = false;
  bool semiAutomaticGear = false;
  std::vector<engine::AnimationCurve> engineTorqueCurve;
  std::vector<float> targetSpeedForGear;
  std::vector<float> maxSpeedForGear;
  float engineTorque = 2000.0f;
  float brakeTorque = 5000.0f;
  float maxEngineRPM = 7000.0f;
  float minEngineRPM = 1000.0f;
  float engineInertia = 1.0f;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  bool useClutchMarginAtFirstGear = true;
  bool steerAngleSensitivityAdjuster = false;

  // --- Handling and speed ---
  float steerAngle = 40.0f;
  float highspeedsteerAngle = 10.0f;
  float highspeedsteerAngleAtspeed = 80.0f;
  float antiRollFrontHorizontal = 5000.0f;
  float antiRollRearHorizontal = 5000.0f;
  float antiRollVertical = 0.0f;
  float downForce = 25.0f;
  float speed = 0.0f;
  float orgMaxSpeed = 0.0f;
  float maxspeed = 220.0f;
  float fuelInput = 0.0f;

  // --- Gearbox ---
  int currentGear = 0;
  int totalGears = 6;
  float gearShiftingDelay = 0.35f;
  float gearShiftingThreshold = 0.85f;
  float clutchInertia = 0.25f;
  bool changingGear = false;
  bool NGear = false;
  int direction = 1;
  float launched = 0.0f;
  bool autoGenerateGearCurves = true;
  bool autoGenerateTargetSpeedsForChangingGear = true;

  // --- Sound ranges (read by the sound add-on) ---
  float minEngineSoundPitch = 0.75f;
  float maxEngineSoundPitch = 1.75f;
  float minEngineSoundVolume = 0.05f;
  float maxEngineSoundVolume = 0.85f;

  // --- Raw inputs ---
  float gasInput = 0.0f;
  float brakeInput = 0.0f;
  float steerInput = 0.0f;
  float clutchInput = 0.0f;
  float handbrakeInput = 0.0f;
  float boostInput = 1.0f;
  bool cutGas = false;
  float idleInput = 0.0f;
  bool permanentGas = false;
  float engineRPM = 0.0f;
  float rawEngineRPM = 0.0f;

  // --- Chassis and lights ---
  engine::Ref<engine::SceneObject> chassis;
  float chassisVerticalLean = 10.0f;
  float chassisHorizontalLean = 10.0f;
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  float indicatorTimer = 0.0f;

  // --- Damage (acted on by the damage add-on) ---
  bool useDamage = true;
  float randomizeVertices = 1.0f;
  float damageRadius = 0.5f;
  bool repaired = true;
  float maximumDamage = 0.5f;
  float damageMultiplier = 1.0f;
  int maximumContactSparkle = 5;
  bool repairNow = false;

  // --- Driving aids and boost ---
  engine::Ref<engine::SceneObject> velocityDirection, steeringDirection;
  float velocityAngle = 0.0f;
  bool ABS = false, TCS = false, ESP = false;
  bool steeringHelper = true, tractionHelper = true;
  float ABSThreshold = 0.35f, TCSThreshold = 0.25f, TCSStrength = 1.0f;
  float ESPThreshold = 0.25f;
  float ESPStrength = 0.25f;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.5f;
  float tractionHelperStrength = 0.5f;
  bool ABSAct = false, TCSAct = false;
  bool ESPAct = false, overSteering = false, underSteering = false;
  float verticalAngle = 0.0f;
  float frontSlip = 0.0f, rearSlip = 0.0f;
  float turboBoost = 0.0f;
  float NoS = 100.0f;
  bool useNOS = false, useTurbo = false;
  float highwaySteeringHelper = 4.0f;
  float highwayBrakingHelper = 4.0f;

  // --- Accessors of the global settings ---
  bool runEngineAtAwake();
  bool autoReverse();
  bool automaticGear();

  // --- Effective inputs: each controller reads them its own way ---
  virtual float _gasInput() = 0;
  virtual float _brakeInput() = 0;
  virtual float _boostInput() = 0;
  virtual float _steerInput() = 0;
  void _gasInput(float v) { gasInput = v; }
  void _brakeInput(float v) { brakeInput = v; }
  void _boostInput(float v) { boostInput = v; }
  void _steerInput(float v) { steerInput = v; }

  // --- Operations ---
  void StartEngine();
  engine::Routine StartEngineDelayed();
  void KillEngine();
  void KillOrStartEngine();
  // The shift routine toward a gear (-1 is reverse).
  engine::Routine ChangingGear(int gear);
  // Starts the shift routine "ChangingGear" toward a gear.
  void startShift(int gear);
  void ResetCar1();
  void PreviewSmokeParticle(bool state);
  void GetControllerType();
  // Tilt estimate, -2..2: how far the body is turned from the world's axes,
  // heading included, signed by which half of the compass it points into.
  void TarvoVariables();
  // The menu's control-scheme choice ("modeNo"), before the first frame:
  // automatic throttle (also when never chosen) holds the gas down, manual
  // leaves it to the player; any other value keeps the tuned permanentGas.
  void applyControlScheme();

  // For the wheels.
  const packages::VehicleDriveState& vehicleDriveState() const override { return driveState_; }
  void reportWheelAids(bool absActive, bool tcsActive) override;

  // Pieces of the physics step, public so tests can run one at a time.
  void updateSpeedAndSteerLimit();
  // Steps 4 to 8 of the engine model; fuelScale multiplies the target.
  void updateEngineSpeed(float fuelScale);
  void antiRollBars();
  void turbo();
  void boostReserve();
  void steeringHelperStep();
  void tractionHelperStep();
  void slipSums();
  void applyCentreOfMass();
  void overturnReset();
  // Reverse permission at the end of the engine model; the controllers differ
  // only in how light the brake must be before reverse is allowed again.
  void updateReversePermission(float brakeReleasedBelow);
  // Launch progress, every frame.
  void updateLaunch();
  // The gearbox of both controllers, with their own shift-speed factors.
  void gearbox(float upshiftFactor, float downshiftFactor, bool allowAutomaticReverse);
  // Clutch steps 2 to 5 (each controller computes its idle throttle first).
  void clutchOpening();
  // Builds the speed tables and, when asked, the gear curves.
  void buildTorqueCurves();
  // Forward component of the body's velocity in its own axes, m/s.
  float forwardVelocity() const;
  // Heading about world up, 0..360 degrees.
  float yaw() const;

  // A freshly enabled vehicle starts in gear index 1 with no shift under way.
  void onEnabled() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onGui() override;

 protected:
  // The torque-factor keys of gear i >= 1 of the curves; gear 0 is common.
  virtual void gearCurveKeys(int gear, engine::AnimationCurve& curve) const = 0;
  // Creation steps shared by both controllers: fixed step, body, wheels.
  void setupBodyAndWheels();
  void assignWheelPositions();
  // The empty "All Contact Particles" holder for the spark pool.
  void createContactParticles();
  // Behaviour preset 5 (highway): the aid switches and clamps both controllers share.
  void applyHighwayPreset();
  void refreshDriveState();
  // Each add-on on the vehicle's object, as they stood when the walk began.
  template <class F>
  void forEachAddOn(F f) {
    // A walk started from inside another (an add-on's callback reaching back
    // into the controller) takes its own list, leaving the outer walk's alone.
    if (addOns_.walking) {
      for (VehicleAddOn* addOn : sceneObject().getComponents<VehicleAddOn>()) f(*addOn);
      return;
    }
    addOns_.walking = true;
    for (VehicleAddOn* addOn : addOns_.list.get([this] { return sceneObject().getComponents<VehicleAddOn>(); }))
      f(*addOn);
    addOns_.walking = false;
  }
  float wheelPairSpeed(bool front) const;
  void readKeyboard();
  float readAxis(const std::string& name, const std::vector<std::string>& positive,
                 const std::vector<std::string>& negative) const;
  void laneClamp(float halfWidth);
  // The manual gearbox's shift keys: up to gear index 0 from reverse or one
  // gear up; down one gear, from gear index 0 into reverse.
  void shiftUpKey();
  void shiftDownKey();

 public:
  // Run-time state named as the tuning record names it.
  bool canGoReverseNow = false;
  float resetTime = 0.0f;
  float orgSteerAngle = 0.0f;
  float orgGearShiftingThreshold = 0.0f;
  engine::Quaternion orgSteeringWheelRot{0.0f, 0.0f, 0.0f, 0.0f};
  float oldRotation = 0.0f;
  float angle = 0.0f;
  float angularVelo = 0.0f;
  float NoSConsumption = 25.0f;
  float NoSRegenerateTime = 10.0f;
  float minimumSpeed = 20.0f;
  bool useHelpersForHighway = true;
  engine::Ref<packages::RoadPool> roadPooling;

 protected:
  packages::VehicleDriveState driveState_;

 private:
  // The add-ons, walked several times a frame, kept until the structure
  // changes. A copy looks again and is not in a walk.
  struct AddOns {
    AddOns() = default;
    AddOns(const AddOns&) {}
    AddOns& operator=(const AddOns&) { return *this; }
    engine::KeptAnswer<std::vector<VehicleAddOn*>> list;
    bool walking = false;
  };
  AddOns addOns_;
};

}  // namespace vehicle
