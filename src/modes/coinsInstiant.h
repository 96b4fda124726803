#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// Puts a coin, copied from a template, a little above its own spot on the road.
class coinsInstiant : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> coins;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;

  static constexpr float kLift = 1.0f;
};

}  // namespace modes
