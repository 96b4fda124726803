#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// How one catalogue rickshaw looks: its paint and trim from the catalogue,
// and the canopy colour (black unless the catalogue says otherwise).
struct RickshawLook {
  engine::Color paint = engine::Color::fromHex(0xF2C230);
  engine::Color trim = engine::Color::fromHex(0x1E7A3C);
  engine::Color canopy = engine::Color::fromHex(0x1F1F1F);
};

// The look of catalogue entry `index` (the service catalogue); an index past
// its end gets the classic yellow and green.
RickshawLook lookOf(engine::Scene& scene, int index);

// Puts the low-poly three-wheeler on a rickshaw's skeleton as the vehicle
// builder lays it out ("Body", "Body/Canopy", "Wheel Models/<wheel>"): the
// hull, seats and cowl on a new child "Body/Hull" (the body itself carries
// the collider and stays bare, so everything drawn leans together with the
// chassis), the roof on the canopy, one front and two rear wheels, and new
// children of the body for the parts that move or glow on their own:
// "SteeringWheel" (the handlebar, turned about its column), "Windscreen" and
// the lamps group "Light". The group's first child is "MainLight", the
// headlamp's beam (a spot light, built switched off); after it come the
// lamps "Headlight", "Tail Light Left|Right" and "Indicator Left|Right".
// Missing skeleton parts are made. The wheels are drawn at the given radius
// (the wheel colliders').
void dressRickshaw(engine::SceneObject& root, const RickshawLook& look, float wheelRadius = 0.2f);
void dressRickshaw(engine::SceneObject& root, int catalogueIndex, float wheelRadius = 0.2f);

// A rickshaw that only shows (the showroom's): the same skeleton, dressed,
// standing on the ground at the object's origin.
engine::SceneObject& buildRickshawModel(engine::Scene& scene, const std::string& name, const RickshawLook& look);

}  // namespace content::models
