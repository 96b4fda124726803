/*
 * Describes a sphere by a local centre and a radius before scaling. The base class asks for its
 * volume, centre and Bullet shape through the overrides, and the setters announce changes that
 * need a new shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const Vector3& center, float radius) : center_(center), radius_(radius) {}

  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);

  float volume() const override;
  btCollisionShape* buildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
