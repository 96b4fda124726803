/*
 * Picks the camera that labels are seen through, places each label for it and sorts the results
 * for drawing. The items hold plain pointers into the scene, so they are good only while those
 * objects live.
 */
#include "engine/ui/WorldLabelList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WorldLabel.h"

namespace engine {
namespace {

long long pixelArea(const Camera& camera) {
  const Camera::PixelRect r = camera.pixelRect();
  // Widened before multiplying, so a large view can't overflow int.
  return static_cast<long long>(r.width) * static_cast<long long>(r.height);
}

}  // namespace

const Camera* labelCamera(const Scene& scene) {
  const Camera* best = nullptr;
  long long bestArea = 0;
  for (const Camera* cam : scene.findObjectsOfType<Camera>()) {
    if (!cam->enabled()) continue;
    const long long area = pixelArea(*cam);
    if (area <= 0) continue;
    // A 1280 by 720 camera beats a 320 by 180 one whatever their depths; with equal areas and
    // depths the later one found wins.
    if (!best || area > bestArea || (area == bestArea && cam->depth >= best->depth)) {
      best = cam;
      bestArea = area;
    }
  }
  return best;
}

std::vector<WorldLabelItem> collectWorldLabels(const Scene& scene) {
  std::vector<WorldLabelItem> items;
  const Camera* camera = labelCamera(scene);
  if (!camera) return items;
  for (const WorldLabel* label : scene.findObjectsOfType<WorldLabel>()) {
    const Vector3 point = label->transform().position() + label->offset;
    if (const auto placement = placeWorldLabel(*label, point, *camera))
      items.push_back({&label->sceneObject(), label, *placement});
  }
  // Stable, so labels at equal distance keep the order they were found in.
  std::stable_sort(items.begin(), items.end(), [](const WorldLabelItem& a, const WorldLabelItem& b) {
    return a.placement.distance > b.placement.distance;
  });
  return items;
}

}  // namespace engine
