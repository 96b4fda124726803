#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around a centre in the object's local space.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const Vector3& center, const Vector3& size) : center_(center), size_(size) {}

  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);

  float volume() const override;
  btCollisionShape* buildShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  Vector3 center_;
  Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
