/*
 * Turns the distance a vehicle has moved along its own forward axis since the last frame into a
 * wheel angle, so sliding sideways turns nothing and reversing turns the wheels back.
 */
#include "packages/traffic/RollingWheels.h"

#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace packages {

void RollingWheels::remapReferences(const engine::CloneMap& map) {
  for (auto& w : wheels) w.remap(map);
}

void RollingWheels::onEnabled() { last_ = transform().position(); }

void RollingWheels::onFrame() {
  const engine::Vector3 now = transform().position();
  const engine::Vector3 moved = now - last_;
  // Stored before the early return, so the frame after a jump measures from the new place.
  last_ = now;
  if (moved.magnitude() > teleportDistance || wheelRadius <= 0.0f) return;
  const float rolled = engine::Vector3::dot(moved, transform().forward());  // metres
  // Distance over radius is an angle in radians: 0.3 m on a 0.3 m wheel is 1 radian, about 57.3
  // degrees.
  const float degrees = rolled / wheelRadius * 180.0f / std::numbers::pi_v<float>;
  turned_ += degrees;
  const engine::Quaternion turn = engine::Quaternion::angleAxis(degrees, engine::Vector3::right());
  for (const auto& w : wheels)
    if (w) w->transform().setLocalRotation(w->transform().localRotation() * turn);
}

}  // namespace packages
