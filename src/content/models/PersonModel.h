#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// How a low-poly figure is built and dressed.
struct PersonLook {
  enum class Figure { Man, Woman };
  // A shirt over trousers; a knee-length kurta over loose trousers with a
  // dupatta across the chest; a sari, its skirt to the ankles and its pallu
  // over the shoulder.
  enum class Dress { Shirt, Kurta, Sari };
  // Bare short hair, a peaked cap, a wrapped turban, long hair in a braid
  // down the back, a scarf drawn over long hair.
  enum class Head { Bare, Cap, Turban, Braid, Headscarf };

  Figure figure = Figure::Man;
  Dress dress = Dress::Shirt;
  Head head = Head::Bare;
  engine::Color skin = engine::Color::fromHex(0xB9835A);
  engine::Color shirt = engine::Color::fromHex(0xF2F2F2);  // shirt, kurta or sari blouse
  engine::Color trousers = engine::Color::fromHex(0x3A3F55);
  engine::Color drape = engine::Color::fromHex(0xE8709A);  // dupatta or sari
  engine::Color hair = engine::Color::fromHex(0x1E1A18);
  engine::Color headwear = engine::Color::fromHex(0xC62828);  // cap, turban or scarf
  bool moustache = false;
  bool beard = false;
};

// The three drivers of the driver choice, by "characterNo": 0 Kelmi and 2
// Zuvan are the two men, 1 Ostra the woman (others wrap).
PersonLook driverLook(int index);
// Passengers waiting by the road; any index gives a look, neighbouring
// indexes differ, and men and women take turns.
PersonLook passengerLook(int index);

// Puts a figure's mesh on an object: standing with its feet at the origin,
// or seated with the seat under it at the origin, facing +z.
void dressPerson(engine::SceneObject& object, const PersonLook& look, bool seated = false);
// Seated as a passenger rides: the same as seated, but the hands rest in the
// lap instead of reaching for a handlebar.
void dressRider(engine::SceneObject& object, const PersonLook& look);
// The limbs of a walking figure, each an object whose origin is its hip or
// shoulder, so turning it about its x axis swings it.
struct WalkingLimbs {
  engine::SceneObject* leftLeg = nullptr;
  engine::SceneObject* rightLeg = nullptr;
  engine::SceneObject* leftArm = nullptr;
  engine::SceneObject* rightArm = nullptr;
};
// A standing figure that can walk: the trunk and head on the object, the
// legs ("LeftLeg", "RightLeg") and arms ("LeftArm", "RightArm") as children.
WalkingLimbs dressWalkingPerson(engine::SceneObject& object, const PersonLook& look);
// The driver figure in a rickshaw's saddle, a child "Driver" of its body.
engine::SceneObject& seatDriver(engine::SceneObject& rickshawRoot, int driverIndex);

}  // namespace content::models
