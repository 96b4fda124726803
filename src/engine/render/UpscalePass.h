#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/render/GlResources.h"

namespace engine {

class SceneTexture;

// Copies a 3D pass from its texture over the whole of the current
// framebuffer in one screen-covering triangle: filtered up to the window's
// size, or pixel for pixel with its stair-stepped edges smoothed. The
// smoothing looks at the picture only (the brightness of each pixel's
// diagonal neighbours), so it costs one pass whatever was drawn, and a
// software GL that can't afford several samples per pixel still gets soft
// edges. Scaled down, the picture is smoothed at its own size and then
// scaled up, so the costly pass reads the fewest pixels.
class UpscalePass {
 public:
  enum class Copy {
    ScaleUp,      // any size, filtered
    SmoothEdges,  // the source's own size
  };
  // False (and `error` says why) when a variant doesn't build.
  bool build(std::string& error);
  // Leaves depth testing on and blending off, as the opaque stage expects.
  void draw(const SceneTexture& source, int width, int height, Copy copy) const;
  // The same pixels as Copy::SmoothEdges, into a target with depth, in two
  // stages: the first copies every pixel and marks in depth the ones on an
  // edge, the second is the one-stage pass over the marked ones only. A
  // software GL runs both sides of a shader's branch for a whole block of
  // pixels, the costly average too where no pixel needs it, but skips the
  // pixels whose depth test failed, eight at a time.
  void smoothEdgesWhereFound(const SceneTexture& source) const;

 private:
  struct Variant {
    gl::Program program;
    GLint scene = -1, texel = -1;
  };
  void drawVariant(std::size_t variant, const SceneTexture& source, int width, int height) const;
  std::array<Variant, 3> variants_;  // scaled up; edges smoothed; edges found and marked
  gl::VertexArray vao_;
};

}  // namespace engine
