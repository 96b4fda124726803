#include "play/MouseOrbitImproved1.h"

#include "engine/input/TouchInput.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"

namespace play {

engine::Ref<MouseOrbitImproved1> MouseOrbitImproved1::instance;

void MouseOrbitImproved1::onFirstFrame() {
  instance = this;
  const engine::Vector3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  // A camera with a body of its own must not be spun by what it bumps into.
  rigidbody = sceneObject().getComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rigidbody.get())
    body->setConstraints(body->constraints() | engine::FreezeRotation);
}

void MouseOrbitImproved1::onDestroyed() {
  if (instance.get() == this) instance.reset();
}

float MouseOrbitImproved1::ClampAngle(float angle, float min, float max) {
  return engine::clampOrbitAngle(angle, min, max);
}

void MouseOrbitImproved1::onFrameEnd() {
  engine::SceneObject* focus = target.get();
  if (!focus) return;
  const auto& drag = service<engine::TouchInput>();
  // Far from the figure a drag sweeps more ground, so the turn keeps pace with it.
  x += drag.GetAxis("Horizontal") * xSpeed * distance * 0.02f;
  y -= drag.GetAxis("Vertical") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quaternion r = engine::Quaternion::euler(y, x, 0.0f);
  transform().setRotation(r);
  transform().setPosition(focus->transform().position() + r * engine::Vector3(0.0f, 0.0f, -distance));
}

void MouseOrbitImproved1::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("target", target);
}

}  // namespace play
