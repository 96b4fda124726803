#pragma once

#include "content/gameplay/RaceCourse.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The player's rickshaw of a carrier level, inactive at `spot`: the three
// seated drivers (hidden until boarding shows the chosen one), a disabled
// driverLoad with the path passengers walk to its door, and the "Character"
// (seated) and "Character1" (standing beside it) figures, one per seat,
// all hidden. Its keys steer nothing until the driver is aboard.
engine::SceneObject& addCarrierRickshaw(engine::Scene& scene, int model, int level, const CoursePose& spot);

// The level's waiting passengers under `group`, hidden, each ready to walk
// the path it is handed.
void addWaitingPassengers(engine::SceneObject& group, int level);

// Where a passenger waits for the rickshaw beside its door (the rickshaw's own space, metres).
inline constexpr float kDoorSide = -1.3f;

}  // namespace content
