#pragma once

#include <array>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GlResources.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

// The sky behind everything: one screen-covering triangle at the far plane,
// shaded from the view ray. Four programs, with and without the moon and the
// stars, each built the first time its sky is drawn, with its uniform
// locations looked up once.
class SkyShader {
 public:
  // False (and `error` says why) when a variant doesn't build; keeps none.
  bool build(std::string& error);
  // Binds its own program and vertex array; the depth state is the caller's.
  void draw(const SkyMaterial& sky, Vector3 sunDirection, const Matrix4x4& viewProj) const;

 private:
  struct Variant {
    gl::Program program;
    GLint invViewProj = -1, zenith = -1, horizon = -1, ground = -1, sunColor = -1, sunDir = -1, sunCos = -1, stars = -1;
  };
  static int variantIndex(bool moon, bool stars) { return (moon ? 2 : 0) + (stars ? 1 : 0); }
  // Nullptr when it doesn't build.
  const Variant* variant(bool moon, bool stars) const;
  mutable std::array<Variant, 4> variants_;
  gl::VertexArray vao_;
};

}  // namespace engine
