#include "engine/render/ViewPass.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/PassState.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShadowBatch.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/SkyShader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace limits = render_limits;
constexpr GLenum kTextureUnits[2] = {GL_TEXTURE0, GL_TEXTURE1};

std::array<float, 9> normalMatrix(const Matrix4x4& model) {
  const Matrix4x4 inv = model.inverseAffine();
  std::array<float, 9> n{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) n[static_cast<std::size_t>(col * 3 + row)] = inv.get(col, row);
  return n;
}

// Meshes wind clockwise seen from outside; a mirroring model matrix turns
// that round, so its front faces are the anticlockwise ones.
GLenum frontFaceOf(const Matrix4x4& model) {
  const float det = model.get(0, 0) * (model.get(1, 1) * model.get(2, 2) - model.get(1, 2) * model.get(2, 1)) -
                    model.get(0, 1) * (model.get(1, 0) * model.get(2, 2) - model.get(1, 2) * model.get(2, 0)) +
                    model.get(0, 2) * (model.get(1, 0) * model.get(2, 1) - model.get(1, 1) * model.get(2, 0));
  return det < 0.0f ? GL_CCW : GL_CW;
}

void drawElements(const DrawItem& item) {
  const auto offset = static_cast<std::uintptr_t>(item.firstIndex) * item.gpu->indexSize();
  glDrawElements(GL_TRIANGLES, item.indexCount, item.gpu->indexType, reinterpret_cast<const void*>(offset));  // NOLINT
}

}  // namespace

ViewPass::ViewPass(const RenderFrame& frame, const RenderView& view, RenderResources& resources, RenderStats& stats,
                   std::uint64_t viewStamp)
    : frame_(frame),
      view_(view),
      resources_(resources),
      stats_(stats),
      viewStamp_(viewStamp),
      viewProj_(view.proj * view.view),
      frustum_(viewProj_),
      lamps_(frame.lamps, view.position) {}

void ViewPass::draw(int framebufferHeight, bool depthPrepass, FaceCulling culling) {
  culling_ = culling;
  prepareView(framebufferHeight);
  sortSurfaces();
  const auto firstBlend =
      std::find_if(surfaces_.cbegin(), surfaces_.cend(), [](const SurfaceDraw& d) { return d.blend; });
  const bool depthLaid = depthPrepass && firstBlend != surfaces_.cbegin() && layDepth();
  enterPassStage(depthLaid ? PassStage::OpaqueOverPrepass : PassStage::Opaque, culling_);
  for (int unit = 0; unit < 2; ++unit) {
    glActiveTexture(kTextureUnits[unit]);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  drawSurfaces(surfaces_.cbegin(), firstBlend);
  drawSky();
  drawShadows();
  enterPassStage(PassStage::Transparent, culling_);
  drawSurfaces(firstBlend, surfaces_.cend());
  glActiveTexture(GL_TEXTURE0);
  drawParticles();
}

void ViewPass::prepareView(int framebufferHeight) const {
  const Camera::PixelRect& r = view_.rect;
  const int glY = framebufferHeight - r.y - r.height;  // GL counts rows from the bottom
  glViewport(r.x, glY, r.width, r.height);
  glScissor(r.x, glY, r.width, r.height);
  // Clearing obeys the depth and colour masks: the solid stage has both on.
  enterPassStage(PassStage::Opaque, culling_);
  if (view_.clear == CameraClear::SolidColor) {
    glClearColor(view_.background.r, view_.background.g, view_.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view_.clear != CameraClear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// Opaque surfaces nearest first, so hidden pixels fail the depth test before
// they are shaded; see-through ones last, farthest first, so what lies behind
// a windscreen is already there to show through.
void ViewPass::sortSurfaces() {
  surfaces_.reserve(frame_.items.size());
  for (const DrawItem& it : frame_.items) {
    if (it.layerBit != 0 && !(view_.mask & it.layerBit)) continue;
    if (!frustum_.intersects(it.world)) {
      ++stats_.culled;
      continue;
    }
    const Vector3 place = it.chunk ? it.world.center() : it.renderer->transform().position();
    const float depth = view_.view.multiplyPoint3x4(place).z;
    surfaces_.push_back({&it, depth, it.material->color.a < limits::kOpaqueAlpha});
  }
  std::stable_sort(surfaces_.begin(), surfaces_.end(), [](const SurfaceDraw& a, const SurfaceDraw& b) {
    if (a.blend != b.blend) return !a.blend;
    return a.blend ? a.depth > b.depth : a.depth < b.depth;
  });
}

// Depth first, colour second: the shading pass then runs once per pixel
// instead of once per surface stacked over it, which on a software GL is
// most of a street's cost. False when the depth-only shader isn't there.
bool ViewPass::layDepth() {
  MeshShaderFeatures depthOnly;
  depthOnly.depthOnly = true;
  MeshShader* s = useShader(depthOnly);
  if (!s) return false;
  enterPassStage(PassStage::DepthPrepass, culling_);
  for (const SurfaceDraw& d : surfaces_) {
    if (d.blend) break;
    glUniformMatrix4fv(s->u.model, 1, GL_FALSE, d.item->model.m);
    setFrontFace(frontFaceOf(d.item->model));
    glBindVertexArray(d.item->gpu->vao.id());
    drawElements(*d.item);
    ++stats_.depthDrawCalls;
  }
  return true;
}

void ViewPass::drawSurfaces(std::vector<SurfaceDraw>::const_iterator first,
                            std::vector<SurfaceDraw>::const_iterator last) {
  for (auto d = first; d != last; ++d) drawSurface(*d->item);
}

// After the opaque meshes, only where nothing was drawn: the sky is at the
// far plane, so covered pixels are never shaded twice.
void ViewPass::drawSky() {
  if (view_.clear != CameraClear::Sky) return;
  enterPassStage(PassStage::Sky, culling_);
  resources_.sky.draw(frame_.sky, frame_.sunDirection, viewProj_);
  current_ = nullptr;
}

void ViewPass::drawSurface(const DrawItem& item) {
  const Material& m = *item.material;
  const GLuint t0 = resources_.textures.get(m.mainTexture.texture);
  const GLuint t1 = resources_.textures.get(m.detailTexture.texture);
  MeshShaderFeatures f;
  f.lit = !m.unlit;
  f.texture0 = t0 != 0;
  f.texture1 = t1 != 0;
  f.worldUvs = m.worldUvs;
  f.fog = frame_.settings->fog;
  f.directionalLights = static_cast<int>(frame_.suns.size());
  f.localLights = f.lit && lamps_.touch(item.world);
  MeshShader* s = useShader(f);
  if (!s) return;
  glUniformMatrix4fv(s->u.model, 1, GL_FALSE, item.model.m);
  const auto nm = normalMatrix(item.model);
  glUniformMatrix3fv(s->u.normalMat, 1, GL_FALSE, nm.data());
  glUniform4f(s->u.color, m.color.r, m.color.g, m.color.b, m.color.a);
  gl::setColor3(s->u.emission, m.emission);
  if (f.localLights) lamps_.upload(*s, item.world);
  bindTexture(0, t0);
  bindTexture(1, t1);
  const TextureSlot& main = m.mainTexture;
  const TextureSlot& detail = m.detailTexture;
  if (t0) glUniform4f(s->u.tex0st, main.scale.x, main.scale.y, main.offset.x, main.offset.y);
  if (t1) glUniform4f(s->u.tex1st, detail.scale.x, detail.scale.y, detail.offset.x, detail.offset.y);
  setFrontFace(frontFaceOf(item.model));
  glBindVertexArray(item.gpu->vao.id());
  drawElements(item);
  ++stats_.drawCalls;
  stats_.triangles += item.indexCount / 3;
}

void ViewPass::setFrontFace(GLenum winding) {
  if (winding == frontFace_) return;
  glFrontFace(winding);
  frontFace_ = winding;
}

void ViewPass::bindTexture(int unit, GLuint texture) {
  GLuint& bound = boundTextures_[unit];
  if (texture == bound) return;
  glActiveTexture(kTextureUnits[unit]);
  glBindTexture(GL_TEXTURE_2D, texture);
  bound = texture;
}

// Switches program and, the first time a program is used for this view,
// hands it the view's camera, lights and fog.
MeshShader* ViewPass::useShader(const MeshShaderFeatures& features) {
  std::string error;
  MeshShader* s = resources_.meshShaders.get(features, error);
  if (!s) {
    if (resources_.warnedShaders.insert(features.key()).second)
      resources_.log.error("Renderer: a mesh shader variant did not build: " + error);
    return nullptr;
  }
  if (s != current_) {
    glUseProgram(s->program.id());
    current_ = s;
    ++stats_.shaderSwitches;
  }
  if (s->viewStamp != viewStamp_) {
    s->viewStamp = viewStamp_;
    setViewUniforms(*s);
  }
  return s;
}

void ViewPass::setViewUniforms(const MeshShader& s) const {
  const RenderSettings& settings = *frame_.settings;
  glUniformMatrix4fv(s.u.viewProj, 1, GL_FALSE, viewProj_.m);
  glUniform1i(s.u.tex0, 0);
  glUniform1i(s.u.tex1, 1);
  gl::setColor3(s.u.ambient, settings.ambientSkyColor);
  if (!frame_.suns.empty()) {
    std::array<float, 3 * limits::kMaxDirectionalLights> dir{}, color{};
    std::array<float, limits::kMaxDirectionalLights> bounce{};
    for (std::size_t i = 0; i < frame_.suns.size(); ++i) {
      const SunLight& sun = frame_.suns[i];
      dir[i * 3] = sun.direction.x, dir[i * 3 + 1] = sun.direction.y, dir[i * 3 + 2] = sun.direction.z;
      color[i * 3] = sun.color.r, color[i * 3 + 1] = sun.color.g, color[i * 3 + 2] = sun.color.b;
      bounce[i] = sun.bounce;
    }
    const auto n = static_cast<GLsizei>(frame_.suns.size());
    glUniform3fv(s.u.dirDir, n, dir.data());
    glUniform3fv(s.u.dirColor, n, color.data());
    glUniform1fv(s.u.dirBounce, n, bounce.data());
  }
  glUniform3f(s.u.cameraPos, view_.position.x, view_.position.y, view_.position.z);
  gl::setColor3(s.u.fogColor, settings.fogColor);
  glUniform2f(s.u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
}

// Onto the ground already drawn and under the glass still to come; unlit, so
// the night's lamps don't light a shadow up.
void ViewPass::drawShadows() {
  ShadowBatch& batch = resources_.shadows;
  batch.build(frame_.shadows, view_, frustum_, *frame_.settings, stats_.shadows);
  if (batch.empty()) return;
  MeshShaderFeatures f;
  f.lit = false;
  if (!useWorldBatchShader(f)) return;
  batch.upload();
  drawWorldBatch(PassStage::Shadows, batch.vertexCount());
}

// Blended, not writing depth, unlit.
void ViewPass::drawParticles() {
  ParticleBatch& batch = resources_.particles;
  batch.build(frame_.particleSystems, view_, stats_.particles);
  if (batch.empty()) return;
  MeshShaderFeatures f;
  f.lit = false;
  f.fog = frame_.settings->fog;
  if (!useWorldBatchShader(f)) return;
  batch.upload();
  drawWorldBatch(PassStage::Particles, batch.vertexCount());
}

// Batches are built in world space and coloured per vertex: no model
// transform, a white tint and no glow.
bool ViewPass::useWorldBatchShader(const MeshShaderFeatures& features) {
  MeshShader* s = useShader(features);
  if (!s) return false;
  const Matrix4x4 identity;
  glUniformMatrix4fv(s->u.model, 1, GL_FALSE, identity.m);
  glUniform4f(s->u.color, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform3f(s->u.emission, 0.0f, 0.0f, 0.0f);
  return true;
}

void ViewPass::drawWorldBatch(PassStage stage, GLsizei vertexCount) {
  enterPassStage(stage, culling_);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
  ++stats_.drawCalls;
}

}  // namespace engine
