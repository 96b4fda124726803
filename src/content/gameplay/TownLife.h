#pragma once

#include "content/gameplay/TownLayout.h"
#include "content/gameplay/TownLifePlan.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Brings the town to life under its object "Town Life", a child of `town`:
// traffic looping up and down side streets, halting for whoever stands in
// front of it; people walking the pavements round their blocks; birds and
// kites circling overhead; a canal of flowing water with a boat on it; shop
// signs that turn and windmills in the fields. Only the traffic can be
// bumped into; everything else has no collider. Each loop's waypoints carry
// a GizmoShower for the debug view. Returns the traffic's own group, the one
// the level controller switches off for a race.
engine::SceneObject& buildTownLife(engine::Scene& scene, engine::SceneObject& town, const TownLayout& layout,
                                   const TownLifePlan& plan);

// The same, with the plan read from data/town_life.json.
engine::SceneObject& addTownLife(engine::Scene& scene, engine::SceneObject& town, const TownLayout& layout);

}  // namespace content
