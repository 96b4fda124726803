#include "menu/MouseOrbitImproved.h"

#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace menu {

void MouseOrbitImproved::onFirstFrame() {
  const engine::Vector3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  // The camera carries no rigid body in the showroom; a physics-driven camera
  // would need its rotation frozen here.
}

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return engine::clamp(angle, min, max);
}

void MouseOrbitImproved::onPhysicsStep() {
  engine::SceneObject* focus = target.get();
  if (!focus) return;
  x += input().getAxis("Horizontal") * xSpeed * distance * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quaternion r = engine::Quaternion::euler(y, x, 0.0f);
  distance = engine::clamp(distance - 5.0f * input().getAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
  transform().setRotation(r);
  transform().setPosition(focus->transform().position() + r * engine::Vector3(0.0f, 0.0f, -distance));
}

}  // namespace menu
