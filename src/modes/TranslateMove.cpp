#include "modes/TranslateMove.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "modes/SteeringTilt.h"

namespace modes {

// The pose is read and set in the object's own frame, so a prop hung in a
// rickshaw turns against the cab whichever way the rickshaw faces.
void TranslateMove::onPhysicsStep() {
  const float axis = input().getAxis(horizontalAxis);
  const engine::Vector3 angles = transform().localEulerAngles();
  x = angles.x;
  y = engine::deltaAngle(0.0f, angles.y);
  z = angles.z;
  const float yaw = SteeringTilt::nextYaw(y, axis, time().deltaTime());
  transform().setLocalRotation(engine::Quaternion::euler(x, yaw, z));
}

}  // namespace modes
