/*
 * Draws a frame by choosing a target, running one pass per camera view into it and bringing the
 * result to the framebuffer that was bound on entry. The target is that framebuffer itself, a
 * texture, or a multisampled buffer that is resolved into either. The shaders and batches are
 * built once in init, and create hands out a renderer only if that succeeds. The static pixel
 * readers at the end work on whatever framebuffer is bound for reading.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Engine.h"
#include "engine/render/PassState.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Of the framebuffer bound for drawing: the window's own (0) or one of ours.
bool boundFramebufferHasDepth(GLuint bound) {
  // Starts as GL_NONE so that a query GL rejects counts as having no depth. The window's
  // framebuffer names its depth GL_DEPTH, while one made by the program uses GL_DEPTH_ATTACHMENT.
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  return type != GL_NONE;
}

}  // namespace

// resources_ is declared after the members passed to it here, so they are constructed first; keep
// that order in the class.
SceneRenderer::SceneRenderer(Log& log)
    : log_(log), textures_(log), resources_{log, meshShaders_, sky_, textures_, particles_, shadows_, warnedShaders_} {}
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::create(Log& log) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<SceneRenderer> r(new SceneRenderer(log));
  if (!r->init()) return nullptr;
  return r;
}

bool SceneRenderer::init() {
  std::string error;
  // The fullest variant is tried now so a driver that can't take it is found
  // at start; variants are kept once a surface needs them.
  MeshShaderFeatures full;
  full.texture0 = full.texture1 = full.worldUvs = full.fog = full.localLights = true;
  full.directionalLights = render_limits::kMaxDirectionalLights;
  // The default feature set is tried along with the fullest one, and either failing stops the
  // start with the driver's reason in error.
  if (!meshShaders_.builds(full, error) || !meshShaders_.builds(MeshShaderFeatures{}, error)) {
    log_.error("Renderer: the mesh shader did not build: " + error);
    return false;
  }
  if (!sky_.build(error)) {
    log_.error("Renderer: the sky shader did not build: " + error);
    return false;
  }
  if (!upscale_.build(error)) {
    log_.error("Renderer: the upscale shader did not build: " + error);
    return false;
  }
  particles_.create();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // glGetString may return null, and the checks below keep that from reaching the name tests.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));  // NOLINT
  samples_ = engine::antiAliasingSamples(name ? name : "", maxSamples);
  softwareDriver_ = isSoftwareRenderer(name ? name : "");
  shadows_.create();
  return true;
}

void SceneRenderer::clearFramebuffer(int width, int height) const {
  // glClear obeys the scissor box and the depth mask, so both are opened first; otherwise part of
  // the picture or the whole depth buffer would keep old values.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::setRenderScale(float scale) { scale_ = std::clamp(scale, kMinRenderScale, 1.0f); }

int SceneRenderer::scaledSize(int windowPixels, float scale) {
  // Rounds to the nearest pixel and never reaches zero: 720 at 0.375 gives 270, while 1 at 0.25
  // rounds to 0 and is raised to 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowPixels) * scale)));
}

void SceneRenderer::render(Scene& scene, int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  // Frames without an area have already returned, so they do not count towards the purge.
  if (++frames_ % render_limits::kPurgeEveryFrames == 0) meshes_.purgeDead();
  // The window's size, whatever the 3D pass is drawn at: cameras turn pointer
  // and world points with it, and the UI is laid out in it.
  Screen& screen = scene.engine().services().getOrCreate<Screen>();
  screen.width = width;
  screen.height = height;

  GLint window = 0;
  // Read before any begin call below binds another framebuffer, because this is where the finished
  // picture has to go.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  const GLuint windowFramebuffer = static_cast<GLuint>(window);
  // A window made without a depth buffer of its own (the 3D pass is mostly
  // drawn elsewhere) is only drawn into straight when nothing else has depth.
  const bool windowHasDepth = boundFramebufferHasDepth(windowFramebuffer);
  // The texture is used for a reduced scale, for edge smoothing, or for depth the window lacks
  // when no multisampling is asked for. If begin refuses it, viaTexture is false and the pass
  // keeps the window's size.
  bool viaTexture = (scale_ < 1.0f || edgeSmoothing_ || (!windowHasDepth && samples_ == 0)) &&
                    sceneTexture_.begin(scaledSize(width, scale_), scaledSize(height, scale_));
  const int passWidth = viaTexture ? sceneTexture_.width() : width;
  const int passHeight = viaTexture ? sceneTexture_.height() : height;
  const bool multisampled = samples_ > 0 && multisample_.begin(passWidth, passHeight, samples_);
  // Multisampling was expected to bring the depth buffer but was off or refused, so the texture is
  // tried as the last source of one. The pass has the window's size here.
  if (!viaTexture && !multisampled && !windowHasDepth) viaTexture = sceneTexture_.begin(passWidth, passHeight);
  drawViews(scene, passWidth, passHeight);
  // Resolving comes before the copy, since the copy reads sceneTexture_, which holds the picture
  // only after the resolve.
  if (multisampled) multisample_.resolve(viaTexture ? sceneTexture_.framebuffer() : windowFramebuffer);
  if (viaTexture) copyIntoWindow(windowFramebuffer, width, height);
}

void SceneRenderer::copyIntoWindow(GLuint windowFramebuffer, int width, int height) {
  using Copy = UpscalePass::Copy;
  const bool scaled = sceneTexture_.width() != width || sceneTexture_.height() != height;
  const SceneTexture* picture = &sceneTexture_;
  // A reduced picture is smoothed at its own size before being scaled up. If the second texture is
  // refused, the unsmoothed picture is scaled up instead; at full size the smoothing happens in
  // the copy itself.
  if (edgeSmoothing_ && scaled && smoothedTexture_.begin(sceneTexture_.width(), sceneTexture_.height())) {
    upscale_.smoothEdgesWhereFound(sceneTexture_);
    picture = &smoothedTexture_;
  }
  // Preparing smoothedTexture_ binds its framebuffer, so the destination has to be bound again.
  glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
  upscale_.draw(*picture, width, height, edgeSmoothing_ && !scaled ? Copy::SmoothEdges : Copy::ScaleUp);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
}

void SceneRenderer::drawViews(Scene& scene, int width, int height) {
  const RenderSettings& settings = scene.engine().services().getOrCreate<RenderSettings>();
  // Clears the whole target, so areas that no camera's rectangle covers end up black.
  clearFramebuffer(width, height);
  const std::vector<RenderView> views = gatherViews(scene, width, height);
  const RenderFrame frame = gatherFrame(scene, settings, meshes_);
  glEnable(GL_SCISSOR_TEST);
  for (const RenderView& view : views) {
    ++stats_.cameras;
    // The stamp keeps counting across frames, so two views never share one.
    ViewPass(frame, view, resources_, stats_, ++viewStamp_).draw(height, depthPrepass_, culling_);
  }
  // What the GUI pass and the next frame expect to find.
  enterPassStage(PassStage::BetweenPasses);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
}

std::vector<std::uint8_t> SceneRenderer::readPixels(int x, int y, int width, int height, int framebufferHeight) {
  // A negative size counts as zero, giving an empty result without a GL call.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4u);
  if (raw.empty()) return raw;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL measures y from the bottom: in a framebuffer 720 high, an area 100 high at y 10 is read
  // from 610.
  glReadPixels(x, framebufferHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL hands rows over from the bottom.
  std::vector<std::uint8_t> rows(raw.size());
  const std::size_t stride = static_cast<std::size_t>(width) * 4u;
  for (int r = 0; r < height; ++r) {
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - r) * stride),
                stride, rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * stride));
  }
  return rows;
}

bool SceneRenderer::captureScreenshot(const std::filesystem::path& path, int width, int height, Log& log) {
  if (width <= 0 || height <= 0) {
    log.error("Screenshot not saved to " + path.string() + ": nothing has been drawn yet");
    return false;
  }
  // A folder that can't be made is not reported here; it shows up as the failed write below.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  PixelImage image{width, height, 3, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
  // RGB rows need not be a multiple of four bytes: at width 5 a row is 15 bytes, and the default
  // alignment of 4 would pad it to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
  // The rows go out just as GL gave them, so the writer is told that the bottom one comes first.
  if (!writePngFile(path, image, RowOrder::BottomFirst)) {
    log.error("Screenshot not saved: could not write " + path.string());
    return false;
  }
  log.info("Screenshot saved: " + path.string());
  return true;
}

}  // namespace engine
