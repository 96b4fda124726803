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

// Puts its object back on its spot of a stand each time it is shown, turned to
// the camera: a figure riding a turning disc starts its turn with its face to
// the player instead of wherever the disc had carried it while it was hidden.
class FaceCameraWhenShown : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> stand;
  engine::Ref<engine::SceneObject> camera;
  engine::Vector3 spotOnStand;   // metres, in the stand's frame
  float degreesOffCamera = 0.0f;  // a turn about up from facing the camera square on

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    stand.remap(map);
    camera.remap(map);
  }
  void listRequiredReferences(engine::ReferenceCheck& check) const override {
    check.require("stand", stand);
    check.require("camera", camera);
  }
  void onEnabled() override {
    const engine::SceneObject* base = stand.get();
    const engine::SceneObject* eye = camera.get();
    if (!base || !eye) return;
    const engine::Vector3 spot = base->transform().position() + base->transform().rotation() * spotOnStand;
    engine::Vector3 toCamera = eye->transform().position() - spot;
    toCamera.y = 0.0f;  // upright, whatever the camera's height
    transform().setPositionAndRotation(spot, engine::Quaternion::lookRotation(toCamera) *
                                                 engine::Quaternion::euler(0.0f, degreesOffCamera, 0.0f));
  }
};

}  // namespace content
