#include "engine/render/GpuMeshCache.h"

#include "engine/render/VertexLayout.h"

namespace engine {
namespace {

// Indices pointing past the vertices would read outside the buffer on the
// GPU: such triangles are left out.
std::vector<std::uint32_t> indicesInRange(const Mesh& mesh) {
  const std::size_t n = mesh.positions().size();
  const auto& src = mesh.indices();
  std::vector<std::uint32_t> indices;
  indices.reserve(src.size());
  for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
    if (src[i] < n && src[i + 1] < n && src[i + 2] < n) indices.insert(indices.end(), {src[i], src[i + 1], src[i + 2]});
  }
  return indices;
}

// Same size as before (a dent moves vertices, it doesn't add any): updated in place.
template <class T>
void fill(GLenum target, const std::vector<T>& data, std::size_t& capacity, bool fresh, GLenum usage) {
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
  if (data.size() == capacity && !fresh) {
    glBufferSubData(target, 0, bytes, data.data());
  } else {
    glBufferData(target, bytes, data.data(), usage);
    capacity = data.size();
  }
}

}  // namespace

GpuMesh& GpuMeshCache::upload(const std::shared_ptr<Mesh>& mesh) {
  auto& entry = meshes_[mesh.get()];
  const auto owner = entry.owner.lock();
  const bool fresh = !entry.vao || owner != mesh;
  if (!fresh && entry.version == mesh->version()) return entry;
  RICKSHAW_ASSERT(!mesh->arraysReleased(), "a mesh freed after upload is uploaded again");
  if (fresh) {
    entry = GpuMesh{};
    entry.vao = gl::VertexArray::create();
    entry.vertices = gl::Buffer::create();
    entry.indices = gl::Buffer::create();
    entry.owner = mesh;
    glBindVertexArray(entry.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.id());
    setVertexLayout();
  } else {
    glBindVertexArray(entry.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.id());
  }
  const std::vector<float> vertices = interleavedVertices(*mesh);
  std::vector<std::uint32_t> indices = indicesInRange(*mesh);
  entry.chunks = MeshChunks::split(mesh->positions(), indices);
  fill(GL_ARRAY_BUFFER, vertices, entry.vertexCapacity, fresh, GL_DYNAMIC_DRAW);
  fill(GL_ELEMENT_ARRAY_BUFFER, indices, entry.indexCapacity, fresh, GL_STATIC_DRAW);
  entry.indexCount = static_cast<GLsizei>(indices.size());
  entry.version = mesh->version();
  entry.bounds = mesh->bounds();
  if (mesh->freedAfterUpload()) mesh->releaseArrays();
  return entry;
}

void GpuMeshCache::purgeDead() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) it = meshes_.erase(it);
    else ++it;
  }
}

}  // namespace engine
