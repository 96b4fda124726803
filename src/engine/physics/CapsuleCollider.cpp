/*
 * Computes a capsule's volume and builds its Bullet shape from an end-to-end height, which both
 * methods first reduce to the straight part between the caps. Setters report real changes through
 * markShapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/math/MathUtil.h"

namespace engine {

void CapsuleCollider::setCenter(const Vector3& center) {
  if (center_ == center) return;
  center_ = center;
  markShapeChanged();
}
void CapsuleCollider::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  markShapeChanged();
}
void CapsuleCollider::setHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  markShapeChanged();
}
void CapsuleCollider::setDirection(Axis direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  markShapeChanged();
}

// With radius 0.5 and height 2 the straight part is 1, giving about 0.785 + 0.524 = 1.309.
float CapsuleCollider::volume() const {
  const float r = std::fabs(radius_);
  const float cylinder = std::max(0.0f, std::fabs(height_) - 2.0f * r);
  return kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
}

// The radius follows the larger of the two cross-axis scales, since a capsule stays round. Radius
// 0.5 and height 2 along Y at scale (1, 3, 2) give r = 1 and a straight part of 6 - 2 = 4.
btCollisionShape* CapsuleCollider::buildShape(const Vector3& scale) const {
  const int axis = static_cast<int>(direction_);
  float along = std::fabs(scale[axis]);
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, std::fabs(scale[i]));
  // The floor keeps a zero radius or scale from producing an empty shape.
  const float r = std::max(std::fabs(radius_) * across, 0.001f);
  // A capsule shorter than its two caps is a sphere.
  const float cylinder = std::max(0.0f, std::fabs(height_) * along - 2.0f * r);
  switch (direction_) {
    case Axis::X: return new btCapsuleShapeX(r, cylinder);
    case Axis::Z: return new btCapsuleShapeZ(r, cylinder);
    case Axis::Y: break;
  }
  return new btCapsuleShape(r, cylinder);
}

}  // namespace engine
