#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GlResources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshShader.h"

namespace engine {

class Log;
class Scene;
struct RenderSettings;

// What the last frame drew, for benchmarks and a debug overlay.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int depthDrawCalls = 0; // the depth-only pass, not counted in drawCalls
  int culled = 0;         // objects left out because no camera could see them
  int shaderSwitches = 0; // program changes between draws
  int particles = 0;
};

// Draws a scene with OpenGL 3.3 core into the current framebuffer: for each
// enabled camera, in depth order, its sky, its meshes lit by the scene's
// lights and fogged, then its particles. A scene without any camera is drawn
// from a default view so a half-built scene still shows something.
// Needs a current GL context for its whole life; every GL object it makes
// dies with it.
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

  // The framebuffer's pixels (RGBA8, rows from the top) of the given area;
  // x, y from the top-left corner.
  static std::vector<std::uint8_t> readPixels(int x, int y, int width, int height, int framebufferHeight);
  // Writes what was drawn into a PNG; false (and a log line) on failure.
  static bool captureScreenshot(const std::filesystem::path& path, int width, int height, Log& log);

 private:
  struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::uint64_t version = 0;
    std::size_t vertexCapacity = 0;
    std::size_t indexCapacity = 0;
    GLsizei indexCount = 0;
    Bounds bounds;
    std::vector<MeshChunk> chunks;  // empty: drawn whole
    std::weak_ptr<Mesh> owner;
  };
  explicit SceneRenderer(Log& log);
  bool init();
  GpuMesh* upload(const std::shared_ptr<Mesh>& mesh);
  GLuint texture(const std::string& name);
  void purgeDeadMeshes();

  Log& log_;
  MeshShaderCache meshShaders_;
  std::uint64_t viewStamp_ = 0;
  bool depthPrepass_ = false;
  gl::Program skyPrograms_[4];  // [moon * 2 + stars]
  gl::VertexArray skyVao_;
  gl::VertexArray particleVao_;
  gl::Buffer particleBuffer_;
  std::size_t particleCapacity_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::string, gl::Texture> textures_;
  std::unordered_set<std::string> warnedTextures_;
  std::unordered_set<std::uint32_t> warnedShaders_;
  RenderStats stats_;
  std::int64_t frames_ = 0;

  friend struct SceneRendererAccess;
};

}  // namespace engine
