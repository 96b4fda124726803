/*
 * Describes two vertex formats to GL and converts meshes into the smaller one. Both feed the same
 * four attribute slots, so a shader needn't know which it is reading. The two setters record into
 * whatever vertex array and buffer are bound, so both must be bound first.
 */
#include "engine/render/VertexLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColour = 2, kUv = 3 };
// Counted in floats; the uv's two floats from 10 on end the vertex at 12, which is kVertexFloats.
constexpr std::size_t kPositionAt = 0, kNormalAt = 3, kColourAt = 6, kUvAt = 10;

constexpr float kNormalAxisSteps = 511.0f;  // the largest 10-bit signed value
constexpr std::uint32_t kNormalAxisMask = 0x3FFu;
constexpr int kNormalAxisBits = 10;
constexpr float kColourSteps = 255.0f;

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT

// Clamped before scaling so the cast can't wrap: 0.5 gives 127.5, rounded to 128, and 1.7 gives
// 255.
std::uint8_t packColourChannel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * kColourSteps));
}

std::int32_t packNormalAxis(float value) {
  return static_cast<std::int32_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * kNormalAxisSteps));
}

// The mask cuts off a negative axis's sign bits, which would otherwise spill over its neighbours:
// -1 becomes -511, kept as 0x201. The top two bits stay zero.
std::uint32_t packNormal(Vector3 n) {
  const auto axis = [](float v) { return static_cast<std::uint32_t>(packNormalAxis(v)) & kNormalAxisMask; };
  return axis(n.x) | (axis(n.y) << kNormalAxisBits) | (axis(n.z) << (2 * kNormalAxisBits));
}

}  // namespace

void setVertexLayout() {
  const GLsizei stride = kVertexFloats * static_cast<GLsizei>(sizeof(float));
  auto attrib = [stride](GLuint index, GLint size, std::size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetFloats * sizeof(float)));
  };
  attrib(kPosition, 3, kPositionAt);
  attrib(kNormal, 3, kNormalAt);
  attrib(kColour, 4, kColourAt);
  attrib(kUv, 2, kUvAt);
}

void setPackedVertexLayout() {
  constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  for (const GLuint index : {kPosition, kNormal, kColour, kUv}) glEnableVertexAttribArray(index);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(PackedVertex, position)));
  // GL takes this packed type with four components, so the spare two bits come along as w.
  // Normalising turns 511 back into 1.0.
  glVertexAttribPointer(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, byteOffset(offsetof(PackedVertex, normal)));
  glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(offsetof(PackedVertex, colour)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(PackedVertex, uv)));
}

// The positions set the vertex count; the other arrays are matched by index, and one that is too
// short is filled up with defaults from where it ends.
std::vector<PackedVertex> packedVertices(const Mesh& mesh) {
  const std::size_t n = mesh.positions().size();
  const auto& normals = mesh.normals();
  const auto& colors = mesh.colors();
  const auto& uvs = mesh.uvs();
  std::vector<PackedVertex> data(n);
  for (std::size_t i = 0; i < n; ++i) {
    PackedVertex& v = data[i];
    const Vector3 p = mesh.positions()[i];
    const Color c = i < colors.size() ? colors[i] : Color::white();
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::zero();
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal = packNormal(i < normals.size() ? normals[i] : Vector3::up());
    v.colour[0] = packColourChannel(c.r), v.colour[1] = packColourChannel(c.g);
    v.colour[2] = packColourChannel(c.b), v.colour[3] = packColourChannel(c.a);
    v.uv[0] = uv.x, v.uv[1] = uv.y;
  }
  return data;
}

}  // namespace engine
