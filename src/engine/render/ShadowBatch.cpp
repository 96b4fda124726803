#include "engine/render/ShadowBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VertexLayout.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Enough sides that the rim reads as round from a chase camera.
constexpr int kRimSegments = 12;
// The middle stays dark out to this share of the radius, then fades to the rim.
constexpr float kCoreShare = 0.6f;
constexpr float kCoreOpacityShare = 0.9f;
// How deep the box the frustum test takes is, metres: the patch is flat.
constexpr float kBoundsDepth = 0.1f;

// What is left of a shadow at this distance once the fog has closed over it.
float fogKeeps(float distance, const RenderSettings& settings) {
  if (!settings.fog) return 1.0f;
  const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
  return 1.0f - std::clamp((distance - settings.fogStartDistance) / span, 0.0f, 1.0f);
}

}  // namespace

void ShadowBatch::create() {
  vao_ = gl::VertexArray::create();
  buffer_ = gl::Buffer::create();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  setVertexLayout();
  glBindVertexArray(0);
}

void ShadowBatch::build(const std::vector<BlobShadow*>& shadows, const RenderView& view, const ViewFrustum& frustum,
                        const RenderSettings& settings, int& shadowCount) {
  vertices_.clear();
  for (const BlobShadow* s : shadows) {
    if (!s->enabled() || s->darkness <= 0.0f) continue;
    const std::uint32_t bit = layerBit(s->sceneObject().layer());
    if (bit != 0 && !(view.mask & bit)) continue;
    const Vector3 at = s->transform().position();
    const float reach = std::max(s->halfSize.x, s->halfSize.y);
    const Vector3 half{reach, kBoundsDepth + reach, reach};
    if (!frustum.intersects({at - half, at + half})) continue;
    const float opacity = std::min(s->darkness, 1.0f) * fogKeeps((at - view.position).magnitude(), settings);
    if (opacity <= 0.0f) continue;
    appendShadow(*s, opacity);
    ++shadowCount;
  }
}

// A fan round the middle, then a ring out to the rim: the colour between
// them is interpolated, which is all the softness needed.
void ShadowBatch::appendShadow(const BlobShadow& shadow, float opacity) {
  const Transform& t = shadow.transform();
  const Vector3 up = t.up();
  const Vector3 middle = t.position() + up * shadow.lift;
  const Vector3 across = t.right() * shadow.halfSize.x;
  const Vector3 along = t.forward() * shadow.halfSize.y;
  const float coreOpacity = opacity * kCoreOpacityShare;
  auto put = [this, up](Vector3 p, float alpha) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, up.x, up.y, up.z, 0.0f, 0.0f, 0.0f, alpha, 0.0f, 0.0f});
  };
  auto rim = [&](int i) {
    const float angle = static_cast<float>(i) * (2.0f * kPi / static_cast<float>(kRimSegments));
    return across * std::cos(angle) + along * std::sin(angle);
  };
  for (int i = 0; i < kRimSegments; ++i) {
    const Vector3 a = rim(i), b = rim(i + 1);
    put(middle, opacity);
    put(middle + a * kCoreShare, coreOpacity);
    put(middle + b * kCoreShare, coreOpacity);
    put(middle + a * kCoreShare, coreOpacity);
    put(middle + a, 0.0f);
    put(middle + b, 0.0f);
    put(middle + a * kCoreShare, coreOpacity);
    put(middle + b, 0.0f);
    put(middle + b * kCoreShare, coreOpacity);
  }
}

void ShadowBatch::upload() {
  gl::uploadStreamed(vao_, buffer_, vertices_, capacity_);
}

GLsizei ShadowBatch::vertexCount() const {
  return static_cast<GLsizei>(vertices_.size() / static_cast<std::size_t>(kVertexFloats));
}

}  // namespace engine
