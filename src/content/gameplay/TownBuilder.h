#pragma once

#include "content/gameplay/TownLayout.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Puts the town into a scene under one "Town" object: ground, streets with
// their markings, pavements behind kerbs, blocks of pastel buildings with shop
// signs, trees and street lamps, and a fence round the edge. Everything a
// rickshaw can hit has a static box; the drawn detail is merged into a few
// meshes so the town draws in a handful of calls and stays cheap for physics.
// The lamps' light and the glow of their glass sit under the town's
// "Street Lights" object, switched off (inactive) until night falls.
engine::SceneObject& buildTown(engine::Scene& scene, const TownLayout& town);

}  // namespace content
