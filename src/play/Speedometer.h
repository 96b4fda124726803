#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"
#include "play/DashboardReading.h"

namespace vehicle {
class CarControllerCore;
}

namespace play {

// The dashboard of the HUD: the player's speed and gear, read from their
// vehicle's controller every frame. The vehicle is the one wired in `car`,
// or else the active object tagged `vehicleTag` (the player's rickshaw is
// chosen only when the race starts). Without a vehicle it shows the last
// reading.
class Speedometer : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  engine::Ref<vehicle::CarControllerCore> car;
  std::string vehicleTag = "Player";
  engine::Ref<engine::UIText> speedText;
  engine::Ref<engine::UIText> unitsText;
  engine::Ref<engine::UIText> gearText;

  void onFrame() override;
  // What the dashboard shows now.
  const DashboardReading& reading() const { return reading_; }

 private:
  vehicle::CarControllerCore* findCar();
  DashboardReading reading_{"0", "km/h", "N"};
};

}  // namespace play
