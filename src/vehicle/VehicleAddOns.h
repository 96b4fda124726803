#pragma once

namespace engine {
class SceneObject;
}

namespace vehicle {

// Gives a vehicle root (one that carries a controller) its sounds, dents and
// sparks, lamps, steering wheel and leaning chassis, and the telemetry
// read-out, with the game's own clips. The spark template of the vehicle
// settings is made in the vehicle's scene when there is none.
void fitVehicleAddOns(engine::SceneObject& vehicle);

}  // namespace vehicle
