#pragma once

#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace vehicle_testing {

// An engine with the shipped rickshaw tuning, and scenes of flat ground.
class VehicleFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
    engine.services().set(table);
    setMode(progress::values::kModeRacing);
    if (pedalsByHand) setControlScheme(progress::values::kControlManualThrottle);
  }
  // The tests work the pedals themselves, as a player who chose manual
  // throttle does. A fixture that clears this starts as a new player, whose
  // rickshaw drives on the automatic throttle.
  bool pedalsByHand = true;
  void setMode(int mode) { engine.store().setInt(progress::keys::kModeNo, mode); }
  void setControlScheme(int scheme) { engine.store().setInt(progress::keys::kControlModeNo, scheme); }
  packages::VehicleSettings& settings() { return engine.services().getOrCreate<packages::VehicleSettings>(); }

  static void flatGround(engine::Scene& s) {
    vehicle::buildProvingGround(s, 2000.0f);
  }
  // A rickshaw of the catalogue on flat ground, built and woken.
  vehicle::Kestro_CarControllerV3& rickshawOnGround(int index = 0, float yaw = 0.0f) {
    engine::Ref<vehicle::Kestro_CarControllerV3> car;
    startScene([&car, index, yaw](engine::Scene& s) {
      flatGround(s);
      car = vehicle::buildRickshaw(s, index, {0.0f, 0.0f, 0.0f}, yaw).getComponent<vehicle::Kestro_CarControllerV3>();
    });
    frames(1);
    return *car;
  }
  // A controller on a kinematic box with no wheels: the drivetrain and input
  // rules without any ground.
  template <class Car>
  Car& bareController(std::function<void(Car&)> tune = {}, bool kinematic = true) {
    engine::Ref<Car> car;
    startScene([&car, &tune, kinematic](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Car");
      auto& body = o.addComponent<engine::RigidBody>();
      body.setMass(500.0f);
      body.setIsKinematic(kinematic);
      body.setUseGravity(false);
      o.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{1.0f, 1.0f, 2.0f});
      Car& c = o.addComponent<Car>();
      if (tune) tune(c);
      car = c;
    });
    return *car;
  }
  void holdGas(float vertical) { engine.input().setAxis("Vertical", vertical); }
  void holdSteer(float horizontal) { engine.input().setAxis("Horizontal", horizontal); }
};

}  // namespace vehicle_testing
