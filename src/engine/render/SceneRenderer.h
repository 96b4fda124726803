#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/MeshShader.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/SceneTexture.h"
#include "engine/render/ShadowBatch.h"
#include "engine/render/SkyShader.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UpscalePass.h"
#include "engine/render/ViewPass.h"

namespace engine {

class Log;
class Scene;

// What the last frame drew, for benchmarks and a debug overlay.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int depthDrawCalls = 0; // the depth-only pass, not counted in drawCalls
  int culled = 0;         // objects left out because no camera could see them
  int shaderSwitches = 0; // program changes between draws
  int particles = 0;
  int shadows = 0;  // blob shadows drawn, over all views
};

// Draws a scene with OpenGL 3.3 core into the current framebuffer: for each
// enabled camera, in depth order, its sky, its meshes lit by the scene's
// lights and fogged, then its particles (one ViewPass each). A scene without
// any camera is drawn from a default view so a half-built scene still shows
// something. Needs a current GL context for its whole life; every GL object
// it makes dies with it.
class SceneRenderer {
 public:
  // Empty when the shaders can't be built (the reason goes to the log).
  static std::unique_ptr<SceneRenderer> create(Log& log);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void render(Scene& scene, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // Lays the depth of every opaque surface before shading any. Off by
  // default: with large meshes cut into patches drawn nearest first, the extra
  // pass costs about what it saves on llvmpipe. Either way the picture is the same.
  void setDepthPrepass(bool on) { depthPrepass_ = on; }
  // Solid surfaces skip the faces turned away from the eye: on by default, and
  // the picture is the same either way as long as solid meshes are closed and
  // wound clockwise seen from outside.
  void setCullBackFaces(bool on) { culling_ = on ? FaceCulling::BackFaces : FaceCulling::None; }
  // Samples per pixel for smooth edges: chosen for the driver at start (see
  // antiAliasingSamples); 0 draws straight into the window's framebuffer.
  void setAntiAliasingSamples(int samples) { samples_ = samples; }
  int antiAliasingSamples() const { return samples_; }
  // Whether the GL shades on the CPU (llvmpipe and the like), where every
  // pixel drawn costs CPU time: the case for the two settings below.
  bool softwareDriver() const { return softwareDriver_; }
  // The 3D pass's width and height as a share of the window's (clamped to
  // kMinRenderScale..1): below 1 it is drawn into a texture that smaller and
  // scaled up into the window, so what follows (the UI) stays sharp.
  static constexpr float kMinRenderScale = 0.25f;
  void setRenderScale(float scale);
  float renderScale() const { return scale_; }
  // Smooths stair-stepped edges in a pass over the finished picture (one
  // read of each pixel's neighbours), taken as the 3D pass is copied into
  // the window: anti-aliasing for a GL that can't afford several samples.
  void setEdgeSmoothing(bool on) { edgeSmoothing_ = on; }
  bool edgeSmoothing() const { return edgeSmoothing_; }
  // The size the 3D pass is drawn at for a window of that size.
  static int scaledSize(int windowPixels, float scale);

  // The framebuffer's pixels (RGBA8, rows from the top) of the given area;
  // x, y from the top-left corner.
  static std::vector<std::uint8_t> readPixels(int x, int y, int width, int height, int framebufferHeight);
  // Writes what was drawn into a PNG; false (and a log line) on failure.
  static bool captureScreenshot(const std::filesystem::path& path, int width, int height, Log& log);

 private:
  explicit SceneRenderer(Log& log);
  bool init();
  void clearFramebuffer(int width, int height) const;
  void drawViews(Scene& scene, int width, int height);
  void copyIntoWindow(GLuint windowFramebuffer, int width, int height);

  Log& log_;
  MeshShaderCache meshShaders_;
  SkyShader sky_;
  GpuMeshCache meshes_;
  TextureCache textures_;
  ParticleBatch particles_;
  ShadowBatch shadows_;
  std::unordered_set<std::uint32_t> warnedShaders_;
  RenderResources resources_;
  std::uint64_t viewStamp_ = 0;
  bool depthPrepass_ = false;
  FaceCulling culling_ = FaceCulling::BackFaces;
  int samples_ = 0;
  MultisampleTarget multisample_;
  bool softwareDriver_ = false;
  float scale_ = 1.0f;
  bool edgeSmoothing_ = false;
  SceneTexture sceneTexture_{SceneTexture::Depth::With};
  // The scaled-down picture, edges smoothed; its depth marks the edges found,
  // in the 3D pass's depth buffer, which that pass is done with by then (a
  // first camera that cleared nothing would find the marks there next frame).
  SceneTexture smoothedTexture_{SceneTexture::DepthOf{&sceneTexture_}};
  UpscalePass upscale_;
  RenderStats stats_;
  std::int64_t frames_ = 0;
};

}  // namespace engine
