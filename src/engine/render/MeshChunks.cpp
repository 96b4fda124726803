/*
 * Cuts a large mesh into square ground patches by sorting its triangles into grid cells and
 * writing the index list back cell by cell. Small or narrow meshes, and those that land in a
 * single cell, return no chunks and keep their indices as they were. Vertices are never moved or
 * copied.
 */
#include "engine/render/MeshChunks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace engine {

std::vector<MeshChunk> MeshChunks::split(const std::vector<Vector3>& positions, std::vector<std::uint32_t>& indices) {
  const std::size_t triangles = indices.size() / 3;
  if (triangles < kMinTriangles || positions.empty()) return {};
  Bounds all{positions.front(), positions.front()};
  for (const Vector3& p : positions) {
    all.min = Vector3::min(all.min, p);
    all.max = Vector3::max(all.max, p);
  }
  const Vector3 size = all.size();
  // Under 128 metres on both ground axes there is too little to cut; height doesn't count.
  if (std::max(size.x, size.z) < kCellSize * 2.0f) return {};

  // Each triangle goes to the cell under its centre; a map keeps the cells
  // in a fixed order, so the same mesh always splits the same way.
  std::map<std::pair<long, long>, std::vector<std::uint32_t>> cells;
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vector3 c = (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.0f;
    // Cells are counted from the mesh's lowest corner: with a minimum x of -100, a centre at 30
    // gives 130 / 64, so cell 2.
    const long cx = static_cast<long>(std::floor((c.x - all.min.x) / kCellSize));
    const long cz = static_cast<long>(std::floor((c.z - all.min.z) / kCellSize));
    auto& cell = cells[{cx, cz}];
    cell.insert(cell.end(), {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]});
  }
  if (cells.size() < 2) return {};

  std::vector<MeshChunk> chunks;
  chunks.reserve(cells.size());
  std::vector<std::uint32_t> ordered;
  ordered.reserve(indices.size());
  constexpr float big = std::numeric_limits<float>::max();
  for (const auto& [key, cell] : cells) {
    MeshChunk chunk;
    // Counted in indices, not bytes.
    chunk.firstIndex = static_cast<std::uint32_t>(ordered.size());
    chunk.indexCount = static_cast<std::uint32_t>(cell.size());
    chunk.bounds = {{big, big, big}, {-big, -big, -big}};
    // The box is measured from the vertices, not the cell, since a triangle may reach past the
    // cell its centre is in.
    for (std::uint32_t i : cell) {
      chunk.bounds.min = Vector3::min(chunk.bounds.min, positions[i]);
      chunk.bounds.max = Vector3::max(chunk.bounds.max, positions[i]);
    }
    ordered.insert(ordered.end(), cell.begin(), cell.end());
    chunks.push_back(chunk);
  }
  indices = std::move(ordered);
  return chunks;
}

}  // namespace engine
