#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/MeshShader.h"
#include "engine/render/PassState.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ViewFrustum.h"
#include "engine/render/ViewLamps.h"

namespace engine {

class Log;
class ParticleBatch;
class ShadowBatch;
class SkyShader;
class TextureCache;
struct RenderStats;

// What the renderer keeps from frame to frame and every view draws with.
struct RenderResources {
  Log& log;
  MeshShaderCache& meshShaders;
  const SkyShader& sky;
  TextureCache& textures;
  ParticleBatch& particles;
  ShadowBatch& shadows;
  std::unordered_set<std::uint32_t>& warnedShaders;
};

// Draws one view of a frame, in stages: prepare the view (its area and its
// clear), sort what it sees, then (optionally)
// lay depth, draw the solid surfaces, the sky where nothing was drawn, the
// see-through surfaces and the particles. Each stage sets the GL state it
// draws under.
class ViewPass {
 public:
  ViewPass(const RenderFrame& frame, const RenderView& view, RenderResources& resources, RenderStats& stats,
           std::uint64_t viewStamp);
  void draw(int framebufferHeight, bool depthPrepass, FaceCulling culling);

 private:
  // One surface seen by this view.
  struct SurfaceDraw {
    const DrawItem* item;
    float depth;  // along the view axis, metres
    bool blend;
  };

  void prepareView(int framebufferHeight) const;
  void sortSurfaces();
  bool layDepth();
  void drawSurfaces(std::vector<SurfaceDraw>::const_iterator first, std::vector<SurfaceDraw>::const_iterator last);
  void drawSky();
  void drawParticles();
  void drawShadows();
  bool useWorldBatchShader(const MeshShaderFeatures& features);
  void drawWorldBatch(PassStage stage, GLsizei vertexCount);

  void drawSurface(const DrawItem& item);
  void bindTexture(int unit, GLuint texture);
  void setFrontFace(GLenum winding);
  MeshShader* useShader(const MeshShaderFeatures& features);
  void setViewUniforms(const MeshShader& shader) const;

  const RenderFrame& frame_;
  const RenderView& view_;
  RenderResources& resources_;
  RenderStats& stats_;
  const std::uint64_t viewStamp_;
  const Matrix4x4 viewProj_;
  const ViewFrustum frustum_;
  const ViewLamps lamps_;
  MeshShader* current_ = nullptr;
  std::vector<SurfaceDraw> surfaces_;
  GLuint boundTextures_[2] = {0, 0};
  FaceCulling culling_ = FaceCulling::BackFaces;
  GLenum frontFace_ = 0;  // none set yet in this view
};

}  // namespace engine
