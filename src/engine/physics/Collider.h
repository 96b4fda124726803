#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Behaviour.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

// A shape that takes part in physics. Without a RigidBody on its object or a
// parent it is static ground or scenery (moving it through its Transform is
// noticed at the next step); with one it is part of that body's shape.
// A trigger reports overlaps instead of pushing back. The behaviour's enabled
// flag switches the collider on and off.
class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);

  // Null when the collider uses the default surface.
  const PhysicMaterial* material() const { return material_ ? &*material_ : nullptr; }
  void setMaterial(const PhysicMaterial& material);
  void clearMaterial();

  // The body this collider belongs to: the nearest RigidBody on its object or
  // a parent; null for a static collider.
  RigidBody* attachedRigidbody() const;

  // Volume in the collider's own (unscaled) units, used to place the
  // automatic centre of mass and share the body's mass.
  virtual float volume() const = 0;

  // Hooks into the scene's physics world.
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  // For the physics world: a new Bullet shape for this collider at the given
  // world scale, with the shape's centre at the returned local offset.
  virtual btCollisionShape* buildShape(const Vector3& scale) const = 0;
  virtual Vector3 shapeCenter() const = 0;
  // Set by the physics world while the collider is registered with it.
  PhysicsWorld* world() const { return world_; }
  std::uint64_t serial() const { return serial_; }

 protected:
  // Called by setters: the world rebuilds the shape at the next step.
  void markShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  std::optional<PhysicMaterial> material_;
  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
