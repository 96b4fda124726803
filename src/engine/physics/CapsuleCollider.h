/*
 * Describes a capsule collider by centre, radius, full height and long axis, all in unscaled local
 * units; world scale enters only through buildShape().
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule: height is end to end including both caps.
class CapsuleCollider : public Collider {
 public:
  // The values double as Vector3 component indices: buildShape() casts them to pick the scale
  // along the capsule.
  enum class Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  // Writes the fields directly, as a new collider is in no world that would need telling.
  CapsuleCollider(const Vector3& center, float radius, float height, Axis direction = Axis::Y)
      : center_(center), radius_(radius), height_(height), direction_(direction) {}

  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis direction);

  float volume() const override;
  btCollisionShape* buildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
