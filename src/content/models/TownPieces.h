#pragma once

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Vector3.h"

namespace content::models {

// The pieces the town's streets and blocks are drawn from, added to merged
// builders so the whole town draws in a handful of calls. Sizes in metres.

// A flat marking lying on the road at centre `c`, seen from above.
void flatQuad(engine::MeshBuilder& b, engine::Vector3 c, float sizeX, float sizeZ);
// An upright rectangle on a wall, facing `normal` (horizontal), seen from outside.
void wallQuad(engine::MeshBuilder& b, engine::Vector3 c, engine::Vector3 along, engine::Vector3 normal, float width,
              float height);
// A slab `height` thick lying on the ground: a square of half-side `half`
// with corners rounded by `radius`, so kerbs sweep round each street corner.
void groundSlab(engine::MeshBuilder& b, engine::Vector3 centre, float half, float radius, float height);
// A palm (tall trunk, flat crown) or a neem (short trunk, round crown),
// low-poly enough to line every street.
void addTree(engine::MeshBuilder& trunks, engine::MeshBuilder& leaves, engine::Vector3 at, bool palm, float scale,
             bool darkLeaves);

}  // namespace content::models
