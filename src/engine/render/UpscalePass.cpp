#include "engine/render/UpscalePass.h"

#include "engine/core/Assert.h"
#include "engine/render/PassState.h"
#include "engine/render/SceneTexture.h"

#include <string>
#include <tuple>

namespace engine {
namespace {

const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// An edge shows as a jump in brightness between a pixel's diagonal
// neighbours. Where there is one, the colour is averaged along the edge (at
// right angles to the brightness gradient), over a span that grows the
// sharper the edge is; where there is none (most of the picture) the pixel
// is passed on. A wide average that would bring in brightness from outside
// the neighbourhood (a thin line, a corner) falls back to the narrow one,
// so fine detail is kept rather than washed out. The smoothing pass draws
// pixel for pixel, so its neighbours are read unfiltered, the cheapest read
// a software GL has.
const char* kUpscaleFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
#if SMOOTH_EDGES
const float kEdgeFloor = 1.0 / 24.0;
const float kEdgeShare = 1.0 / 8.0;
const float kDamping = 1.0 / 32.0;
const float kDampingFloor = 1.0 / 128.0;
const float kLongestSpan = 6.0;
// Where the finding stage marks the pixels the smoothing stage is to redo;
// the smoothing stage's triangle lies between the two (at depth 0.5).
const float kPlainDepth = 0.0;
const float kEdgeDepth = 1.0;
float brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 uv) { return texture(uScene, uv).rgb; }
float brightnessAt(ivec2 p, ivec2 last) { return brightness(texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb); }
#endif
void main() {
#if SMOOTH_EDGES
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 centre = texelFetch(uScene, p, 0).rgb;
  float nw = brightnessAt(p + ivec2(-1, 1), last);
  float ne = brightnessAt(p + ivec2(1, 1), last);
  float sw = brightnessAt(p + ivec2(-1, -1), last);
  float se = brightnessAt(p + ivec2(1, -1), last);
  float m = brightness(centre);
  float darkest = min(m, min(min(nw, ne), min(sw, se)));
  float brightest = max(m, max(max(nw, ne), max(sw, se)));
  bool edge = brightest - darkest >= max(kEdgeFloor, brightest * kEdgeShare);
#if FIND_EDGES
  gl_FragDepth = edge ? kEdgeDepth : kPlainDepth;
#else
  if (edge) {
    vec2 gradient = vec2((ne + se) - (nw + sw), (nw + ne) - (sw + se));
    vec2 along = vec2(-gradient.y, gradient.x);
    float damping = max((nw + ne + sw + se) * 0.25 * kDamping, kDampingFloor);
    float shortest = min(abs(along.x), abs(along.y)) + damping;
    along = clamp(along / shortest, -kLongestSpan, kLongestSpan) * uTexel;
    vec3 narrow = 0.5 * (at(vUv - along * (1.0 / 6.0)) + at(vUv + along * (1.0 / 6.0)));
    vec3 wide = 0.5 * narrow + 0.25 * (at(vUv - along * 0.5) + at(vUv + along * 0.5));
    float w = brightness(wide);
    centre = (w < darkest || w > brightest) ? narrow : wide;
  }
#endif
  fragColor = vec4(centre, 1.0);
#else
  fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
#endif
}
)";

constexpr GLsizei kScreenTriangleVertices = 3;

// The programs, in UpscalePass::variants_ order.
enum Program : std::size_t { kScaleUp, kSmoothEdges, kFindEdges, kVariantCount };

std::string variantHead(std::size_t variant) {
  return std::string("#version 330 core\n#define SMOOTH_EDGES ") + (variant == kScaleUp ? "0" : "1") +
         "\n#define FIND_EDGES " + (variant == kFindEdges ? "1" : "0") + "\n";
}

}  // namespace

bool UpscalePass::build(std::string& error) {
  static_assert(kVariantCount == std::tuple_size_v<decltype(variants_)>);
  for (std::size_t i = 0; i < kVariantCount; ++i) {
    const std::string head = variantHead(i);
    Variant& v = variants_[i];
    v.program = gl::buildProgram((head + kUpscaleVertex).c_str(), (head + kUpscaleFragment).c_str(), error);
    if (!v.program) return false;
    v.scene = glGetUniformLocation(v.program.id(), "uScene");
    v.texel = glGetUniformLocation(v.program.id(), "uTexel");
  }
  vao_ = gl::VertexArray::create();
  return true;
}

void UpscalePass::draw(const SceneTexture& source, int width, int height, Copy copy) const {
  RICKSHAW_ASSERT(copy != Copy::SmoothEdges || (width == source.width() && height == source.height()),
                  "edges are smoothed pixel for pixel; scale up in a pass of its own");
  glDisable(GL_DEPTH_TEST);
  drawVariant(copy == Copy::SmoothEdges ? kSmoothEdges : kScaleUp, source, width, height);
  enterPassStage(PassStage::BetweenPasses);
}

void UpscalePass::smoothEdgesWhereFound(const SceneTexture& source) const {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  drawVariant(kFindEdges, source, source.width(), source.height());
  // The one-stage pass again, where only the marked pixels lie behind its triangle.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  drawVariant(kSmoothEdges, source, source.width(), source.height());
  enterPassStage(PassStage::BetweenPasses);
}

void UpscalePass::drawVariant(std::size_t variant, const SceneTexture& source, int width, int height) const {
  const Variant& v = variants_[variant];
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, width, height);
  glUseProgram(v.program.id());
  glUniform1i(v.scene, 0);
  glUniform2f(v.texel, 1.0f / static_cast<float>(source.width()), 1.0f / static_cast<float>(source.height()));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colour());
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, kScreenTriangleVertices);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
