#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// One patch of a large mesh: a run of its index buffer and the box around
// the triangles in it, in the mesh's own space.
struct MeshChunk {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Bounds bounds;
};

// A whole town merged into one mesh would be drawn entirely even when the
// camera sees one street of it, and in no useful depth order. Cut into
// ground patches, each can be skipped when out of view and drawn nearest
// first. Triangles keep their order within a patch.
class MeshChunks {
 public:
  static constexpr float kCellSize = 64.0f;         // metres, across the ground
  static constexpr std::size_t kMinTriangles = 512;  // smaller meshes stay whole

  // Reorders `indices` (whole triangles, all in range) patch by patch and
  // returns the patches; empty when the mesh is better drawn whole.
  static std::vector<MeshChunk> split(const std::vector<Vector3>& positions, std::vector<std::uint32_t>& indices);
};

}  // namespace engine
