/*
 * Turns the live particles of a view into camera-facing quads on the CPU and streams them to a GL
 * buffer. The create call comes first and needs a current GL context; after that each build
 * replaces the vertex list, which upload sends and vertexCount measures.
 */
#include "engine/render/ParticleBatch.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ParticleBatch::create() {
  vao_ = gl::VertexArray::create();
  buffer_ = gl::Buffer::create();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  setVertexLayout();
  glBindVertexArray(0);
}

void ParticleBatch::build(const std::vector<ParticleSystem*>& systems, const RenderView& view, int& particles) {
  vertices_.clear();
  // Both triangles share the diagonal from corner 0 to corner 2, so a particle takes six vertices
  // of twelve floats, 72 floats in all.
  constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};
  for (const ParticleSystem* ps : systems) {
    const std::uint32_t bit = layerBit(ps->sceneObject().layer());
    // A layer with no bit passes whatever the mask holds.
    if (bit != 0 && !(view.mask & bit)) continue;
    for (const Particle& p : ps->particles()) {
      const Vector3 rx = view.right * (p.size * 0.5f), ry = view.up * (p.size * 0.5f);
      const Vector3 corners[4] = {p.position - rx - ry, p.position + rx - ry, p.position + rx + ry, p.position - rx + ry};
      for (int k : kCornerOrder) {
        const Vector3& c = corners[k];
        vertices_.insert(vertices_.end(),
                         {c.x, c.y, c.z, 0.0f, 1.0f, 0.0f, p.color.r, p.color.g, p.color.b, p.color.a, 0.0f, 0.0f});
      }
      ++particles;
    }
  }
}

void ParticleBatch::upload() {
  gl::uploadStreamed(vao_, buffer_, vertices_, capacity_);
}

GLsizei ParticleBatch::vertexCount() const {
  return static_cast<GLsizei>(vertices_.size() / static_cast<std::size_t>(kVertexFloats));
}

}  // namespace engine
