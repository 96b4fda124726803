/*
 * Turns a box's local size into a Bullet shape at a given world scale; setters that really change
 * a value report it through markShapeChanged(), so repeating a value costs no rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::setCenter(const Vector3& center) {
  if (center_ == center) return;
  center_ = center;
  markShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
  if (size_ == size) return;
  size_ = size;
  markShapeChanged();
}

float BoxCollider::volume() const { return std::fabs(size_.x * size_.y * size_.z); }

btCollisionShape* BoxCollider::buildShape(const Vector3& scale) const {
  // Bullet keeps a collision margin inside the box, so the surface stays where it is drawn.
  const btVector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                       std::fabs(size_.z * scale.z) * 0.5f);
  auto* shape = new btBoxShape(half.absolute());
  const btScalar smallest = half.minAxis() < 0 ? 0 : half[half.minAxis()];
  // A fifth of the smallest half extent, held between 0.001 and 0.04: a side 0.1 thick has half
  // extent 0.05 and gets 0.01.
  shape->setMargin(std::min(btScalar(0.04), std::max(smallest * btScalar(0.2), btScalar(0.001))));
  return shape;
}

}  // namespace engine
