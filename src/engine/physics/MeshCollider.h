#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (ground, roads, ramps) in the object's local space.
// Keep collision meshes coarse: large cells cost far less than fine ones.
// On a body it only takes part as a trigger or on a kinematic body.
class MeshCollider : public Collider {
 public:
  struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
  };

  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  explicit MeshCollider(TriangleMesh mesh) : MeshCollider(std::move(mesh.vertices), std::move(mesh.indices)) {}

  // Three indices per triangle. Indices out of range or a count that is not
  // a multiple of three are reported in the log and the bad triangles skipped.
  void setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  float volume() const override { return 0.0f; }
  btCollisionShape* buildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return Vector3::zero(); }
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  // A square grid of cells on the XZ plane, heights from a function of (x, z):
  // the usual coarse ground for a level.
  // Centred on the object's origin.
  static TriangleMesh grid(float sizeX, float sizeZ, int cellsX, int cellsZ,
                           float (*height)(float x, float z) = nullptr);

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
