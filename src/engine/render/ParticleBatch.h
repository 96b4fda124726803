#pragma once

#include <vector>

#include "engine/render/GlResources.h"

namespace engine {

class ParticleSystem;
struct RenderView;

// The particle vertices of a view, streamed into one buffer that grows as
// needed and is otherwise overwritten in place.
class ParticleBatch {
 public:
  void create();
  // Camera-facing squares of every particle the view's mask lets through,
  // two triangles each, in the meshes' vertex layout. Counts the particles.
  void build(const std::vector<ParticleSystem*>& systems, const RenderView& view, int& particles);
  bool empty() const { return vertices_.empty(); }
  // Uploads what was built and leaves the batch's vertex array bound.
  void upload();
  GLsizei vertexCount() const;

 private:
  gl::VertexArray vao_;
  gl::Buffer buffer_;
  std::size_t capacity_ = 0;  // floats
  std::vector<float> vertices_;
};

}  // namespace engine
