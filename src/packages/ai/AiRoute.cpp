/*
 * Supplies the route's path, read from the children on first request unless points were set.
 * Rebuilding assigns to path_ in place, so a pointer the driver's brain holds sees the new points.
 */
#include "packages/ai/AiRoute.h"

#include "engine/scene/SceneObject.h"

namespace packages {

void AiRoute::setPoints(std::vector<engine::Vector3> points) {
  path_ = RoutePath(std::move(points));
  built_ = true;
  explicitPoints_ = true;
}

void AiRoute::refreshFromChildren() {
  // built_ stays false here, so a later path() tries again.
  if (!attached()) return;
  std::vector<engine::Vector3> points;
  for (engine::Transform* child : transform().children()) points.push_back(child->position());
  path_ = RoutePath(std::move(points));
  built_ = true;
  explicitPoints_ = false;
}

const RoutePath& AiRoute::path() const {
  if (!built_ && !explicitPoints_) const_cast<AiRoute*>(this)->refreshFromChildren();
  return path_;
}

}  // namespace packages
