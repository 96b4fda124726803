#include "engine/render/MeshShader.h"

namespace engine {
namespace {

// Invariant: the depth-only pass and the shading pass must land every vertex
// on exactly the same depth, or the shading pass would miss its own surface.
const char* kMeshVertex = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
#if NEEDS_WORLD
out vec3 vWorld;
#endif
#if NEEDS_NORMAL
out vec3 vNormal;
#endif
#if NEEDS_COLOR
out vec4 vColor;
#endif
#if NEEDS_MESH_UV
out vec2 vUv;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
#if NEEDS_WORLD
  vWorld = world.xyz;
#endif
#if NEEDS_NORMAL
  vNormal = uNormalMat * aNormal;
#endif
#if NEEDS_COLOR
  vColor = aColor;
#endif
#if NEEDS_MESH_UV
  vUv = aUv;
#endif
  gl_Position = uViewProj * world;
}
)";

// Wrapped diffuse and a sky-to-ground ambient keep the shadows soft and the
// colours bright; the bounce term lights faces turned away from the sun a little.
const char* kMeshFragment = R"(
#if NEEDS_WORLD
in vec3 vWorld;
#endif
#if NEEDS_NORMAL
in vec3 vNormal;
#endif
in vec4 vColor;
#if NEEDS_MESH_UV
in vec2 vUv;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform vec4 uTex0ST;
uniform vec4 uTex1ST;
uniform vec3 uAmbient;
uniform vec3 uDirDir[2];
uniform vec3 uDirColor[2];
uniform float uDirBounce[2];
uniform int uLocalCount;
uniform vec4 uLocalPosRange[8];
uniform vec3 uLocalColor[8];
uniform vec4 uLocalSpot[8];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
#if NEEDS_MESH_UV
  vec2 uv = vUv;
#elif WORLD_UV
  vec3 a = abs(vNormal);
  vec2 uv = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : ((a.x >= a.z) ? vWorld.zy : vWorld.xy);
#endif
#if TEX0
  base *= texture(uTex0, uv * uTex0ST.xy + uTex0ST.zw);
#endif
#if TEX1
  base *= texture(uTex1, uv * uTex1ST.xy + uTex1ST.zw);
#endif
  vec3 color = base.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  float up = n.y * 0.5 + 0.5;
  vec3 light = uAmbient * mix(0.55, 1.0, up);
  for (int i = 0; i < DIR_COUNT; ++i) {
    float d = max((dot(n, -uDirDir[i]) + 0.25) / 1.25, 0.0);
    light += uDirColor[i] * d;
    light += uDirColor[i] * uDirBounce[i] * 0.18 * max(dot(n, uDirDir[i]), 0.0) * (1.0 - up);
  }
#if LOCAL_LIGHTS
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
#endif
  color = color * light;
#endif
  color += uEmission;
#if FOG
  float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  color = mix(color, uFogColor, f);
#endif
  fragColor = vec4(color, base.a);
}
)";

// Fills the depth buffer only; the colour pass then shades each pixel once.
const char* kDepthFragment = R"(
void main() {}
)";

// On a software GL every value handed from the vertex to the fragment stage
// costs set-up work per triangle on the drawing thread: a variant passes on
// only what its fragments read. The depth-only variant passes nothing.
const char* kDerivedNeeds = R"(
#define NEEDS_WORLD (FOG || LOCAL_LIGHTS || WORLD_UV)
#define NEEDS_NORMAL (LIT || WORLD_UV)
#define NEEDS_MESH_UV ((TEX0 || TEX1) && !WORLD_UV)
#define NEEDS_COLOR (!DEPTH_ONLY)
)";

std::string header(const MeshShaderFeatures& f) {
  auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  return "#version 330 core\n" + flag("LIT", f.lit) + flag("TEX0", f.texture0) + flag("TEX1", f.texture1) +
         flag("WORLD_UV", f.worldUvs) + flag("FOG", f.fog) + flag("LOCAL_LIGHTS", f.localLights) + flag("DEPTH_ONLY", f.depthOnly) +
         "#define DIR_COUNT " + std::to_string(f.directionalLights) + "\n" + kDerivedNeeds;
}

}  // namespace

std::uint32_t MeshShaderFeatures::key() const {
  std::uint32_t k = 0;
  k |= lit ? 1u : 0u;
  k |= texture0 ? 2u : 0u;
  k |= texture1 ? 4u : 0u;
  k |= worldUvs ? 8u : 0u;
  k |= fog ? 16u : 0u;
  k |= localLights ? 32u : 0u;
  k |= static_cast<std::uint32_t>(directionalLights & 3) << 6;
  k |= depthOnly ? 256u : 0u;
  return k;
}

namespace {

// The variant a surface with these features is drawn with: parts it can't
// show are left out, so fewer programs get built.
MeshShaderFeatures variantOf(const MeshShaderFeatures& features) {
  MeshShaderFeatures f = features;
  if (f.depthOnly) f = MeshShaderFeatures{.lit = false, .depthOnly = true};
  if (!f.lit) {
    f.localLights = false;
    f.directionalLights = 0;
  }
  if (!f.texture0 && !f.texture1) f.worldUvs = false;
  f.directionalLights = f.directionalLights < 0 ? 0 : (f.directionalLights > 2 ? 2 : f.directionalLights);
  return f;
}

gl::Program buildVariant(const MeshShaderFeatures& f, std::string& error) {
  const std::string head = header(f);
  return gl::buildProgram((head + kMeshVertex).c_str(), (head + (f.depthOnly ? kDepthFragment : kMeshFragment)).c_str(), error);
}

}  // namespace

bool MeshShaderCache::builds(const MeshShaderFeatures& features, std::string& error) const {
  const MeshShaderFeatures f = variantOf(features);
  return shaders_.contains(f.key()) || static_cast<bool>(buildVariant(f, error));
}

MeshShader* MeshShaderCache::get(const MeshShaderFeatures& features, std::string& error) {
  const MeshShaderFeatures f = variantOf(features);
  const std::uint32_t key = f.key();
  if (auto it = shaders_.find(key); it != shaders_.end()) return it->second.get();
  gl::Program program = buildVariant(f, error);
  if (!program) return nullptr;
  auto shader = std::make_unique<MeshShader>();
  const GLuint p = program.id();
  auto loc = [p](const char* name) { return glGetUniformLocation(p, name); };
  shader->u = {loc("uModel"),       loc("uViewProj"),  loc("uNormalMat"),   loc("uColor"),         loc("uEmission"),
               loc("uTex0"),        loc("uTex1"),      loc("uTex0ST"),      loc("uTex1ST"),        loc("uAmbient"),
               loc("uDirDir"),      loc("uDirColor"),  loc("uDirBounce"),   loc("uLocalCount"),    loc("uLocalPosRange"),
               loc("uLocalColor"),  loc("uLocalSpot"), loc("uCameraPos"),   loc("uFogColor"),      loc("uFogRange")};
  shader->program = std::move(program);
  MeshShader* raw = shader.get();
  shaders_.emplace(key, std::move(shader));
  return raw;
}

}  // namespace engine
