#include "engine/render/SkyShader.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/RenderLimits.h"

namespace engine {
namespace {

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

constexpr GLsizei kScreenTriangleVertices = 3;

std::string skyHeader(bool moon, bool stars) {
  return std::string("#version 330 core\n#define MOON ") + (moon ? "1" : "0") + "\n#define STARS " + (stars ? "1" : "0") + "\n";
}

gl::Program buildSky(bool moon, bool stars, std::string& error) {
  const std::string head = skyHeader(moon, stars);
  return gl::buildProgram((head + kSkyVertex).c_str(), (head + kSkyFragment).c_str(), error);
}

}  // namespace

bool SkyShader::build(std::string& error) {
  // Each variant is tried now, so a driver that can't take one is found at
  // start, but none is kept: a race shows one sky, and every program kept
  // costs the driver memory whether it draws or not.
  for (const bool moon : {false, true}) {
    for (const bool stars : {false, true}) {
      if (!buildSky(moon, stars, error)) return false;
    }
  }
  vao_ = gl::VertexArray::create();
  return true;
}

const SkyShader::Variant* SkyShader::variant(bool moon, bool stars) const {
  Variant& v = variants_[static_cast<std::size_t>(variantIndex(moon, stars))];
  if (v.program) return &v;
  std::string error;
  v.program = buildSky(moon, stars, error);
  if (!v.program) return nullptr;
  const GLuint id = v.program.id();
  v.invViewProj = glGetUniformLocation(id, "uInvViewProj");
  v.zenith = glGetUniformLocation(id, "uZenith");
  v.horizon = glGetUniformLocation(id, "uHorizon");
  v.ground = glGetUniformLocation(id, "uGround");
  v.sunColor = glGetUniformLocation(id, "uSunColor");
  v.sunDir = glGetUniformLocation(id, "uSunDir");
  v.sunCos = glGetUniformLocation(id, "uSunCos");
  v.stars = glGetUniformLocation(id, "uStars");
  return &v;
}

void SkyShader::draw(const SkyMaterial& sky, Vector3 sunDirection, const Matrix4x4& viewProj) const {
  const Variant* built = variant(sky.moon, sky.stars > 0.0f);
  if (!built) return;  // it built at start; a driver that fails later shows no sky rather than a wrong one
  const Variant& v = *built;
  glUseProgram(v.program.id());
  const Matrix4x4 inv = viewProj.inverse();
  glUniformMatrix4fv(v.invViewProj, 1, GL_FALSE, inv.m);
  gl::setColor3(v.zenith, sky.zenith);
  gl::setColor3(v.horizon, sky.horizon);
  gl::setColor3(v.ground, sky.ground);
  gl::setColor3(v.sunColor, sky.sunColor);
  glUniform3f(v.sunDir, sunDirection.x, sunDirection.y, sunDirection.z);
  const float sunSize = std::clamp(sky.sunSize, render_limits::kMinSunSize, render_limits::kMaxSunSize);
  glUniform1f(v.sunCos, std::cos(sunSize * kDeg2Rad));
  glUniform1f(v.stars, sky.stars);
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, kScreenTriangleVertices);
}

}  // namespace engine
