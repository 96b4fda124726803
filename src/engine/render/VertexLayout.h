#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// Particles and shadows, rebuilt every frame, share one interleaved vertex
// layout: position 3, normal 3, colour 4, uv 2 floats.
inline constexpr GLsizei kVertexFloats = 12;

// Points the attributes of the bound vertex array at the bound buffer.
void setVertexLayout();

// Meshes, kept on the GPU for their whole life, are packed: a normal needs no
// more than ten bits an axis once the shader normalises it again, and a
// colour no more than the eight bits a channel the picture is made of. The
// shader reads both layouts alike.
struct PackedVertex {
  float position[3];
  std::uint32_t normal;     // x, y, z in 10 signed bits each (GL_INT_2_10_10_10_REV)
  std::uint8_t colour[4];   // r, g, b, a, 0..255
  float uv[2];
};
static_assert(sizeof(PackedVertex) == 28, "the packed attributes are read at these offsets");

void setPackedVertexLayout();
// The mesh's vertices packed; missing normals, colours or uvs take up, white
// and zero. Colour channels are clamped to 0..1.
std::vector<PackedVertex> packedVertices(const Mesh& mesh);

}  // namespace engine
