#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "packages/motion/BodyStep.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// Slides its object toward `target` at a steady speed and stops on it.
class moveToward : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float time = 0.0f;  // metres per second

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFrame() override;
  void onPhysicsStep() override;

 private:
  packages::BodyMoverCheck movesABody_;  // asked every frame and step
  void advance();
};

}  // namespace modes
