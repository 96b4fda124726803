/*
 * Ties a collider's lifetime and edits to the physics world: enabling registers it, while
 * disabling, destroying or deleting it removes it. A null world_ means it is unregistered, and
 * then removals and change reports do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A copy starts outside any world; it joins one when it goes live.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  markShapeChanged();
}

// Unlike setIsTrigger(), this reports a change even when the same material is set again.
void Collider::setMaterial(const PhysicMaterial& material) {
  material_ = material;
  markShapeChanged();
}

void Collider::clearMaterial() {
  material_.reset();
  markShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
  if (!attached()) return nullptr;
  // Walks from this object up to the root. Disabled bodies and those about to be destroyed are
  // passed over, so a parent's body can take their place.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (RigidBody* body : t->sceneObject().getComponents<RigidBody>())
      if (body->enabled() && !body->destroyPending()) return body;
  return nullptr;
}

void Collider::onEnabled() { PhysicsWorld::of(scene()).addCollider(*this); }
void Collider::onDisabled() {
  if (world_) world_->removeCollider(*this);
}
void Collider::onDestroyed() {
  if (world_) world_->removeCollider(*this);
}

void Collider::markShapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

}  // namespace engine
