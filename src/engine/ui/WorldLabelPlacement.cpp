/*
 * Works out where a world label lands on screen, how tall its text is and how far it has faded.
 * The cheap refusals come first, then the projection, and the size is needed before the offset and
 * the edge test, which both depend on it.
 */
#include "engine/ui/WorldLabelPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WorldLabel.h"

namespace engine {
namespace {

float textHeight(const WorldLabel& label, const Camera& camera, float depth, float distance) {
  if (label.heightInMetres > 0.0f) {
    // The view is 2 * tanHalf * depth metres high at that depth: with 90 degrees, 720 pixels and
    // depth 10 that makes 36 pixels per metre. The clamp keeps the tangent above zero and finite.
    const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    const float pixelsPerMetre = static_cast<float>(camera.pixelRect().height) / (2.0f * tanHalf * depth);
    return label.heightInMetres * pixelsPerMetre;
  }
  const float screenScale = static_cast<float>(camera.pixelRect().height) / kReferenceViewHeight;
  // At 20 metres this is 12 / 20 = 0.6; from about 21.8 metres on the minimum of 0.55 holds.
  const float scale = std::clamp(kFullSizeDistance / std::max(distance, kEpsilon), kMinLabelScale, 1.0f);
  return label.pixelSize * screenScale * scale;
}

float fadeAt(const WorldLabel& label, float distance) {
  // A range of 80 metres fades over the last 20, so alpha is 0.5 at 70.
  const float fadeLength = label.maxDistance * kFadeFraction;
  if (fadeLength <= 0.0f) return 1.0f;
  return std::clamp((label.maxDistance - distance) / fadeLength, 0.0f, 1.0f);
}

}  // namespace

std::optional<WorldLabelPlacement> placeWorldLabel(const WorldLabel& label, const Vector3& worldPoint,
                                                   const Camera& camera) {
  if (!label.visible || label.text.empty() || !camera.attached()) return std::nullopt;
  const Vector3 screen = camera.worldToScreenPoint(worldPoint);
  // Has to come before textHeight(), which divides by this depth.
  if (screen.z <= camera.nearClipPlane) return std::nullopt;
  const float distance = (worldPoint - camera.transform().position()).magnitude();
  if (distance > label.maxDistance) return std::nullopt;

  WorldLabelPlacement p;
  p.distance = distance;
  p.pixelSize = textHeight(label, camera, screen.z, distance);
  // The offset shrinks with the text, so a label drawn at half its pixelSize sits half as far from
  // its point.
  const float scale = label.pixelSize > 0.0f ? p.pixelSize / label.pixelSize : 1.0f;
  p.anchor = {screen.x + label.screenOffset.x * scale, screen.y + label.screenOffset.y * scale};
  p.alpha = fadeAt(label, distance);
  // A label may reach over the edge of the view by its own height, no more.
  const Camera::PixelRect r = camera.pixelRect();
  const float margin = p.pixelSize;
  if (p.anchor.x < static_cast<float>(r.x) - margin || p.anchor.x > static_cast<float>(r.x + r.width) + margin ||
      p.anchor.y < static_cast<float>(r.y) - margin || p.anchor.y > static_cast<float>(r.y + r.height) + margin)
    return std::nullopt;
  return p;
}

}  // namespace engine
