#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace packages {

// A chase camera behind and above a player car. Clearing the car leaves the
// camera where it is, looking on as the car rolls away (the finish shot).
class FollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> playerCar;
  float distance = 7.0f;   // metres behind the car
  float height = 3.0f;     // metres above it
  float lookHeight = 1.0f; // aim this far above the car's origin
  float positionSharpness = 6.0f;  // higher follows tighter
  float rotationSharpness = 8.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { playerCar.remap(map); }

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onEnabled() override;
  void onFrameEnd() override;

  // Puts the camera straight at its place behind the car, with no easing.
  void snapToCar();
  // Where the camera wants to be for the car's pose now.
  engine::Vector3 desiredPosition() const;

 private:
  bool placed_ = false;
};

}  // namespace packages
