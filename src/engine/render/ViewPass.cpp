#include "engine/render/ViewPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PassState.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkyShader.h"
#include "engine/render/TextureCache.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace limits = render_limits;
constexpr GLenum kTextureUnits[2] = {GL_TEXTURE0, GL_TEXTURE1};

void setColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

std::array<float, 9> normalMatrix(const Matrix4x4& model) {
  const Matrix4x4 inv = model.inverseAffine();
  std::array<float, 9> n{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) n[static_cast<std::size_t>(col * 3 + row)] = inv.get(col, row);
  return n;
}

void drawElements(const DrawItem& item) {
  const auto offset = static_cast<std::uintptr_t>(item.firstIndex) * sizeof(std::uint32_t);
  glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));  // NOLINT
}

float lampRange(const Light& lamp) { return std::max(lamp.range, limits::kMinLampRange); }

float coneCosine(const Light& lamp) {
  if (lamp.type != LightType::Spot) return limits::kAllRoundCone;
  return std::cos(std::clamp(lamp.spotAngle, limits::kMinSpotAngle, limits::kMaxSpotAngle) * 0.5f * kDeg2Rad);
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
      frustum_(viewProj_) {}

void ViewPass::draw(int framebufferHeight, bool depthPrepass) {
  prepareView(framebufferHeight);
  pickNearLamps();
  sortSurfaces();
  const auto firstBlend =
      std::find_if(surfaces_.cbegin(), surfaces_.cend(), [](const SurfaceDraw& d) { return d.blend; });
  const bool depthLaid = depthPrepass && firstBlend != surfaces_.cbegin() && layDepth();
  enterPassStage(depthLaid ? PassStage::OpaqueOverPrepass : PassStage::Opaque);
  for (int unit = 0; unit < 2; ++unit) {
    glActiveTexture(kTextureUnits[unit]);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  drawSurfaces(surfaces_.cbegin(), firstBlend);
  drawSky();
  enterPassStage(PassStage::Transparent);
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
  enterPassStage(PassStage::Opaque);
  if (view_.clear == CameraClear::SolidColor) {
    glClearColor(view_.background.r, view_.background.g, view_.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view_.clear != CameraClear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// The lamps nearest this view, when there are more than the shader takes.
void ViewPass::pickNearLamps() {
  nearLamps_.assign(frame_.lamps.begin(), frame_.lamps.end());
  const Vector3 eye = view_.position;
  std::sort(nearLamps_.begin(), nearLamps_.end(), [eye](const Light* a, const Light* b) {
    return (a->transform().position() - eye).sqrMagnitude() < (b->transform().position() - eye).sqrMagnitude();
  });
  if (nearLamps_.size() > static_cast<std::size_t>(limits::kMaxLocalLights)) nearLamps_.resize(limits::kMaxLocalLights);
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
  enterPassStage(PassStage::DepthPrepass);
  for (const SurfaceDraw& d : surfaces_) {
    if (d.blend) break;
    glUniformMatrix4fv(s->u.model, 1, GL_FALSE, d.item->model.m);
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
  enterPassStage(PassStage::Sky);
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
  f.localLights = f.lit && lampsTouch(item.world);
  MeshShader* s = useShader(f);
  if (!s) return;
  glUniformMatrix4fv(s->u.model, 1, GL_FALSE, item.model.m);
  const auto nm = normalMatrix(item.model);
  glUniformMatrix3fv(s->u.normalMat, 1, GL_FALSE, nm.data());
  glUniform4f(s->u.color, m.color.r, m.color.g, m.color.b, m.color.a);
  setColor3(s->u.emission, m.emission);
  if (f.localLights) setLocalLights(*s, item.world);
  bindTexture(0, t0);
  bindTexture(1, t1);
  const TextureSlot& main = m.mainTexture;
  const TextureSlot& detail = m.detailTexture;
  if (t0) glUniform4f(s->u.tex0st, main.scale.x, main.scale.y, main.offset.x, main.offset.y);
  if (t1) glUniform4f(s->u.tex1st, detail.scale.x, detail.scale.y, detail.offset.x, detail.offset.y);
  glBindVertexArray(item.gpu->vao.id());
  drawElements(item);
  ++stats_.drawCalls;
  stats_.triangles += item.indexCount / 3;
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
  setColor3(s.u.ambient, settings.ambientSkyColor);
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
  setColor3(s.u.fogColor, settings.fogColor);
  glUniform2f(s.u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
}

// The lamps of the view whose reach touches the box, in the view's order.
void ViewPass::setLocalLights(const MeshShader& s, const Bounds& box) const {
  std::array<float, 4 * limits::kMaxLocalLights> posRange{}, spot{};
  std::array<float, 3 * limits::kMaxLocalLights> color{};
  GLsizei count = 0;
  for (const Light* l : nearLamps_) {
    const Vector3 p = l->transform().position();
    const float range = lampRange(*l);
    if (!ViewFrustum::sphereTouchesBox(p, range, box)) continue;
    const auto i = static_cast<std::size_t>(count++);
    posRange[i * 4] = p.x, posRange[i * 4 + 1] = p.y, posRange[i * 4 + 2] = p.z, posRange[i * 4 + 3] = range;
    const Color c = l->color * l->intensity;
    color[i * 3] = c.r, color[i * 3 + 1] = c.g, color[i * 3 + 2] = c.b;
    const Vector3 f = l->transform().forward();
    spot[i * 4] = f.x, spot[i * 4 + 1] = f.y, spot[i * 4 + 2] = f.z, spot[i * 4 + 3] = coneCosine(*l);
  }
  glUniform1i(s.u.localCount, count);
  if (count == 0) return;
  glUniform4fv(s.u.localPosRange, count, posRange.data());
  glUniform3fv(s.u.localColor, count, color.data());
  glUniform4fv(s.u.localSpot, count, spot.data());
}

bool ViewPass::lampsTouch(const Bounds& box) const {
  return std::any_of(nearLamps_.begin(), nearLamps_.end(), [&box](const Light* l) {
    return ViewFrustum::sphereTouchesBox(l->transform().position(), lampRange(*l), box);
  });
}

// Camera-facing squares, two triangles each, in the shared vertex layout.
std::vector<float> ViewPass::particleQuads() {
  std::vector<float> quads;
  constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};
  for (const ParticleSystem* ps : frame_.particleSystems) {
    const std::uint32_t bit = layerBit(ps->sceneObject().layer());
    if (bit != 0 && !(view_.mask & bit)) continue;
    for (const Particle& p : ps->particles()) {
      const Vector3 rx = view_.right * (p.size * 0.5f), ry = view_.up * (p.size * 0.5f);
      const Vector3 corners[4] = {p.position - rx - ry, p.position + rx - ry, p.position + rx + ry, p.position - rx + ry};
      for (int k : kCornerOrder) {
        const Vector3& c = corners[k];
        quads.insert(quads.end(), {c.x, c.y, c.z, 0.0f, 1.0f, 0.0f, p.color.r, p.color.g, p.color.b, p.color.a, 0.0f, 0.0f});
      }
      ++stats_.particles;
    }
  }
  return quads;
}

// Blended, not writing depth, unlit.
void ViewPass::drawParticles() {
  const std::vector<float> quads = particleQuads();
  if (quads.empty()) return;
  MeshShaderFeatures f;
  f.lit = false;
  f.fog = frame_.settings->fog;
  MeshShader* s = useShader(f);
  if (!s) return;
  ParticleBuffer& pb = resources_.particles;
  glBindVertexArray(pb.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, pb.buffer.id());
  const auto bytes = static_cast<GLsizeiptr>(quads.size() * sizeof(float));
  if (quads.size() > pb.capacity) {
    glBufferData(GL_ARRAY_BUFFER, bytes, quads.data(), GL_STREAM_DRAW);
    pb.capacity = quads.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
  }
  const Matrix4x4 identity;
  glUniformMatrix4fv(s->u.model, 1, GL_FALSE, identity.m);
  glUniform4f(s->u.color, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform3f(s->u.emission, 0.0f, 0.0f, 0.0f);
  enterPassStage(PassStage::Particles);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / static_cast<std::size_t>(kVertexFloats)));
  ++stats_.drawCalls;
}

}  // namespace engine
