#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace content {

// Puts its object back at its place on a still stand each time it is shown,
// as the showroom does with each rickshaw: a figure riding a turning disc
// starts its turn with its face to the camera instead of wherever the disc had
// carried it while it was hidden.
class FaceCameraWhenShown : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> stand;
  engine::Vector3 spotOnStand;     // metres, in the stand's frame
  engine::Quaternion facingOnStand;  // in the stand's frame

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { stand.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override { check.require("stand", stand); }
  void onEnabled() override {
    const engine::SceneObject* base = stand.get();
    if (!base) return;
    const engine::Transform& frame = base->transform();
    transform().setPositionAndRotation(frame.position() + frame.rotation() * spotOnStand,
                                       frame.rotation() * facingOnStand);
  }
};

}  // namespace content
