#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "vehicle/CarControllerCore.h"

namespace packages {
class VehicleLight;
}

namespace vehicle {

// The parts of a vehicle that show what the driver does: the steering wheel
// turning with the front wheels, the lamps following the light switches,
// indicators and pedals, and the chassis that leans (it gets a ChassisLean).
class VehicleVisuals : public engine::Behaviour, public VehicleAddOn {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  // The plain controller's lamps, sorted by type when the vehicle is created.
  std::vector<engine::Ref<packages::VehicleLight>> headLights, brakeLights, reverseLights, indicatorLights;
  // Every lamp the light state goes to.
  std::vector<engine::Ref<packages::VehicleLight>> allLights;

  void vehicleCreated(CarControllerCore& vehicle) override;
  void vehicleFrame(CarControllerCore& vehicle) override;

  // Pieces, for tests and the hooks above.
  void steeringWheel(CarControllerCore& vehicle);
  void lights(CarControllerCore& vehicle);

 private:
  void fitLampsByName(CarControllerCore& vehicle);
};

}  // namespace vehicle
