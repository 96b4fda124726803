/*
 * Each frame finds the car, lets readDashboard turn its raw state into strings, and copies those
 * into the labels that are wired.
 */
#include "play/Speedometer.h"

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "vehicle/CarControllerCore.h"

namespace play {

void Speedometer::remapReferences(const engine::CloneMap& map) {
  car.remap(map);
  speedText.remap(map);
  unitsText.remap(map);
  gearText.remap(map);
}

void Speedometer::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("speedText", speedText);
  check.require("gearText", gearText);
}

// The tag search runs only while the handle is empty. A tagged object that is inactive or has no
// CarControllerCore leaves it empty, so the search is repeated next frame.
vehicle::CarControllerCore* Speedometer::findCar() {
  if (!car) {
    engine::SceneObject* tagged = scene().findWithTag(vehicleTag);
    if (tagged && tagged->activeInHierarchy()) car = tagged->getComponent<vehicle::CarControllerCore>();
  }
  return car.get();
}

void Speedometer::onFrame() {
  if (const vehicle::CarControllerCore* c = findCar()) {
    const GearState gear{c->currentGear, c->direction, c->changingGear, c->NGear};
    reading_ = readDashboard(c->speed, gear, service<packages::VehicleSettings>().units);
  }
  // Assigns a text only when it differs and skips an empty handle, which is why unitsText need not
  // be a required reference.
  const auto write = [](const engine::Ref<engine::UIText>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
  };
  write(speedText, reading_.speed);
  write(unitsText, reading_.units);
  write(gearText, reading_.gear);
}

}  // namespace play
