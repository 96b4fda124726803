#pragma once

#include <string>
#include <vector>

#include "content/gameplay/RaceCourse.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class MeshBuilder;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The pieces every mode's level is put together from: gates, posts, signs,
// coins, trigger zones, spawn points, start shots and the rickshaws that
// race or ride through them. Each creates its objects in a fixed order, so a
// level built twice is built the same.

// A rotation of `yaw` degrees about +Y (0 faces +Z).
engine::Quaternion facing(float yaw);
void place(engine::SceneObject& object, const CoursePose& pose);

// An object under `parent` (none: a root) that draws `mesh` in one colour.
engine::SceneObject& meshObject(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                const engine::MeshBuilder& mesh, engine::Color color, bool unlit = false);

// A box trigger standing on the ground under `object`: `size` metres across
// (x), high (y) and along (z), its bottom at the object's feet.
engine::BoxCollider& addTriggerZone(engine::SceneObject& object, engine::Vector3 size);
// An object of its own at `pose` holding such a trigger: a brake zone, a
// place to pick a passenger up or drop one off.
engine::SceneObject& addZone(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                             const CoursePose& pose, engine::Vector3 size);

// Solid posts at both kerbs under a gantry or gate, `halfWidth` metres out to
// either side, so a rickshaw that runs wide hits them instead of passing
// through. The gate's own trigger stays the only thing that counts the pass.
void addPosts(engine::Scene& scene, engine::SceneObject& over, float halfWidth, float height, float thickness);

// A gate across the road: a trigger as wide as the road that counts who
// passes, a drawn frame, and solid posts at both ends of the trigger.
struct GateSettings {
  std::string name;
  std::string tag;
  CoursePose pose;
  engine::Vector3 trigger;      // metres: across the road, high, along it
  float postHeight = 0.0f;      // metres
  float postThickness = 0.0f;   // metres
  std::string frameName;
  const engine::MeshBuilder* frame = nullptr;
  bool unlitFrame = false;
};
engine::SceneObject& addGate(engine::Scene& scene, engine::SceneObject& parent, const GateSettings& gate);

// The finish ("finish"): a gantry over a road `roadWidth` metres wide with a
// trigger across it, inactive until the race shows it.
engine::SceneObject& addFinishGantry(engine::Scene& scene, engine::SceneObject& parent, const CoursePose& pose,
                                     float roadWidth);
// A glowing checkpoint gate ("Check_Point") at each pose under one "Check
// Points" group, only the first showing: each pass shows the next.
engine::SceneObject& addCheckpointGates(engine::Scene& scene, engine::SceneObject& parent,
                                        const std::vector<CoursePose>& poses, float roadWidth);

// Turn arrows: an upright chevron on a post at the roadside each, facing the
// drivers coming up and pointing into the street to take. The group they
// stand in starts inactive.
engine::SceneObject& addTurnArrows(engine::Scene& scene, engine::SceneObject& parent,
                                   const std::vector<CourseSign>& signs);

// The coin every coin spot copies: a spinning disc with a trigger, inactive.
engine::SceneObject& addCoinTemplate(engine::Scene& scene, engine::SceneObject& parent);
// A spot per position that puts a copy of `coin` there.
engine::SceneObject& addCoinSpots(engine::Scene& scene, engine::SceneObject& parent, engine::SceneObject& coin,
                                  const std::vector<engine::Vector3>& positions);

// Named spots ("Spot 0", "Spot 1", ...) under one group: a start grid, a
// queue of pick-ups.
engine::SceneObject& addSpawnPoints(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                                    const std::vector<CoursePose>& spots);

// The route the computer drivers follow, inactive until a handler shows it.
engine::SceneObject& addDriverRoute(engine::Scene& scene, engine::SceneObject& parent,
                                    const std::vector<engine::Vector3>& points);

// Stretches where computer drivers slow to the zone's speed, a trigger as
// wide as the road each.
void addBrakeZones(engine::Scene& scene, engine::SceneObject& parent, const std::vector<CourseZone>& zones,
                   float roadWidth);

// Three countdown shots ("StartCam") around a rickshaw, on the highest
// camera depth so they draw over the chase camera while on.
void addStartShots(engine::Scene& scene, engine::SceneObject& car);

// A rickshaw of catalogue model `model` with driver `driver` in its seat,
// standing inactive at `spot`.
engine::SceneObject& addRickshaw(engine::Scene& scene, int model, int driver, const CoursePose& spot);

// What every racer carries: its distance to the finish and its name and place.
void makeRacer(engine::Scene& scene, engine::SceneObject& car, const std::string& name, const char* tag);

}  // namespace content
