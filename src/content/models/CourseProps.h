#pragma once

#include "engine/assets/MeshBuilder.h"

namespace content::models {

// The props a course is marked out with, each in its own space with its foot
// at the origin and facing along z, for a level builder to place.

// The sizes level builders give the props' colliders, so a post that stops a
// rickshaw is the post the player sees.
inline constexpr float kGantryHeight = 5.0f;    // metres, the banner's middle and the posts' height
inline constexpr float kGantryPostSide = 0.4f;  // metres
inline constexpr float kRingHeight = 4.0f;      // metres, the top bar's middle and the posts' height
inline constexpr float kRingBar = 0.3f;         // metres, side of every bar

// The finish: two red posts at the kerbs under a white banner across a road
// `roadWidth` metres wide.
engine::MeshBuilder finishGantry(float roadWidth);
// A checkpoint: a glowing frame over the whole road, drawn unlit.
engine::MeshBuilder checkpointRing(float roadWidth);
// A turn arrow's face: a chevron pointing up its own +y, facing along its own z.
engine::MeshBuilder turnChevron();
// The grey post under a turn arrow whose chevron's middle is `signHeight`
// metres up.
engine::MeshBuilder signPost(float signHeight);
// A gold coin standing on its edge, its face toward z.
engine::MeshBuilder coinDisc();

}  // namespace content::models
