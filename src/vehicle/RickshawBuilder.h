#pragma once

#include "engine/math/Vector3.h"
#include "vehicle/RickshawTuning.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace vehicle {

class Kestro_CarControllerV3;

// Builds a drivable rickshaw standing on the ground at position (its wheels'
// contact height), heading yawDegrees. The root carries the RigidBody, the
// body collider and Kestro_CarControllerV3; below it:
//   "COM"                      centre-of-mass marker
//   "Body" / "Canopy"          where the body and canopy models go
//   "Wheel Models/<wheel>"     where the wheel models go, posed by the wheels
//   "Wheel Colliders/<wheel>"  WheelCollider + VehicleWheel
// with <wheel> one of "FrontLeftWheel", "FrontRightWheel", "RearLeftWheel",
// "RearRightWheel". The catalogue index picks the tuning from the game's
// RickshawTuningTable service (loaded by the app from data/vehicles.json).
engine::SceneObject& buildRickshaw(engine::Scene& scene, int catalogueIndex, const engine::Vector3& position,
                                   float yawDegrees);
engine::SceneObject& buildRickshaw(engine::Scene& scene, const RickshawTuning& tuning,
                                   const engine::Vector3& position, float yawDegrees);

}  // namespace vehicle
