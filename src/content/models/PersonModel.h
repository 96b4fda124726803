#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// How a low-poly figure is dressed.
struct PersonLook {
  engine::Color skin = engine::Color::fromHex(0xB9835A);
  engine::Color shirt = engine::Color::fromHex(0xF2F2F2);
  engine::Color trousers = engine::Color::fromHex(0x3A3F55);
  engine::Color hair = engine::Color::fromHex(0x1E1A18);
  // 0 bare head, 1 cap, 2 turban, 3 long hair with a scarf.
  int headwear = 0;
  engine::Color headwearColor = engine::Color::fromHex(0xC62828);
};

// The three drivers of the driver choice, by "characterNo" (others wrap).
PersonLook driverLook(int index);
// Passengers waiting by the road; any index gives a look.
PersonLook passengerLook(int index);

// Puts a figure's mesh on an object: standing with its feet at the origin,
// or seated with the seat under it at the origin, facing +z.
void dressPerson(engine::SceneObject& object, const PersonLook& look, bool seated = false);
// The driver figure in a rickshaw's saddle, a child "Driver" of its body.
engine::SceneObject& seatDriver(engine::SceneObject& rickshawRoot, int driverIndex);

}  // namespace content::models
