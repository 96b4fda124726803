#include "packages/vehicle/ChassisLean.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void ChassisLean::onPhysicsStep() {
  if (!framesDrawn()) return;
  engine::RigidBody* body = sceneObject().getComponentInParent<engine::RigidBody>();
  const float h = time().fixedDeltaTime();
  if (!body || h <= 0.0f) return;
  const Vector3 v = body->velocity();
  if (!haveVelocity_) {
    lastVelocity_ = v;
    haveVelocity_ = true;
    return;
  }
  // The acceleration in the vehicle's own axes, in g.
  const Vector3 a = body->transform().inverseTransformDirection((v - lastVelocity_) / h) / 9.81f;
  lastVelocity_ = v;
  const float pitch = std::clamp(-a.z, -1.5f, 1.5f) * verticalLean;
  const float roll = std::clamp(a.x, -1.5f, 1.5f) * horizontalLean;
  target_ = {std::isfinite(pitch) ? pitch : 0.0f, 0.0f, std::isfinite(roll) ? roll : 0.0f};
}

// Only the look leans: with no frame drawn there is nothing to work out.
void ChassisLean::onFrame() {
  if (!framesDrawn()) return;
  const float k = 1.0f - std::exp(-response * std::max(0.0f, time().deltaTime()));
  lean_ = lean_ + (target_ - lean_) * k;
  apply();
}

void ChassisLean::apply() {
  const Quaternion lean = Quaternion::euler(lean_.x, 0.0f, -lean_.z);
  if (!sceneObject().getComponent<engine::Collider>()) {
    if (!haveRest_) {
      restRotation_ = transform().localRotation();
      haveRest_ = true;
    }
    transform().setLocalRotation(restRotation_ * lean);
    return;
  }
  // The chassis carries the body's collider: moving it would move the
  // collision shape, so the parts on it lean instead, about its origin.
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject* object = &child->sceneObject();
    auto it = std::find_if(parts_.begin(), parts_.end(), [object](const Part& p) { return p.object.get() == object; });
    if (it == parts_.end()) {
      Part part;
      part.object = object;
      it = parts_.insert(parts_.end(), part);
    }
    // Another behaviour posed the part since we did (a steering wheel
    // turning): that pose is its new upright one.
    if (!it->written || !(child->localPosition() == it->wrotePosition) || !(child->localRotation() == it->wroteRotation)) {
      it->restPosition = child->localPosition();
      it->restRotation = child->localRotation();
    }
    child->setLocalPosition(lean * it->restPosition);
    child->setLocalRotation(lean * it->restRotation);
    it->wrotePosition = child->localPosition();
    it->wroteRotation = child->localRotation();
    it->written = true;
  }
}

}  // namespace packages
