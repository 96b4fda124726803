#pragma once

#include <vector>

#include "engine/render/GlResources.h"

namespace engine {

class BlobShadow;
class ViewFrustum;
struct RenderSettings;
struct RenderView;

// The blob shadows a view sees, streamed into one buffer like the particles
// and drawn in one call: each a soft oval fan, black, its opacity highest in
// the middle and none at the rim, fading out with the fog so a far shadow
// does not stand out darker than the fogged road it lies on.
class ShadowBatch {
 public:
  void create();
  // Triangles (the meshes' vertex layout) of every enabled shadow the view's
  // mask lets through and its frustum touches. Counts the shadows.
  void build(const std::vector<BlobShadow*>& shadows, const RenderView& view, const ViewFrustum& frustum,
             const RenderSettings& settings, int& shadowCount);
  bool empty() const { return vertices_.empty(); }
  const std::vector<float>& vertices() const { return vertices_; }
  // Uploads what was built and leaves the batch's vertex array bound.
  void upload();
  GLsizei vertexCount() const;

 private:
  void appendShadow(const BlobShadow& shadow, float opacity);

  gl::VertexArray vao_;
  gl::Buffer buffer_;
  std::size_t capacity_ = 0;  // floats
  std::vector<float> vertices_;
};

}  // namespace engine
