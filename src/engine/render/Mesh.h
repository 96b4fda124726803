#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box in a mesh's own space.
struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

// Triangles on the CPU side: the renderer uploads them and uploads them again
// whenever the version moves, so a dented body panel shows its new shape.
// Every vertex array has one entry per position (missing ones are filled in
// with defaults when the mesh is validated).
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  // Editing access: each call counts as a change that the GPU copy must follow.
  std::vector<Vector3>& editPositions() { return touch(positions_); }
  std::vector<Vector3>& editNormals() { return touch(normals_); }
  std::vector<Color>& editColors() { return touch(colors_); }
  std::vector<Vector2>& editUvs() { return touch(uvs_); }
  std::vector<std::uint32_t>& editIndices() { return touch(indices_); }
  void markChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  std::size_t vertexCount() const { return released_ ? releasedVertexCount_ : positions_.size(); }
  std::size_t triangleCount() const { return released_ ? releasedTriangleCount_ : indices_.size() / 3; }

  // Face normals averaged per vertex; unshared vertices come out flat.
  void recalculateNormals();
  Bounds bounds() const;

  // Scenery nothing edits or reads once it is built (a town's blocks, which
  // are megabytes): the renderer frees its arrays once they are on the GPU.
  // Headless runs never upload, so they keep them.
  void setFreedAfterUpload() { freedAfterUpload_ = true; }
  bool freedAfterUpload() const { return freedAfterUpload_; }
  // Lets go of the arrays; bounds and counts stay what they were.
  void releaseArrays();
  bool arraysReleased() const { return released_; }

  // Brings the arrays into a drawable shape: short attribute arrays are padded
  // (up normals, white, zero uvs), indices past the end and a ragged last
  // triangle are dropped. Returns how many indices were dropped.
  std::size_t sanitize();

 private:
  template <class V>
  V& touch(V& v) {
    RICKSHAW_ASSERT(!released_, "a mesh whose arrays were freed after upload is not edited");
    ++version_;
    return v;
  }

  std::string name_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t version_ = 1;
  bool freedAfterUpload_ = false;
  bool released_ = false;
  Bounds releasedBounds_;
  std::size_t releasedVertexCount_ = 0;
  std::size_t releasedTriangleCount_ = 0;
};

}  // namespace engine
