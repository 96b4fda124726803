/*
 * Both functions look for the car controller on the copy itself and do nothing when it has none;
 * parking calls its methods, while disabling switches the component off.
 */
#include "menu/ShowroomVehicle.h"

#include "engine/scene/SceneObject.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace menu {

void parkForShowroom(engine::SceneObject& copy) {
  if (auto* controller = copy.getComponent<vehicle::Kestro_CarControllerV3>()) {
    controller->SetCanControl(false);
    controller->KillEngine();
  }
}

void disableDriving(engine::SceneObject& copy) {
  if (auto* controller = copy.getComponent<vehicle::Kestro_CarControllerV3>()) controller->setEnabled(false);
}

}  // namespace menu
