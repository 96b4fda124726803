/*
 * Turns vertex and index arrays into a Bullet triangle-mesh shape, and generates flat or
 * height-mapped grids to feed it. The collider keeps the unscaled arrays; each shape build scales
 * the vertices into fresh buffers, drops unusable triangles and moves the buffers into the shape,
 * which must outlive none of them. Later edits to the arrays therefore reach Bullet only through
 * another build.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A triangle-mesh shape that owns its vertex and index arrays and its
// internal-edge table (Bullet's shape only points at them).
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base is built first, while the mesh parameter still holds its pointer. Moving the vectors
  // hands over their heap buffers without relocating them, so the addresses stored in the mesh
  // stay valid; copying them here would leave those addresses dangling.
  OwnedTriangleMeshShape(std::unique_ptr<btTriangleIndexVertexArray> mesh, std::vector<btScalar> vertices,
                         std::vector<int> indices)
      : btBvhTriangleMeshShape(mesh.get(), true, true),
        mesh_(std::move(mesh)),
        vertices_(std::move(vertices)),
        indices_(std::move(indices)) {
    // Without this, boxes sliding over the mesh catch on the edges between
    // triangles and hop or flip.
    btGenerateInternalEdgeInfo(this, &edges_);
  }

 private:
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
  std::vector<btScalar> vertices_;
  std::vector<int> indices_;
  btTriangleInfoMap edges_;
};

}  // namespace

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  markShapeChanged();
}

btCollisionShape* MeshCollider::buildShape(const Vector3& scale) const {
  std::vector<btScalar> verts;
  verts.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) {
    verts.push_back(v.x * scale.x);
    verts.push_back(v.y * scale.y);
    verts.push_back(v.z * scale.z);
  }
  std::vector<int> tris;
  tris.reserve(indices_.size());
  std::size_t skipped = 0;
  // Rounds down to whole triples: 8 indices give 6, and the last two are never read.
  const std::size_t whole = indices_.size() / 3 * 3;
  for (std::size_t i = 0; i < whole; i += 3) {
    const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    const std::size_t n = vertices_.size();
    // Checked while still unsigned and before the cast to int, so Bullet never reads past the
    // vertex buffer.
    if (a >= n || b >= n || c >= n) {
      ++skipped;
      continue;
    }
    tris.push_back(static_cast<int>(a));
    tris.push_back(static_cast<int>(b));
    tris.push_back(static_cast<int>(c));
  }
  // The log is reached through the scene, so a collider that is not attached skips bad triangles
  // silently.
  if ((skipped > 0 || whole != indices_.size()) && attached()) {
    scene().engine().log().warning("MeshCollider on \"" + sceneObject().name() + "\": field indices has " +
                                   std::to_string(skipped) + " triangle(s) pointing past the " +
                                   std::to_string(vertices_.size()) + " vertices" +
                                   (whole != indices_.size() ? " and a count that is not a multiple of 3" : "") +
                                   "; those triangles are left out");
  }
  if (tris.empty()) {
    if (attached())
      scene().engine().log().warning("MeshCollider on \"" + sceneObject().name() +
                                     "\": no usable triangles; it collides with nothing");
    return new btEmptyShape();
  }
  // Bullet stores these raw pointers and strides, so both vectors must be completely filled by
  // now: a later push_back could reallocate them.
  auto mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(tris.size() / 3), tris.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), verts.data(), static_cast<int>(3 * sizeof(btScalar)));
  return new OwnedTriangleMeshShape(std::move(mesh), std::move(verts), std::move(tris));
}

MeshCollider::TriangleMesh MeshCollider::grid(float sizeX, float sizeZ, int cellsX, int cellsZ,
                                              float (*height)(float x, float z)) {
  TriangleMesh mesh;
  // At least one cell per axis keeps the divisions below away from zero.
  if (cellsX < 1) cellsX = 1;
  if (cellsZ < 1) cellsZ = 1;
  const int nx = cellsX + 1;
  const int nz = cellsZ + 1;
  mesh.vertices.reserve(static_cast<std::size_t>(nx * nz));
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      // Spreads the vertices evenly about the origin: sizeX 10 with 2 cells gives x = -5, 0 and 5.
      const float x = -0.5f * sizeX + sizeX * static_cast<float>(i) / static_cast<float>(cellsX);
      const float z = -0.5f * sizeZ + sizeZ * static_cast<float>(j) / static_cast<float>(cellsZ);
      mesh.vertices.push_back({x, height ? height(x, z) : 0.0f, z});
    }
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      // Vertices were stored row by row along x, so one step in z is nx entries. With nx = 3, cell
      // i = 1, j = 1 has corners 4, 5, 7 and 8.
      const auto v00 = static_cast<std::uint32_t>(j * nx + i);
      const auto v10 = v00 + 1;
      const auto v01 = v00 + static_cast<std::uint32_t>(nx);
      const auto v11 = v01 + 1;
      // Wound so the faces look up (+Y) in our left-handed world.
      mesh.indices.insert(mesh.indices.end(), {v00, v01, v11, v00, v11, v10});
    }
  return mesh;
}

}  // namespace engine
