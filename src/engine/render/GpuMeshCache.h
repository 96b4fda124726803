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
  std::size_t vertexCapacity = 0;  // floats
  std::size_t indexCapacity = 0;
  GLsizei indexCount = 0;
  Bounds bounds;
  std::vector<MeshChunk> chunks;  // empty: drawn whole
  std::weak_ptr<Mesh> owner;
};

// The GPU copies of the meshes a scene draws. A mesh is uploaded the first
// time it is drawn and again whenever it changed (a dent).
class GpuMeshCache {
 public:
  GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
  // Lets go of the copies whose mesh is gone.
  void purgeDead();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine
