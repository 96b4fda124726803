#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlResources.h"

namespace engine {

// What a surface needs from the mesh shader. Each set gets its own compiled
// program, so a surface pays only for what it shows: on a software GL a
// branch on a uniform still costs nearly as much as the work it skips.
struct MeshShaderFeatures {
  bool lit = true;
  bool texture0 = false;
  bool texture1 = false;
  bool worldUvs = false;
  bool fog = false;
  bool localLights = false;
  int directionalLights = 0;  // 0..2
  bool depthOnly = false;     // writes depth, no colour

  std::uint32_t key() const;
};

// One compiled variant and where its uniforms live. `viewStamp` tells the
// renderer whether the per-view values (camera, lights, fog) are already set.
struct MeshShader {
  gl::Program program;
  std::uint64_t viewStamp = 0;
  struct {
    GLint model, viewProj, normalMat, color, emission, tex0, tex1, tex0st, tex1st, ambient, dirDir, dirColor,
        dirBounce, localCount, localPosRange, localColor, localSpot, cameraPos, fogColor, fogRange;
  } u{};
};

// Builds variants the first time they are asked for and keeps them.
class MeshShaderCache {
 public:
  static constexpr int kMaxLocalLights = 8;
  // Nullptr when the variant doesn't build; `error` says why.
  MeshShader* get(const MeshShaderFeatures& features, std::string& error);
  // Whether the variant builds on this GL, without keeping it: every program
  // kept costs the driver memory whether it draws or not.
  bool builds(const MeshShaderFeatures& features, std::string& error) const;

 private:
  std::unordered_map<std::uint32_t, std::unique_ptr<MeshShader>> shaders_;
};

}  // namespace engine
