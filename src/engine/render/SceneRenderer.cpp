#include "engine/render/SceneRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshShader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMaxLocalLights = MeshShaderCache::kMaxLocalLights;
constexpr GLsizei kVertexFloats = 12;  // position 3, normal 3, colour 4, uv 2

// The view ray is found per corner of one screen-covering triangle and
// interpolated: for a projection, the near and far points of a pixel move
// linearly across the screen, so only the normalising is left per pixel.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// MOON and STARS are fixed per program: a software GL would otherwise work
// out both the sun's and the moon's glow for every pixel of sky.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDir;
uniform float uSunCos;
uniform float uStars;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  float c = dot(dir, uSunDir);
  if (h > -0.02) {
#if STARS
    if (h > 0.05) {
      vec3 cell = floor(dir * 240.0);
      float s = hash(cell);
      if (s > 0.996) color += vec3(uStars * (s - 0.996) * 200.0);
    }
#endif
    float edge = smoothstep(uSunCos - 0.0004, uSunCos + 0.0004, c);
#if MOON
    color = mix(color, uSunColor * 0.95, edge);
    color += uSunColor * 0.15 * pow(max(c, 0.0), 200.0);
#else
    color = mix(color, uSunColor, edge);
    color += uSunColor * (0.35 * pow(max(c, 0.0), 64.0) + 0.12 * pow(max(c, 0.0), 6.0));
#endif
  }
  fragColor = vec4(color, 1.0);
}
)";

struct View {
  Matrix4x4 view;
  Matrix4x4 proj;
  Vector3 position;
  Vector3 right;
  Vector3 up;
  Camera::PixelRect rect{};
  CameraClear clear = CameraClear::Sky;
  Color background;
  std::uint32_t mask = 0xFFFFFFFFu;
};

GLint loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Meshes and particles share one vertex layout, set on the bound vertex array
// and buffer: position 3, normal 3, colour 4, uv 2.
void setVertexLayout() {
  const GLsizei stride = kVertexFloats * static_cast<GLsizei>(sizeof(float));
  auto attrib = [stride](GLuint index, GLint size, std::size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));  // NOLINT
  };
  attrib(0, 3, 0);
  attrib(1, 3, 3);
  attrib(2, 4, 6);
  attrib(3, 2, 10);
}

void setColor3(GLint l, Color c) { glUniform3f(l, c.r, c.g, c.b); }

std::array<float, 9> normalMatrix(const Matrix4x4& model) {
  const Matrix4x4 inv = model.inverseAffine();
  std::array<float, 9> n{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) n[static_cast<std::size_t>(col * 3 + row)] = inv.get(col, row);
  return n;
}

}  // namespace

SceneRenderer::SceneRenderer(Log& log) : log_(log) {}
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::create(Log& log) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer(log));
  if (!r->init()) return nullptr;
  return r;
}

bool SceneRenderer::init() {
  std::string error;
  // The fullest variant is built now so a driver that can't take it is found at start.
  MeshShaderFeatures full;
  full.texture0 = full.texture1 = full.worldUvs = full.fog = full.localLights = true;
  full.directionalLights = 2;
  if (!meshShaders_.get(full, error) || !meshShaders_.get(MeshShaderFeatures{}, error)) {
    log_.error("Renderer: the mesh shader did not build: " + error);
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const std::string head = std::string("#version 330 core\n#define MOON ") + (i >= 2 ? "1" : "0") + "\n#define STARS " +
                             (i % 2 == 1 ? "1" : "0") + "\n";
    skyPrograms_[i] = gl::buildProgram((head + kSkyVertex).c_str(), (head + kSkyFragment).c_str(), error);
    if (!skyPrograms_[i]) {
      log_.error("Renderer: the sky shader did not build: " + error);
      return false;
    }
  }

  skyVao_ = gl::VertexArray::create();
  particleVao_ = gl::VertexArray::create();
  particleBuffer_ = gl::Buffer::create();
  glBindVertexArray(particleVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
  setVertexLayout();
  glBindVertexArray(0);
  return true;
}

SceneRenderer::GpuMesh* SceneRenderer::upload(const std::shared_ptr<Mesh>& mesh) {
  auto& entry = meshes_[mesh.get()];
  const auto owner = entry.owner.lock();
  const bool fresh = !entry.vao || owner != mesh;
  if (!fresh && entry.version == mesh->version()) return &entry;
  if (fresh) {
    entry = GpuMesh{};
    entry.vao = gl::VertexArray::create();
    entry.vertices = gl::Buffer::create();
    entry.indices = gl::Buffer::create();
    entry.owner = mesh;
    glBindVertexArray(entry.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.id());
    setVertexLayout();
  } else {
    glBindVertexArray(entry.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices.id());
  }
  const std::size_t n = mesh->positions().size();
  const auto& normals = mesh->normals();
  const auto& colors = mesh->colors();
  const auto& uvs = mesh->uvs();
  std::vector<float> data(n * static_cast<std::size_t>(kVertexFloats));
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &data[i * static_cast<std::size_t>(kVertexFloats)];
    const Vector3 p = mesh->positions()[i];
    const Vector3 nn = i < normals.size() ? normals[i] : Vector3::up();
    const Color c = i < colors.size() ? colors[i] : Color::white();
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::zero();
    v[0] = p.x; v[1] = p.y; v[2] = p.z;
    v[3] = nn.x; v[4] = nn.y; v[5] = nn.z;
    v[6] = c.r; v[7] = c.g; v[8] = c.b; v[9] = c.a;
    v[10] = uv.x; v[11] = uv.y;
  }
  // Indices pointing past the vertices would read outside the buffer on the
  // GPU: such triangles are left out.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh->indices().size());
  const auto& src = mesh->indices();
  for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
    if (src[i] < n && src[i + 1] < n && src[i + 2] < n) indices.insert(indices.end(), {src[i], src[i + 1], src[i + 2]});
  }
  entry.chunks = MeshChunks::split(mesh->positions(), indices);
  const auto vbytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
  const auto ibytes = static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t));
  // Same size as before (a dent moves vertices, it doesn't add any): update in place.
  if (data.size() == entry.vertexCapacity && !fresh) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, data.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, vbytes, data.data(), GL_DYNAMIC_DRAW);
    entry.vertexCapacity = data.size();
  }
  if (indices.size() == entry.indexCapacity && !fresh) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, indices.data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, indices.data(), GL_STATIC_DRAW);
    entry.indexCapacity = indices.size();
  }
  entry.indexCount = static_cast<GLsizei>(indices.size());
  entry.version = mesh->version();
  entry.bounds = mesh->bounds();
  return &entry;
}

void SceneRenderer::purgeDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) it = meshes_.erase(it);
    else ++it;
  }
}

GLuint SceneRenderer::texture(const std::string& name) {
  if (name.empty()) return 0;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.id();
  const TextureImage image = ProceduralTexture::make(name);
  if (image.width == 0) {
    if (warnedTextures_.insert(name).second) {
      log_.warning("Renderer: no texture named \"" + name + "\"; the surface is drawn in its colour only");
    }
    return 0;
  }
  gl::Texture tex = gl::Texture::create();
  glBindTexture(GL_TEXTURE_2D, tex.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLuint id = tex.id();
  textures_.emplace(name, std::move(tex));
  return id;
}

void SceneRenderer::render(Scene& scene, int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  if (++frames_ % 120 == 0) purgeDeadMeshes();
  RenderSettings& settings = scene.engine().services().getOrCreate<RenderSettings>();
  Screen& screen = scene.engine().services().getOrCreate<Screen>();
  screen.width = width;
  screen.height = height;

  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Views: every enabled camera by depth; the default one only when the scene has none at all.
  std::vector<View> views;
  std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* cam : cameras) {
    if (!cam->enabled()) continue;
    View v;
    v.view = cam->worldToCameraMatrix();
    v.proj = cam->projectionMatrix();
    v.position = cam->transform().position();
    v.right = cam->transform().right();
    v.up = cam->transform().up();
    v.rect = cam->pixelRect(width, height);
    v.clear = cam->clear;
    v.background = cam->backgroundColor;
    v.mask = cam->cullingMask;
    if (v.rect.width > 0 && v.rect.height > 0) views.push_back(v);
  }
  if (cameras.empty()) {
    View v;
    v.position = {0.0f, 3.0f, -10.0f};
    const Quaternion rot = Quaternion::lookRotation(Vector3{0.0f, 0.0f, 0.0f} - v.position);
    v.view = Matrix4x4::trs(v.position, rot, Vector3::one()).inverseAffine();
    v.proj = Matrix4x4::perspective(60.0f, static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000.0f);
    v.right = rot.right();
    v.up = rot.up();
    v.rect = {0, 0, width, height};
    views.push_back(v);
  }

  // Lights, gathered once.
  struct Dir {
    Vector3 dir;
    Color color;
    float bounce;
  };
  std::vector<Dir> dirs;
  std::vector<Light*> locals;
  for (Light* light : scene.findObjectsOfType<Light>()) {
    if (!light->enabled() || light->intensity <= 0.0f) continue;
    if (light->type == LightType::Directional) {
      if (dirs.size() < 2) dirs.push_back({light->transform().forward(), light->color * light->intensity, light->bounceIntensity});
    } else {
      locals.push_back(light);
    }
  }

  const SkyMaterial sky = settings.skybox ? *settings.skybox : SkyMaterial{};
  const Vector3 sunDir = dirs.empty() ? sky.sunDirection.normalized() : (-dirs.front().dir).normalized();

  std::vector<MeshRenderer*> renderers = scene.findObjectsOfType<MeshRenderer>();
  std::vector<ParticleSystem*> systems = scene.findObjectsOfType<ParticleSystem>();

  // A camera whose whole area a later one paints over again (its sky or its
  // clear colour reaches every pixel) would be drawn for nothing: the chase
  // camera under a full-screen countdown shot, for one.
  auto repaintsAll = [](const View& later, const View& earlier) {
    if (later.clear != CameraClear::Sky && later.clear != CameraClear::SolidColor) return false;
    return later.rect.x <= earlier.rect.x && later.rect.y <= earlier.rect.y &&
           later.rect.x + later.rect.width >= earlier.rect.x + earlier.rect.width &&
           later.rect.y + later.rect.height >= earlier.rect.y + earlier.rect.height;
  };
  {
    std::vector<View> shown;
    for (std::size_t i = 0; i < views.size(); ++i) {
      bool hidden = false;
      for (std::size_t j = i + 1; j < views.size() && !hidden; ++j) hidden = repaintsAll(views[j], views[i]);
      if (!hidden) shown.push_back(views[i]);
    }
    views = std::move(shown);
  }

  // Meshes are brought up to date once per frame, whatever the number of cameras.
  const Material fallback;
  struct Item {
    MeshRenderer* r;
    GpuMesh* gpu;
    const Material* m;
    Matrix4x4 model;
    Bounds world;
    std::uint32_t layerBit;
    GLsizei firstIndex;
    GLsizei indexCount;
    bool chunk;  // a patch of a large mesh, sorted by its own place
  };
  std::vector<Item> items;
  items.reserve(renderers.size());
  for (MeshRenderer* r : renderers) {
    if (!r->enabled() || !r->mesh()) continue;
    GpuMesh* gpu = upload(r->mesh());
    if (!gpu || gpu->indexCount == 0) continue;
    const int layer = r->sceneObject().layer();
    // Zero for a layer no mask can name: such objects show in every camera.
    const std::uint32_t bit = layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
    const Matrix4x4 model = r->transform().localToWorldMatrix();
    const Material* m = r->material() ? r->material().get() : &fallback;
    if (gpu->chunks.empty()) {
      items.push_back({r, gpu, m, model, ViewFrustum::worldBounds(gpu->bounds, model), bit, 0, gpu->indexCount, false});
      continue;
    }
    for (const MeshChunk& c : gpu->chunks)
      items.push_back({r, gpu, m, model, ViewFrustum::worldBounds(c.bounds, model), bit, static_cast<GLsizei>(c.firstIndex),
                       static_cast<GLsizei>(c.indexCount), true});
  }

  auto drawElements = [](const Item& it) {
    const auto offset = static_cast<std::uintptr_t>(it.firstIndex) * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, it.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));  // NOLINT
  };

  MeshShader* current = nullptr;
  const View* currentView = nullptr;
  std::vector<const Light*> near;
  Matrix4x4 viewProj;
  // Switches program and, the first time a program is used for this view,
  // hands it the view's camera, lights and fog.
  auto useShader = [&](const MeshShaderFeatures& f) -> MeshShader* {
    std::string error;
    MeshShader* s = meshShaders_.get(f, error);
    if (!s) {
      if (warnedShaders_.insert(f.key()).second) log_.error("Renderer: a mesh shader variant did not build: " + error);
      return nullptr;
    }
    if (s != current) {
      glUseProgram(s->program.id());
      current = s;
      ++stats_.shaderSwitches;
    }
    if (s->viewStamp == viewStamp_) return s;
    s->viewStamp = viewStamp_;
    const View& v = *currentView;
    glUniformMatrix4fv(s->u.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform1i(s->u.tex0, 0);
    glUniform1i(s->u.tex1, 1);
    setColor3(s->u.ambient, settings.ambientSkyColor);
    if (!dirs.empty()) {
      std::array<float, 6> dir{}, color{};
      std::array<float, 2> bounce{};
      for (std::size_t i = 0; i < dirs.size(); ++i) {
        dir[i * 3] = dirs[i].dir.x, dir[i * 3 + 1] = dirs[i].dir.y, dir[i * 3 + 2] = dirs[i].dir.z;
        color[i * 3] = dirs[i].color.r, color[i * 3 + 1] = dirs[i].color.g, color[i * 3 + 2] = dirs[i].color.b;
        bounce[i] = dirs[i].bounce;
      }
      const auto n = static_cast<GLsizei>(dirs.size());
      glUniform3fv(s->u.dirDir, n, dir.data());
      glUniform3fv(s->u.dirColor, n, color.data());
      glUniform1fv(s->u.dirBounce, n, bounce.data());
    }
    glUniform3f(s->u.cameraPos, v.position.x, v.position.y, v.position.z);
    setColor3(s->u.fogColor, settings.fogColor);
    glUniform2f(s->u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
    return s;
  };
  // The lamps of the view whose reach touches the box, in the view's order.
  auto setLocalLights = [&](MeshShader& s, const Bounds& box) {
    std::array<float, 4 * kMaxLocalLights> posRange{}, spot{};
    std::array<float, 3 * kMaxLocalLights> color{};
    GLsizei count = 0;
    for (const Light* l : near) {
      const Vector3 p = l->transform().position();
      const float range = std::max(l->range, 0.01f);
      if (!ViewFrustum::sphereTouchesBox(p, range, box)) continue;
      const auto i = static_cast<std::size_t>(count++);
      posRange[i * 4] = p.x, posRange[i * 4 + 1] = p.y, posRange[i * 4 + 2] = p.z, posRange[i * 4 + 3] = range;
      const Color c = l->color * l->intensity;
      color[i * 3] = c.r, color[i * 3 + 1] = c.g, color[i * 3 + 2] = c.b;
      const Vector3 f = l->transform().forward();
      const float cosCut = l->type == LightType::Spot ? std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -2.0f;
      spot[i * 4] = f.x, spot[i * 4 + 1] = f.y, spot[i * 4 + 2] = f.z, spot[i * 4 + 3] = cosCut;
    }
    glUniform1i(s.u.localCount, count);
    if (count == 0) return;
    glUniform4fv(s.u.localPosRange, count, posRange.data());
    glUniform3fv(s.u.localColor, count, color.data());
    glUniform4fv(s.u.localSpot, count, spot.data());
  };
  auto lampsTouching = [&](const Bounds& box) {
    for (const Light* l : near)
      if (ViewFrustum::sphereTouchesBox(l->transform().position(), std::max(l->range, 0.01f), box)) return true;
    return false;
  };

  glEnable(GL_SCISSOR_TEST);
  for (const View& v : views) {
    ++stats_.cameras;
    ++viewStamp_;
    currentView = &v;
    const int glY = height - v.rect.y - v.rect.height;  // GL counts rows from the bottom
    glViewport(v.rect.x, glY, v.rect.width, v.rect.height);
    glScissor(v.rect.x, glY, v.rect.width, v.rect.height);
    viewProj = v.proj * v.view;
    const ViewFrustum frustum(viewProj);

    if (v.clear == CameraClear::SolidColor) {
      glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.clear != CameraClear::Nothing) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    auto drawSky = [&]() {
      if (v.clear != CameraClear::Sky) return;
      // After the opaque meshes, only where nothing was drawn: the sky is
      // at the far plane, so covered pixels are never shaded twice.
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      glDisable(GL_BLEND);
      const GLuint sp = skyPrograms_[(sky.moon ? 2 : 0) + (sky.stars > 0.0f ? 1 : 0)].id();
      glUseProgram(sp);
      current = nullptr;
      const Matrix4x4 inv = viewProj.inverse();
      glUniformMatrix4fv(loc(sp, "uInvViewProj"), 1, GL_FALSE, inv.m);
      setColor3(loc(sp, "uZenith"), sky.zenith);
      setColor3(loc(sp, "uHorizon"), sky.horizon);
      setColor3(loc(sp, "uGround"), sky.ground);
      setColor3(loc(sp, "uSunColor"), sky.sunColor);
      glUniform3f(loc(sp, "uSunDir"), sunDir.x, sunDir.y, sunDir.z);
      glUniform1f(loc(sp, "uSunCos"), std::cos(std::clamp(sky.sunSize, 0.1f, 30.0f) * kDeg2Rad));
      glUniform1f(loc(sp, "uStars"), sky.stars);
      glBindVertexArray(skyVao_.id());
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glDepthFunc(GL_LESS);
      glDepthMask(GL_TRUE);
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // The lamps nearest this view, when there are more than the shader takes.
    near.assign(locals.begin(), locals.end());
    std::sort(near.begin(), near.end(), [&v](const Light* a, const Light* b) {
      return (a->transform().position() - v.position).sqrMagnitude() < (b->transform().position() - v.position).sqrMagnitude();
    });
    if (near.size() > static_cast<std::size_t>(kMaxLocalLights)) near.resize(kMaxLocalLights);

    // Opaque surfaces nearest first, so hidden pixels fail the depth test
    // before they are shaded; see-through ones last, farthest first, so what
    // lies behind a windscreen is already there to show through.
    struct Draw {
      const Item* item;
      float depth;
      bool blend;
    };
    std::vector<Draw> draws;
    draws.reserve(items.size());
    for (const Item& it : items) {
      if (it.layerBit != 0 && !(v.mask & it.layerBit)) continue;
      if (!frustum.intersects(it.world)) {
        ++stats_.culled;
        continue;
      }
      const float depth = v.view.multiplyPoint3x4(it.chunk ? it.world.center() : it.r->transform().position()).z;
      draws.push_back({&it, depth, it.m->color.a < 0.999f});
    }
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
      if (a.blend != b.blend) return !a.blend;
      return a.blend ? a.depth > b.depth : a.depth < b.depth;
    });
    // Depth first, colour second: the shading pass then runs once per pixel
    // instead of once per surface stacked over it, which on a software GL is
    // most of a street's cost.
    const auto firstBlend = std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return d.blend; });
    if (depthPrepass_ && firstBlend != draws.begin()) {
      MeshShaderFeatures depthOnly;
      depthOnly.depthOnly = true;
      if (MeshShader* s = useShader(depthOnly)) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (auto d = draws.begin(); d != firstBlend; ++d) {
          glUniformMatrix4fv(s->u.model, 1, GL_FALSE, d->item->model.m);
          glBindVertexArray(d->item->gpu->vao.id());
          drawElements(*d->item);
          ++stats_.depthDrawCalls;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
      }
    }
    auto endOpaque = [&]() {
      glDepthFunc(GL_LESS);
      glDepthMask(GL_TRUE);
      drawSky();
    };
    bool skyDrawn = false;
    GLuint bound0 = 0, bound1 = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const Draw& d : draws) {
      const Item& it = *d.item;
      if (d.blend && !skyDrawn) {
        endOpaque();
        skyDrawn = true;
      }
      const Material& m = *it.m;
      const GLuint t0 = texture(m.mainTexture.texture);
      const GLuint t1 = texture(m.detailTexture.texture);
      MeshShaderFeatures f;
      f.lit = !m.unlit;
      f.texture0 = t0 != 0;
      f.texture1 = t1 != 0;
      f.worldUvs = m.worldUvs;
      f.fog = settings.fog;
      f.directionalLights = static_cast<int>(dirs.size());
      f.localLights = f.lit && lampsTouching(it.world);
      MeshShader* s = useShader(f);
      if (!s) continue;
      glUniformMatrix4fv(s->u.model, 1, GL_FALSE, it.model.m);
      const auto nm = normalMatrix(it.model);
      glUniformMatrix3fv(s->u.normalMat, 1, GL_FALSE, nm.data());
      glUniform4f(s->u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      setColor3(s->u.emission, m.emission);
      if (f.localLights) setLocalLights(*s, it.world);
      if (t0 != bound0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t0);
        bound0 = t0;
      }
      if (t1 != bound1) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, t1);
        bound1 = t1;
      }
      if (t0) glUniform4f(s->u.tex0st, m.mainTexture.scale.x, m.mainTexture.scale.y, m.mainTexture.offset.x, m.mainTexture.offset.y);
      if (t1)
        glUniform4f(s->u.tex1st, m.detailTexture.scale.x, m.detailTexture.scale.y, m.detailTexture.offset.x,
                    m.detailTexture.offset.y);
      if (d.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      glBindVertexArray(it.gpu->vao.id());
      drawElements(it);
      if (d.blend) glDisable(GL_BLEND);
      ++stats_.drawCalls;
      stats_.triangles += it.indexCount / 3;
    }
    glActiveTexture(GL_TEXTURE0);
    if (!skyDrawn) endOpaque();

    // Particles: camera-facing squares, blended, not writing depth.
    std::vector<float> quads;
    for (ParticleSystem* ps : systems) {
      const int layer = ps->sceneObject().layer();
      if (layer >= 0 && layer < 32 && !(v.mask & (1u << static_cast<unsigned>(layer)))) continue;
      for (const Particle& p : ps->particles()) {
        const Vector3 rx = v.right * (p.size * 0.5f), ry = v.up * (p.size * 0.5f);
        const Vector3 corners[4] = {p.position - rx - ry, p.position + rx - ry, p.position + rx + ry, p.position - rx + ry};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) {
          const Vector3& c = corners[k];
          quads.insert(quads.end(), {c.x, c.y, c.z, 0.0f, 1.0f, 0.0f, p.color.r, p.color.g, p.color.b, p.color.a, 0.0f, 0.0f});
        }
        ++stats_.particles;
      }
    }
    if (!quads.empty()) {
      MeshShaderFeatures f;
      f.lit = false;
      f.fog = settings.fog;
      MeshShader* s = useShader(f);
      if (s) {
        glBindVertexArray(particleVao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
        const auto bytes = static_cast<GLsizeiptr>(quads.size() * sizeof(float));
        if (quads.size() > particleCapacity_) {
          glBufferData(GL_ARRAY_BUFFER, bytes, quads.data(), GL_STREAM_DRAW);
          particleCapacity_ = quads.size();
        } else {
          glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
        }
        const Matrix4x4 identity;
        glUniformMatrix4fv(s->u.model, 1, GL_FALSE, identity.m);
        glUniform4f(s->u.color, 1.0f, 1.0f, 1.0f, 1.0f);
        glUniform3f(s->u.emission, 0.0f, 0.0f, 0.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / static_cast<std::size_t>(kVertexFloats)));
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        ++stats_.drawCalls;
      }
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
}

std::vector<std::uint8_t> SceneRenderer::readPixels(int x, int y, int width, int height, int framebufferHeight) {
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4u);
  if (raw.empty()) return raw;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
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
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.string().c_str(), width, height, 3, pixels.data(), width * 3);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    log.error("Screenshot not saved: could not write " + path.string());
    return false;
  }
  log.info("Screenshot saved: " + path.string());
  return true;
}

}  // namespace engine
