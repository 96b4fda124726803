#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlResources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshChunks.h"

namespace engine {

// A mesh's copy on the GPU, kept in step with the mesh's version.
struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  std::uint64_t version = 0;
  std::size_t vertexBytes = 0;
  std::size_t indexBytes = 0;
  GLsizei indexCount = 0;
  // Two bytes an index while every vertex can be named in them, four beyond.
  GLenum indexType = GL_UNSIGNED_INT;
  std::size_t indexSize() const { return indexType == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t); }
  Bounds bounds;
  std::vector<MeshChunk> chunks;  // empty: drawn whole
  std::weak_ptr<Mesh> owner;
};

// The GPU copies of the meshes a scene draws, packed (see PackedVertex). A
// mesh is uploaded the first time it is drawn and again whenever it changed
// (a dent).
class GpuMeshCache {
 public:
  GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
  // Lets go of the copies whose mesh is gone.
  void purgeDead();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine
