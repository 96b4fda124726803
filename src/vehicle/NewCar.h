#pragma once

#include <memory>
#include <vector>

#include "vehicle/CarControllerCore.h"
#include "vehicle/ControllerEvent.h"

namespace vehicle {

// The vehicle controller: turns the driver's inputs into effective gas, brake,
// boost and steering, models engine speed, clutch and gearbox, and keeps the
// body steady with anti-roll bars and steering and traction helpers. Its wheel
// components do the driving from its state.
class NewCar : public CarControllerCore {
 public:
  NewCar();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  bool sleepingRigid = false;
  std::vector<engine::Ref<engine::SceneObject>> allWheelTransforms;
  float minGasInput = 0.0f;

  // Raised by nobody here; kept so the package's listeners can subscribe.
  static ControllerEvent<NewCar&> OnKestroPlayerSpawned;

  float _gasInput() override;
  float _brakeInput() override;
  float _boostInput() override;
  float _steerInput() override;
  using CarControllerCore::_boostInput;
  using CarControllerCore::_brakeInput;
  using CarControllerCore::_gasInput;
  using CarControllerCore::_steerInput;

  void TorqueCurve() { buildTorqueCurves(); }
  // Builds the four wheel objects under "Wheel Colliders" from the wheel models.
  void CreateWheelColliders();
  // The three engine sources follow the engine; the input is not used.
  void ApplyEngineSound(float input);

  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // Pieces of the step, for tests.
  void engineModel();
  void clutch();
  void revLimiter();
  void slipDetection();
  void brakingHelper();

 protected:
  void gearCurveKeys(int gear, engine::AnimationCurve& curve) const override;
};

}  // namespace vehicle
