/*
 * Holds a camera behind and above a car, turned toward a point over the car's origin. Enabling
 * clears the placed flag, so the next frame end with a car jumps into position and later ones ease
 * toward it. Without a car the frame end does nothing and the pose stays.
 */
#include "packages/camera/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ReferenceCheck.h"

namespace packages {

using engine::Quaternion;
using engine::Vector3;

void FollowCamera::onEnabled() { placed_ = false; }

Vector3 FollowCamera::desiredPosition() const {
  engine::SceneObject* car = playerCar.get();
  if (!car) return transform().position();
  Vector3 back = car->transform().forward();
  back.y = 0.0f;
  // A car on its nose or roof has no useful forward: keep the camera's own bearing.
  if (back.sqrMagnitude() < 1e-4f) back = transform().forward();
  back.y = 0.0f;
  // The camera's own forward can be vertical too, which leaves nothing after flattening; world
  // forward then stands in.
  back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::forward();
  return car->transform().position() - back * distance + Vector3::up() * height;
}

void FollowCamera::snapToCar() {
  engine::SceneObject* car = playerCar.get();
  if (!car) return;
  const Vector3 at = desiredPosition();
  transform().setPosition(at);
  const Vector3 look = car->transform().position() + Vector3::up() * lookHeight - at;
  if (look.sqrMagnitude() > 1e-6f) transform().setRotation(Quaternion::lookRotation(look));
  placed_ = true;
}

void FollowCamera::onFrameEnd() {
  engine::SceneObject* car = playerCar.get();
  if (!car) return;
  if (!placed_) {
    snapToCar();
    return;
  }
  // Frame-rate independent easing: the same share of the gap closes per second.
  const float dt = time().unscaledDeltaTime() > 0.0f ? time().deltaTime() : 0.0f;
  // With sharpness 6, a step of 1/60 s closes 1 - exp(-0.1), about 9.5% of the gap; two such steps
  // leave exp(-0.2), just as one step of 1/30 s does.
  const float follow = 1.0f - std::exp(-positionSharpness * dt);
  const float turn = 1.0f - std::exp(-rotationSharpness * dt);
  const Vector3 at = Vector3::lerp(transform().position(), desiredPosition(), follow);
  transform().setPosition(at);
  // Aimed from the eased position, not the desired one, so the view stays on the car while the
  // camera lags.
  const Vector3 look = car->transform().position() + Vector3::up() * lookHeight - at;
  if (look.sqrMagnitude() > 1e-6f)
    transform().setRotation(Quaternion::slerp(transform().rotation(), Quaternion::lookRotation(look), turn));
}

void FollowCamera::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("playerCar", playerCar);
}

}  // namespace packages
