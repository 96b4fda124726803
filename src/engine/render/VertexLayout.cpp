#include "engine/render/VertexLayout.h"

#include <cstddef>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColour = 2, kUv = 3 };
constexpr std::size_t kPositionAt = 0, kNormalAt = 3, kColourAt = 6, kUvAt = 10;

}  // namespace

void setVertexLayout() {
  const GLsizei stride = kVertexFloats * static_cast<GLsizei>(sizeof(float));
  auto attrib = [stride](GLuint index, GLint size, std::size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));  // NOLINT
  };
  attrib(kPosition, 3, kPositionAt);
  attrib(kNormal, 3, kNormalAt);
  attrib(kColour, 4, kColourAt);
  attrib(kUv, 2, kUvAt);
}

std::vector<float> interleavedVertices(const Mesh& mesh) {
  const std::size_t n = mesh.positions().size();
  const auto& normals = mesh.normals();
  const auto& colors = mesh.colors();
  const auto& uvs = mesh.uvs();
  std::vector<float> data(n * static_cast<std::size_t>(kVertexFloats));
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &data[i * static_cast<std::size_t>(kVertexFloats)];
    const Vector3 p = mesh.positions()[i];
    const Vector3 nn = i < normals.size() ? normals[i] : Vector3::up();
    const Color c = i < colors.size() ? colors[i] : Color::white();
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::zero();
    v[kPositionAt] = p.x, v[kPositionAt + 1] = p.y, v[kPositionAt + 2] = p.z;
    v[kNormalAt] = nn.x, v[kNormalAt + 1] = nn.y, v[kNormalAt + 2] = nn.z;
    v[kColourAt] = c.r, v[kColourAt + 1] = c.g, v[kColourAt + 2] = c.b, v[kColourAt + 3] = c.a;
    v[kUvAt] = uv.x, v[kUvAt + 1] = uv.y;
  }
  return data;
}

}  // namespace engine
