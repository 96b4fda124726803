#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// Every racer's distance to the finish, and its stop once it gets there.
class checkDistancewaypoint : public engine::Behaviour {
 public:
  checkDistancewaypoint();

  float distance = 0.0f;
  engine::Ref<engine::SceneObject> audioObj;
  bool distanceCheck = false;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { audioObj.remap(map); }

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void RigidTrue();

  static constexpr float kFinishRadius = 5.0f;
  static constexpr float kStopDelay = 1.5f;
};

}  // namespace modes
