#include "menu/SI_Spinner.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace menu {

void SI_Spinner::onFrame() {
  if (!m_transform) return;
  // Turned as a rotation, not by adding to the read-back angles: read-back
  // angles fold at 90 degrees of pitch and would stall a spin about x.
  const engine::Vector3 step = m_spin * time().deltaTime();
  m_transform->setLocalRotation(m_transform->localRotation() * engine::Quaternion::euler(step));
}

}  // namespace menu
