#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace engine {

class Mesh;

// Meshes and particles share one interleaved vertex layout:
// position 3, normal 3, colour 4, uv 2 floats.
inline constexpr GLsizei kVertexFloats = 12;

// Points the attributes of the bound vertex array at the bound buffer.
void setVertexLayout();
// The mesh's vertices in that layout; missing normals, colours or uvs take
// up, white and zero.
std::vector<float> interleavedVertices(const Mesh& mesh);

}  // namespace engine
