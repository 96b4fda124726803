#include "menu/MouseOrbitImproved.h"

#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"

namespace menu {

void MouseOrbitImproved::onFirstFrame() {
  const engine::Vector3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  // A camera with a body of its own must not be spun by what it bumps into.
  rigidbody = sceneObject().getComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rigidbody.get())
    body->setConstraints(body->constraints() | engine::FreezeRotation);
}

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  return engine::clampOrbitAngle(angle, min, max);
}

void MouseOrbitImproved::onPhysicsStep() {
  engine::SceneObject* focus = target.get();
  if (!focus) return;
  // A drag across the screen turns it, as a finger would on a phone; the
  // arrow keys steer the menu, not the camera.
  x += service<engine::TouchInput>().GetAxis("Horizontal") * xSpeed * distance * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quaternion r = engine::Quaternion::euler(y, x, 0.0f);
  distance = engine::clamp(distance - 5.0f * input().getAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
  transform().setRotation(r);
  transform().setPosition(focus->transform().position() + r * engine::Vector3(0.0f, 0.0f, -distance));
}

void MouseOrbitImproved::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("target", target);
}

}  // namespace menu
