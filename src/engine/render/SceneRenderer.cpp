#include "engine/render/SceneRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMaxLocalLights = 8;
constexpr GLsizei kVertexFloats = 12;  // position 3, normal 3, colour 4, uv 2

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// Wrapped diffuse and a sky-to-ground ambient keep the shadows soft and the
// colours bright; the bounce term lights faces turned away from the sun a little.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uWorldUv;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform int uHasTex0;
uniform int uHasTex1;
uniform vec4 uTex0ST;
uniform vec4 uTex1ST;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDir[2];
uniform vec3 uDirColor[2];
uniform float uDirBounce[2];
uniform int uLocalCount;
uniform vec4 uLocalPosRange[8];
uniform vec3 uLocalColor[8];
uniform vec4 uLocalSpot[8];
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  vec2 uv = vUv;
  if (uWorldUv == 1) {
    vec3 a = abs(vNormal);
    uv = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : ((a.x >= a.z) ? vWorld.zy : vWorld.xy);
  }
  if (uHasTex0 == 1) base *= texture(uTex0, uv * uTex0ST.xy + uTex0ST.zw);
  if (uHasTex1 == 1) base *= texture(uTex1, uv * uTex1ST.xy + uTex1ST.zw);
  vec3 color = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float up = n.y * 0.5 + 0.5;
    vec3 light = uAmbient * mix(0.55, 1.0, up);
    for (int i = 0; i < uDirCount; ++i) {
      float d = max((dot(n, -uDirDir[i]) + 0.25) / 1.25, 0.0);
      light += uDirColor[i] * d;
      light += uDirColor[i] * uDirBounce[i] * 0.18 * max(dot(n, uDirDir[i]), 0.0) * (1.0 - up);
    }
    for (int i = 0; i < uLocalCount; ++i) {
      vec3 toLight = uLocalPosRange[i].xyz - vWorld;
      float dist = length(toLight);
      vec3 l = toLight / max(dist, 1e-4);
      float fall = clamp(1.0 - dist / uLocalPosRange[i].w, 0.0, 1.0);
      fall *= fall;
      if (uLocalSpot[i].w > -1.5) {
        float c = dot(-l, uLocalSpot[i].xyz);
        fall *= smoothstep(uLocalSpot[i].w, uLocalSpot[i].w + 0.1, c);
      }
      light += uLocalColor[i] * fall * max(dot(n, l), 0.0);
    }
    color = color * light;
  }
  color += uEmission;
  if (uFog == 1) {
    float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, base.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDir;
uniform float uSunCos;
uniform int uMoon;
uniform float uStars;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  float c = dot(dir, uSunDir);
  if (h > -0.02) {
    if (uStars > 0.0 && h > 0.05) {
      vec3 cell = floor(dir * 240.0);
      float s = hash(cell);
      if (s > 0.996) color += vec3(uStars * (s - 0.996) * 200.0);
    }
    float edge = smoothstep(uSunCos - 0.0004, uSunCos + 0.0004, c);
    if (uMoon == 1) {
      color = mix(color, uSunColor * 0.95, edge);
      color += uSunColor * 0.15 * pow(max(c, 0.0), 200.0);
    } else {
      color = mix(color, uSunColor, edge);
      color += uSunColor * (0.35 * pow(max(c, 0.0), 64.0) + 0.12 * pow(max(c, 0.0), 6.0));
    }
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
  meshProgram_ = gl::buildProgram(kMeshVertex, kMeshFragment, error);
  if (!meshProgram_) {
    log_.error("Renderer: the mesh shader did not build: " + error);
    return false;
  }
  skyProgram_ = gl::buildProgram(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) {
    log_.error("Renderer: the sky shader did not build: " + error);
    return false;
  }
  skyVao_ = gl::VertexArray::create();
  particleVao_ = gl::VertexArray::create();
  particleBuffer_ = gl::Buffer::create();
  glBindVertexArray(particleVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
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
  RenderSettings& settings = scene.engine().services().get<RenderSettings>();
  Screen& screen = scene.engine().services().get<Screen>();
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

  const GLuint mp = meshProgram_.id();
  struct {
    GLint model, viewProj, normalMat, color, emission, unlit, worldUv, tex0, tex1, hasTex0, hasTex1, tex0st, tex1st, ambient,
        dirCount, dirDir, dirColor, dirBounce, localCount, localPosRange, localColor, localSpot, cameraPos, fog,
        fogColor, fogRange;
  } u{loc(mp, "uModel"), loc(mp, "uViewProj"), loc(mp, "uNormalMat"), loc(mp, "uColor"), loc(mp, "uEmission"),
      loc(mp, "uUnlit"), loc(mp, "uWorldUv"), loc(mp, "uTex0"), loc(mp, "uTex1"), loc(mp, "uHasTex0"), loc(mp, "uHasTex1"),
      loc(mp, "uTex0ST"), loc(mp, "uTex1ST"), loc(mp, "uAmbient"), loc(mp, "uDirCount"), loc(mp, "uDirDir"),
      loc(mp, "uDirColor"), loc(mp, "uDirBounce"), loc(mp, "uLocalCount"), loc(mp, "uLocalPosRange"),
      loc(mp, "uLocalColor"), loc(mp, "uLocalSpot"), loc(mp, "uCameraPos"), loc(mp, "uFog"), loc(mp, "uFogColor"),
      loc(mp, "uFogRange")};

  glEnable(GL_SCISSOR_TEST);
  for (const View& v : views) {
    ++stats_.cameras;
    const int glY = height - v.rect.y - v.rect.height;  // GL counts rows from the bottom
    glViewport(v.rect.x, glY, v.rect.width, v.rect.height);
    glScissor(v.rect.x, glY, v.rect.width, v.rect.height);
    const Matrix4x4 viewProj = v.proj * v.view;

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
      glUseProgram(skyProgram_.id());
      const GLuint sp = skyProgram_.id();
      const Matrix4x4 inv = viewProj.inverse();
      glUniformMatrix4fv(loc(sp, "uInvViewProj"), 1, GL_FALSE, inv.m);
      setColor3(loc(sp, "uZenith"), sky.zenith);
      setColor3(loc(sp, "uHorizon"), sky.horizon);
      setColor3(loc(sp, "uGround"), sky.ground);
      setColor3(loc(sp, "uSunColor"), sky.sunColor);
      glUniform3f(loc(sp, "uSunDir"), sunDir.x, sunDir.y, sunDir.z);
      glUniform1f(loc(sp, "uSunCos"), std::cos(std::clamp(sky.sunSize, 0.1f, 30.0f) * kDeg2Rad));
      glUniform1i(loc(sp, "uMoon"), sky.moon ? 1 : 0);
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
    glUseProgram(mp);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform1i(u.tex0, 0);
    glUniform1i(u.tex1, 1);
    setColor3(u.ambient, settings.ambientSkyColor);
    glUniform1i(u.dirCount, static_cast<GLint>(dirs.size()));
    for (std::size_t i = 0; i < dirs.size(); ++i) {
      const std::string idx = "[" + std::to_string(i) + "]";
      glUniform3f(loc(mp, ("uDirDir" + idx).c_str()), dirs[i].dir.x, dirs[i].dir.y, dirs[i].dir.z);
      setColor3(loc(mp, ("uDirColor" + idx).c_str()), dirs[i].color);
      glUniform1f(loc(mp, ("uDirBounce" + idx).c_str()), dirs[i].bounce);
    }
    // The lamps nearest this view, when there are more than the shader takes.
    std::vector<Light*> near = locals;
    std::sort(near.begin(), near.end(), [&v](const Light* a, const Light* b) {
      return (a->transform().position() - v.position).sqrMagnitude() < (b->transform().position() - v.position).sqrMagnitude();
    });
    if (near.size() > static_cast<std::size_t>(kMaxLocalLights)) near.resize(kMaxLocalLights);
    glUniform1i(u.localCount, static_cast<GLint>(near.size()));
    for (std::size_t i = 0; i < near.size(); ++i) {
      const Light& l = *near[i];
      const std::string idx = "[" + std::to_string(i) + "]";
      const Vector3 p = l.transform().position();
      glUniform4f(loc(mp, ("uLocalPosRange" + idx).c_str()), p.x, p.y, p.z, std::max(l.range, 0.01f));
      setColor3(loc(mp, ("uLocalColor" + idx).c_str()), l.color * l.intensity);
      const Vector3 f = l.transform().forward();
      const float cosCut = l.type == LightType::Spot ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -2.0f;
      glUniform4f(loc(mp, ("uLocalSpot" + idx).c_str()), f.x, f.y, f.z, cosCut);
    }
    glUniform3f(u.cameraPos, v.position.x, v.position.y, v.position.z);
    glUniform1i(u.fog, settings.fog ? 1 : 0);
    setColor3(u.fogColor, settings.fogColor);
    glUniform2f(u.fogRange, settings.fogStartDistance, settings.fogEndDistance);

    const Material fallback;
    // Opaque surfaces nearest first, so hidden pixels fail the depth test
    // before they are shaded; see-through ones last, farthest first, so what
    // lies behind a windscreen is already there to show through.
    struct Draw {
      MeshRenderer* r;
      float depth;
      bool blend;
    };
    std::vector<Draw> draws;
    draws.reserve(renderers.size());
    for (MeshRenderer* r : renderers) {
      if (!r->enabled() || !r->mesh()) continue;
      const int layer = r->sceneObject().layer();
      if (layer >= 0 && layer < 32 && !(v.mask & (1u << static_cast<unsigned>(layer)))) continue;
      const Material& m = r->material() ? *r->material() : fallback;
      const float depth = v.view.multiplyPoint3x4(r->transform().position()).z;
      draws.push_back({r, depth, m.color.a < 0.999f});
    }
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
      if (a.blend != b.blend) return !a.blend;
      return a.blend ? a.depth > b.depth : a.depth < b.depth;
    });
    bool skyDrawn = false;
    for (const Draw& d : draws) {
      MeshRenderer* r = d.r;
      if (d.blend && !skyDrawn) {
        drawSky();
        skyDrawn = true;
        glUseProgram(mp);
      }
      GpuMesh* gpu = upload(r->mesh());
      if (!gpu || gpu->indexCount == 0) continue;
      const Material& m = r->material() ? *r->material() : fallback;
      const Matrix4x4 model = r->transform().localToWorldMatrix();
      glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
      const auto nm = normalMatrix(model);
      glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm.data());
      glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      setColor3(u.emission, m.emission);
      glUniform1i(u.unlit, m.unlit ? 1 : 0);
      glUniform1i(u.worldUv, m.worldUvs ? 1 : 0);
      const GLuint t0 = texture(m.mainTexture.texture);
      const GLuint t1 = texture(m.detailTexture.texture);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, t0);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, t1);
      glUniform1i(u.hasTex0, t0 ? 1 : 0);
      glUniform1i(u.hasTex1, t1 ? 1 : 0);
      glUniform4f(u.tex0st, m.mainTexture.scale.x, m.mainTexture.scale.y, m.mainTexture.offset.x, m.mainTexture.offset.y);
      glUniform4f(u.tex1st, m.detailTexture.scale.x, m.detailTexture.scale.y, m.detailTexture.offset.x,
                  m.detailTexture.offset.y);
      const bool blend = m.color.a < 0.999f;
      if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      glBindVertexArray(gpu->vao.id());
      glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
      if (blend) glDisable(GL_BLEND);
      ++stats_.drawCalls;
      stats_.triangles += gpu->indexCount / 3;
    }
    glActiveTexture(GL_TEXTURE0);
    if (!skyDrawn) {
      drawSky();
      glUseProgram(mp);
    }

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
      glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.m);
      glUniform4f(u.color, 1.0f, 1.0f, 1.0f, 1.0f);
      glUniform3f(u.emission, 0.0f, 0.0f, 0.0f);
      glUniform1i(u.unlit, 1);
      glUniform1i(u.worldUv, 0);
      glUniform1i(u.hasTex0, 0);
      glUniform1i(u.hasTex1, 0);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / static_cast<std::size_t>(kVertexFloats)));
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      ++stats_.drawCalls;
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
