#pragma once

#include "engine/math/Color.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// The small things that move about the town, each drawn on the object it is
// given (facing +z, standing or centred at its origin) with flat low-poly meshes.

// A bird in flight, wings spread, about a metre across.
void dressBird(engine::SceneObject& object, engine::Color plumage);
// A paper kite, its diamond upright toward +z, with a ribbon tail below.
void dressKite(engine::SceneObject& object, engine::Color paper);
// A flat-bottomed boat with a canopy, its keel at the origin.
void dressBoat(engine::SceneObject& object);

// The canal's water: a flat strip `length` metres along x by `width` across,
// centred, with two textures that scroll along x as the water flows.
void dressWater(engine::SceneObject& object, float length, float width);

// A sign board on a pole; the board is the child "Board", its middle on the
// pole's axis, so turning it turns the sign.
engine::SceneObject& addTurningSign(engine::Scene& scene, engine::SceneObject& object, engine::Color board);
// A field windmill: a lattice tower and the child "Rotor" at its top, facing
// +z, whose blades turn about its own z.
engine::SceneObject& addWindmill(engine::Scene& scene, engine::SceneObject& object);

}  // namespace content::models
