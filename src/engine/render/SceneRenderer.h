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

namespace engine {

class Log;
class Mesh;
class Scene;
struct RenderSettings;

// What the last frame drew, for benchmarks and a debug overlay.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  std::int64_t triangles = 0;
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
    std::weak_ptr<Mesh> owner;
  };
  explicit SceneRenderer(Log& log);
  bool init();
  GpuMesh* upload(const std::shared_ptr<Mesh>& mesh);
  GLuint texture(const std::string& name);
  void purgeDeadMeshes();

  Log& log_;
  gl::Program meshProgram_;
  gl::Program skyProgram_;
  gl::VertexArray skyVao_;
  gl::VertexArray particleVao_;
  gl::Buffer particleBuffer_;
  std::size_t particleCapacity_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::string, gl::Texture> textures_;
  std::unordered_set<std::string> warnedTextures_;
  RenderStats stats_;
  std::int64_t frames_ = 0;

  friend struct SceneRendererAccess;
};

}  // namespace engine
