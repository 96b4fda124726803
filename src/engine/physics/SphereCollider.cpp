/*
 * Keeps a sphere's centre and radius, reports real changes so the shape is rebuilt, and makes the
 * Bullet sphere on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/math/MathUtil.h"

namespace engine {

void SphereCollider::setCenter(const Vector3& center) {
  if (center_ == center) return;
  center_ = center;
  markShapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  markShapeChanged();
}

float SphereCollider::volume() const { return 4.0f / 3.0f * kPi * radius_ * radius_ * radius_; }

btCollisionShape* SphereCollider::buildShape(const Vector3& scale) const {
  // Bullet spheres cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -2, 0.5)
  // gives 1.
  const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return new btSphereShape(std::max(std::fabs(radius_) * s, 0.001f));
}

}  // namespace engine
