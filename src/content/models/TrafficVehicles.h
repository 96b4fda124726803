#pragma once

#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// The road users a rickshaw shares the highway and the town with.
enum class TrafficKind { Car, Bus, Truck, Tempo, Motorbike };

// Every kind, in a fixed order, for tables and random picks.
std::span<const TrafficKind> trafficKinds();
const char* trafficKindName(TrafficKind kind);

// What the rest of the game needs to know of a kind without building it:
// its outer size (metres: x across, y up, z nose to tail), for colliders and
// spacing, and how many wheels it stands on.
struct TrafficVehicleShape {
  engine::Vector3 size;
  int wheelCount = 0;
  float wheelRadius = 0.0f;  // metres
};
const TrafficVehicleShape& trafficVehicleShape(TrafficKind kind);

// Name of the child holding wheel `index` ("Wheels/Wheel 0", ...).
std::string trafficWheelPath(int index);

// A traffic vehicle standing on the ground at the object's origin and facing
// +z, low-poly and painted `paint`. The body is drawn on the child "Body";
// each wheel is its own child under "Wheels", its origin on the axle, so a
// spinner turning it about its own x makes it roll. Only meshes: the builder
// that places the vehicle gives it a body and collider of its own choosing.
engine::SceneObject& buildTrafficVehicle(engine::Scene& scene, TrafficKind kind, const std::string& name,
                                         engine::Color paint);

}  // namespace content::models
