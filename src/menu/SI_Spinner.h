#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace menu {

// Turns its object steadily: m_spin degrees per second about the local axes,
// in game time, so a paused menu stops the spin.
class SI_Spinner : public engine::Behaviour {
 public:
  engine::Vector3 m_spin;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFirstFrame() override { m_transform = &transform(); }
  void onFrame() override;

 protected:
  engine::Transform* m_transform = nullptr;
};

}  // namespace menu
