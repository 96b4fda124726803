#pragma once

#include <array>

#include "content/models/PersonModel.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::models {

// A carrier level carries up to this many passengers, one a seat.
inline constexpr int kPassengerSeats = 4;

// Who rides in a seat (1 to 4) of a level's group: a mixed group of men and
// women, a different one each level, the same person on foot, seated and
// standing after the drop-off.
PersonLook seatLook(int level, int seat);

// Where the passengers of a group wait, each slot in the group's own space,
// facing +z of its yaw (degrees about +Y).
struct PassengerSlot {
  engine::Vector3 position;
  float yawDegrees = 0.0f;
};
using PassengerSlots = std::array<PassengerSlot, kPassengerSeats>;
// Four in a row along the group's x, a step apart, facing +z.
PassengerSlots passengersInARow();

// A level's waiting passengers: under `group`, slot s (0 to 3) is an object
// "Slot s+1" whose child 0 is the figure of seat s+1, named by its seat
// number ("1" to "4"). Each figure has an animator with the trigger "walk"
// and swings its legs whenever it is moved over the ground (its body,
// "Body", carries the gait). Returns the figures by seat.
std::array<engine::SceneObject*, kPassengerSeats> addPassengerGroup(engine::SceneObject& group, int level,
                                                                    const PassengerSlots& slots);

// The level's passengers in a rickshaw, hidden: "Character" (under its
// "Body", so they lean with it) holds them seated, three on the rear bench
// and the fourth beside the driver; "Character1" (under the root) holds them
// standing at the kerb side after the drop-off. In both, child s-1 is the
// figure of seat s, named by the seat number.
struct RickshawPassengers {
  engine::SceneObject* seated = nullptr;    // "Character"
  engine::SceneObject* droppedOff = nullptr;  // "Character1"
};
RickshawPassengers addRickshawPassengers(engine::SceneObject& rickshawRoot, int level);

}  // namespace content::models
