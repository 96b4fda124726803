/*
 * Assembles a complete drivable rickshaw in code from one tuning record. The root carries the
 * rigid body and the controller; below it hang the centre of mass, the body with its canopy, and
 * two matching sets of wheel objects, one for the models and one for the colliders. The references
 * between these parts are collected while the wheels are built and handed to the controller
 * afterwards, followed by the tuning values. Add-ons are fitted last, on the finished vehicle.
 */
#include "vehicle/RickshawBuilder.h"

#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"
#include "packages/vehicle/VehicleWheel.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/VehicleAddOns.h"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;

engine::SceneObject& buildRickshaw(engine::Scene& scene, int catalogueIndex, const Vector3& position,
                                   float yawDegrees) {
  engine::Engine& eng = scene.engine();
  // The tuning table has to be registered as a service before a rickshaw can be built by catalogue
  // index; the overload below works without it.
  const RickshawTuningTable& table = eng.services().require<RickshawTuningTable>();
  return buildRickshaw(scene, table.byIndex(catalogueIndex, eng.log()), position, yawDegrees);
}

engine::SceneObject& buildRickshaw(engine::Scene& scene, const RickshawTuning& t, const Vector3& position,
                                   float yawDegrees) {
  engine::SceneObject& root = scene.createObject("Rickshaw_" + std::to_string(t.index));
  root.transform().setPositionAndRotation(position, Quaternion::euler(0.0f, yawDegrees, 0.0f));

  auto& body = root.addComponent<engine::RigidBody>();
  body.setMass(t.mass);
  body.setAngularDrag(0.05f);
  // Added before the wheels so it decides each physics step before they drive.
  auto& car = root.addComponent<Kestro_CarControllerV3>();

  engine::SceneObject& com = scene.createObject("COM", &root.transform());
  com.transform().setLocalPosition(t.centreOfMass);

  engine::SceneObject& bodyObject = scene.createObject("Body", &root.transform());
  // The box is placed by its centre: a clearance of 0.3 and a height of 1.2 put it at 0.9, which
  // leaves its underside at 0.3.
  bodyObject.transform().setLocalPosition({0.0f, t.bodyClearance + t.bodySize.y * 0.5f, 0.0f});
  bodyObject.addComponent<engine::BoxCollider>(Vector3::zero(), t.bodySize);
  engine::SceneObject& canopy = scene.createObject("Canopy", &bodyObject.transform());
  // Measured from the body's centre, so the canopy sits three quarters of the way up the body. As
  // a child of the body it follows when the chassis object moves.
  canopy.transform().setLocalPosition({0.0f, t.bodySize.y * 0.25f, -0.1f});

  engine::SceneObject& models = scene.createObject("Wheel Models", &root.transform());
  engine::SceneObject& colliders = scene.createObject("Wheel Colliders", &root.transform());
  // Half the suspension travel is added to match the target position of 0.5 set on the springs
  // below. A radius of 0.2 with 0.2 of travel gives a height of 0.3.
  const float restHeight = t.wheelRadius + t.suspensionDistance * 0.5f;
  const float frontZ = t.wheelbase * 0.5f;
  const float rearZ = -t.wheelbase * 0.5f;
  struct Corner {
    const char* name;
    Vector3 at;
  };
  // The order front left, front right, rear left, rear right is relied on below, where wheels and
  // models are assigned by index. Left is negative x and front is positive z.
  const Corner corners[4] = {
      {"FrontLeftWheel", {-t.frontTrack * 0.5f, restHeight, frontZ}},
      {"FrontRightWheel", {t.frontTrack * 0.5f, restHeight, frontZ}},
      {"RearLeftWheel", {-t.rearTrack * 0.5f, restHeight, rearZ}},
      {"RearRightWheel", {t.rearTrack * 0.5f, restHeight, rearZ}},
  };
  engine::Ref<packages::VehicleWheel> wheels[4];
  engine::Ref<engine::SceneObject> wheelModels[4];
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& model = scene.createObject(corners[i].name, &models.transform());
    // Model and collider start at the same place but under different parents, so either can move
    // without dragging the other along; wheelModel is the link between them.
    model.transform().setLocalPosition(corners[i].at);
    engine::SceneObject& w = scene.createObject(corners[i].name, &colliders.transform());
    w.transform().setLocalPosition(corners[i].at);
    auto& wc = w.addComponent<engine::WheelCollider>();
    wc.radius = t.wheelRadius;
    wc.mass = t.wheelMass;
    wc.wheelDampingRate = t.wheelDampingRate;
    wc.suspensionDistance = t.suspensionDistance;
    wc.forceAppPointDistance = t.forceAppPointDistance;
    // The values are spring, damper and target position; changing the 0.5 means changing
    // restHeight too.
    wc.suspensionSpring = {t.suspensionSpring, t.suspensionDamper, 0.5f};
    // Only the last value, the stiffness, comes from the tuning; the shape of both friction curves
    // is the same for all rickshaws.
    wc.forwardFriction = {0.3f, 1.0f, 0.8f, 0.6f, t.forwardStiffness};
    wc.sidewaysFriction = {0.3f, 1.0f, 0.5f, 0.8f, t.sidewaysStiffness};
    if (i == 0) wc.configureVehicleSubsteps(5.0f, 5, 3);
    auto& vw = w.addComponent<packages::VehicleWheel>();
    vw.wheelModel = model;
    wheels[i] = vw;
    wheelModels[i] = model;
  }

  car.FrontLeftWheelCollider = wheels[0];
  car.FrontRightWheelCollider = wheels[1];
  car.RearLeftWheelCollider = wheels[2];
  car.RearRightWheelCollider = wheels[3];
  car.FrontLeftWheelTransform = wheelModels[0];
  car.FrontRightWheelTransform = wheelModels[1];
  car.RearLeftWheelTransform = wheelModels[2];
  car.RearRightWheelTransform = wheelModels[3];
  car.COM = com;
  car.chassis = bodyObject;
  car._wheelTypeChoise = WheelType::RWD;
  // From here on the tuning replaces defaults, including some that the controller's constructor
  // has just set, such as brakeTorque and highspeedsteerAngle.
  car.maxspeed = t.maxspeed;
  car.engineTorque = t.engineTorque;
  car.totalGears = t.totalGears;
  car.maxEngineRPM = t.maxEngineRPM;
  car.minEngineRPM = t.minEngineRPM;
  car.brakeTorque = t.brakeTorque;
  car.fullBrakeDrag = t.fullBrakeDrag;
  car.steerAngle = t.steerAngle;
  car.highspeedsteerAngle = t.highspeedsteerAngle;
  car.highspeedsteerAngleAtspeed = t.highspeedsteerAngleAtspeed;
  car.antiRollFrontHorizontal = t.antiRollFrontHorizontal;
  car.antiRollRearHorizontal = t.antiRollRearHorizontal;
  car.gearShiftingDelay = t.gearShiftingDelay;
  // Only the carrier mode has a fuel gauge and refills; elsewhere an empty
  // tank would strand the player with no way to refill.
  const bool carrier = scene.engine().store().getInt(progress::keys::kModeNo, 0) == progress::values::kModeCarrier;
  // Both conditions must hold. With consumption off, the controller never calls Fuel, so the tank
  // stays at its starting level, which must be above 0 for the engine to run.
  car.useFuelConsumption = t.useFuelConsumption && carrier;
  car.fuelTankCapacity = t.fuelTankCapacity;
  car.fuelTank = t.fuelTank;
  car.fuelConsumptionRate = t.fuelConsumptionRate;
  car.useEngineHeat = t.useEngineHeat;
  // This comes last so that the add-ons meet a vehicle whose wheels, chassis and tuning are
  // already set.
  fitVehicleAddOns(root);
  return root;
}

}  // namespace vehicle
