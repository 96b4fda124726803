/*
 * Keeps a GPU copy of each mesh and returns it untouched while the mesh's version stands still. An
 * upload packs the vertices, drops triangles with bad indices, lets MeshChunks reorder the rest,
 * then fills both buffers. Entries hold their mesh weakly, so the cache keeps no mesh alive and
 * purgeDead can find the leftovers.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/render/VertexLayout.h"

namespace engine {
namespace {

// 65,536 vertices are numbered 0 to 65,535, the highest value 16 bits hold.
constexpr std::size_t kShortIndexVertices = std::size_t{1} << 16;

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
void fill(GLenum target, const std::vector<T>& data, std::size_t& capacityBytes, bool fresh, GLenum usage) {
  const std::size_t bytes = data.size() * sizeof(T);
  // A fresh buffer has no storage yet, so it takes the other branch even when both sizes are zero.
  if (bytes == capacityBytes && !fresh) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
  } else {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data.data(), usage);
    capacityBytes = bytes;
  }
}

void fillIndices(GpuMesh& entry, const std::vector<std::uint32_t>& indices, std::size_t vertexCount, bool fresh) {
  if (vertexCount > kShortIndexVertices) {
    entry.indexType = GL_UNSIGNED_INT;
    fill(GL_ELEMENT_ARRAY_BUFFER, indices, entry.indexBytes, fresh, GL_STATIC_DRAW);
    return;
  }
  entry.indexType = GL_UNSIGNED_SHORT;
  const std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
  fill(GL_ELEMENT_ARRAY_BUFFER, shortIndices, entry.indexBytes, fresh, GL_STATIC_DRAW);
}

}  // namespace

GpuMesh& GpuMeshCache::upload(const std::shared_ptr<Mesh>& mesh) {
  auto& entry = meshes_[mesh.get()];
  const auto owner = entry.owner.lock();
  // The map key is a bare address that a later mesh may be given again, so the owner is compared
  // too.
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
    setPackedVertexLayout();
  } else {
    glBindVertexArray(entry.vao.id());
    // The index buffer binding belongs to the vertex array and came back with it; the
    // GL_ARRAY_BUFFER binding does not.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.id());
  }
  const std::vector<PackedVertex> vertices = packedVertices(*mesh);
  std::vector<std::uint32_t> indices = indicesInRange(*mesh);
  // Needs the filtered indices, as split looks up positions unchecked, and reorders them, so it
  // must run before they are uploaded.
  entry.chunks = MeshChunks::split(mesh->positions(), indices);
  fill(GL_ARRAY_BUFFER, vertices, entry.vertexBytes, fresh, GL_DYNAMIC_DRAW);
  fillIndices(entry, indices, vertices.size(), fresh);
  entry.indexCount = static_cast<GLsizei>(indices.size());
  entry.version = mesh->version();
  entry.bounds = mesh->bounds();
  // Comes after everything that reads the arrays. The version stays put, so later calls return
  // before the assert.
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
