#include "vehicle/VehicleVisuals.h"

#include <string>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/ChassisLean.h"
#include "packages/vehicle/VehicleLight.h"
#include "packages/vehicle/VehicleWheel.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;
using packages::VehicleLight;

namespace {

// A model's lamps hang under a group of this name; each lamp's name starts
// with its kind. Other children of the group (the headlamp's beam) are left
// as they are.
constexpr const char* kLampGroupName = "Light";
struct LampNaming {
  const char* prefix;
  VehicleLight::LightType type;
};
constexpr LampNaming kLampNamings[] = {
    {"Headlight", VehicleLight::LightType::HeadLight},    {"Head Light", VehicleLight::LightType::HeadLight},
    {"Tail Light", VehicleLight::LightType::BrakeLight},  {"Brake Light", VehicleLight::LightType::BrakeLight},
    {"Reverse", VehicleLight::LightType::ReverseLight},   {"Indicator", VehicleLight::LightType::Indicator},
};

}  // namespace

void VehicleVisuals::remapReferences(const engine::CloneMap& map) {
  for (auto* list : {&headLights, &brakeLights, &reverseLights, &indicatorLights, &allLights})
    for (auto& r : *list) r.remap(map);
}

void VehicleVisuals::vehicleCreated(CarControllerCore& car) {
  // A model dressed with "SteeringWheel" and "Light/..." parts but no wiring
  // still gets a turning handlebar and working lamps.
  if (!car.SteeringWheel)
    if (engine::Transform* found = car.transform().findDeep("SteeringWheel")) car.SteeringWheel = found->sceneObject();
  fitLampsByName(car);

  allLights.clear();
  for (VehicleLight* lamp : car.sceneObject().getComponentsInChildren<VehicleLight>(true)) allLights.emplace_back(lamp);
  // Only the plain controller keeps its lamps sorted by type.
  if (!dynamic_cast<Kestro_CarControllerV3*>(&car)) {
    for (const auto& lamp : allLights) {
      switch (lamp->lightType) {
        case VehicleLight::LightType::HeadLight: headLights.push_back(lamp); break;
        case VehicleLight::LightType::BrakeLight: brakeLights.push_back(lamp); break;
        case VehicleLight::LightType::ReverseLight: reverseLights.push_back(lamp); break;
        case VehicleLight::LightType::Indicator: indicatorLights.push_back(lamp); break;
        default: break;
      }
    }
  }

  if (car.chassis && !car.chassis->getComponent<packages::ChassisLean>()) {
    auto& lean = car.chassis->addComponent<packages::ChassisLean>();
    lean.verticalLean = car.chassisVerticalLean;
    lean.horizontalLean = car.chassisHorizontalLean;
  }
}

void VehicleVisuals::fitLampsByName(CarControllerCore& car) {
  if (!car.sceneObject().getComponentsInChildren<VehicleLight>(true).empty()) return;
  engine::Transform* group = car.transform().findDeep(kLampGroupName);
  if (!group) return;
  for (engine::Transform* child : group->children()) {
    const std::string& name = child->sceneObject().name();
    for (const LampNaming& naming : kLampNamings) {
      if (name.rfind(naming.prefix, 0) != 0) continue;
      child->sceneObject().addComponent<VehicleLight>().lightType = naming.type;
      break;
    }
  }
}

void VehicleVisuals::vehicleFrame(CarControllerCore& car) {
  // The handlebar only shows; a run nobody watches leaves it at rest.
  if (framesDrawn()) steeringWheel(car);
  lights(car);
}

void VehicleVisuals::steeringWheel(CarControllerCore& car) {
  if (!car.SteeringWheel) return;
  engine::Transform& wheel = car.SteeringWheel->transform();
  // The rest pose is taken from the model the first time. A model resting at
  // the identity is taken again only while it still sits there, so a wheel
  // already turned in its first frame is not turned twice.
  const bool unset = car.orgSteeringWheelRot == Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
  if (unset || (car.orgSteeringWheelRot.eulerAngles() == Vector3::zero() &&
                wheel.localRotation().eulerAngles() == Vector3::zero()))
    car.orgSteeringWheelRot = wheel.localRotation();
  Vector3 axis;
  switch (car.steeringWheelRotateAround) {
    case SteeringWheelRotateAround::XAxis: axis = Vector3::right(); break;
    case SteeringWheelRotateAround::YAxis: axis = Vector3::up(); break;
    case SteeringWheelRotateAround::ZAxis: axis = Vector3::forward(); break;
    default: return;
  }
  const float steer = car.FrontLeftWheelCollider ? car.FrontLeftWheelCollider->steerAngle() : 0.0f;
  wheel.setLocalRotation(car.orgSteeringWheelRot *
                         Quaternion::angleAxis(steer * car.steeringWheelAngleMultiplier, axis));
}

void VehicleVisuals::lights(CarControllerCore& car) {
  packages::VehicleLightState s;
  s.lowBeam = car.lowBeamHeadLightsOn;
  s.highBeam = car.highBeamHeadLightsOn;
  s.indicateLeft = car.indicatorsOn == IndicatorsOn::Left || car.indicatorsOn == IndicatorsOn::All;
  s.indicateRight = car.indicatorsOn == IndicatorsOn::Right || car.indicatorsOn == IndicatorsOn::All;
  s.braking = car.brakeInput > 0.1f && car.direction == 1;
  s.reversing = car.direction == -1;
  s.timer = car.indicatorTimer;
  for (const auto& lamp : allLights)
    if (lamp) lamp->setState(s);
}

}  // namespace vehicle
