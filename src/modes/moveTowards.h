#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "packages/motion/BodyStep.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// Slides its object from where it starts to `target` at a steady speed, again
// and again: on the target it is put back at the start. A ferry over the
// pond, a cart along the bazaar.
class moveTowards : public engine::Behaviour {
 public:
  // Closer than this (squared metres) counts as on the target.
  static constexpr float kArrivedSqrDistance = 1e-10f;

  engine::Ref<engine::SceneObject> target;
  float time = 0.0f;  // metres per second
  engine::Vector3 pos;  // the start it returns to, taken when it starts

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  packages::BodyMoverCheck movesABody_;  // asked every frame and step
  void advance();
};

}  // namespace modes
