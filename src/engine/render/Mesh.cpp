/*
 * Derives normals and bounds from a mesh's arrays, repairs the arrays for drawing and frees them
 * once they are no longer needed. Edits here raise the version, which makes the GPU copy follow.
 * After a release, bounds come from a saved box and editing asserts.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

void Mesh::recalculateNormals() {
  RICKSHAW_ASSERT(!released_, "a mesh whose arrays were freed after upload is not edited");
  std::vector<Vector3> sums(positions_.size());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const auto a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
    // Clockwise triangles seen from outside in our left-handed world.
    const Vector3 n = Vector3::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // faces pull a shared normal harder.
    sums[a] += n;
    sums[b] += n;
    sums[c] += n;
  }
  for (auto& n : sums) {
    n = n.normalized();
    if (n == Vector3::zero()) n = Vector3::up();
  }
  normals_ = std::move(sums);
  ++version_;
}

Bounds Mesh::bounds() const {
  if (released_) return releasedBounds_;
  if (positions_.empty()) return {};
  // Starts inside out, so the first position sets both corners.
  constexpr float big = std::numeric_limits<float>::max();
  Bounds b{{big, big, big}, {-big, -big, -big}};
  for (const auto& p : positions_) {
    b.min = Vector3::min(b.min, p);
    b.max = Vector3::max(b.max, p);
  }
  return b;
}

void Mesh::releaseArrays() {
  if (released_) return;
  // The box and counts must be saved before released_ is set, because from then on these calls
  // return the saved values.
  releasedBounds_ = bounds();
  releasedVertexCount_ = vertexCount();
  releasedTriangleCount_ = triangleCount();
  released_ = true;
  // Swapped with empties: clear() would keep the capacity.
  std::vector<Vector3>().swap(positions_);
  std::vector<Vector3>().swap(normals_);
  std::vector<Color>().swap(colors_);
  std::vector<Vector2>().swap(uvs_);
  std::vector<std::uint32_t>().swap(indices_);
}

std::size_t Mesh::sanitize() {
  RICKSHAW_ASSERT(!released_, "a mesh whose arrays were freed after upload is not edited");
  const std::size_t n = positions_.size();
  if (normals_.size() != n) normals_.resize(n, Vector3::up());
  if (colors_.size() != n) colors_.resize(n, Color::white());
  if (uvs_.size() != n) uvs_.resize(n, Vector2::zero());
  const std::size_t before = indices_.size();
  std::vector<std::uint32_t> kept;
  kept.reserve(before);
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] < n && indices_[i + 1] < n && indices_[i + 2] < n) {
      kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    }
  }
  indices_ = std::move(kept);
  ++version_;
  // With 3 vertices and indices 0 1 2, 0 1 5, 0 1, the second triangle and the ragged pair go: 8 -
  // 3 = 5.
  return before - indices_.size();
}

}  // namespace engine
