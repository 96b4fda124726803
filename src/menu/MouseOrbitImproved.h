#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace menu {

// The showroom camera: circles the rickshaw on the stand about the vertical
// axis under drag input and zooms with the scroll wheel. It moves in the
// physics step, in time with the rickshaw settling on the stand.
class MouseOrbitImproved : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 5.0f;
  float Speed = 120.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

  static float ClampAngle(float angle, float min, float max);
  float heading() const { return x; }
  float pitch() const { return y; }

 private:
  engine::Ref<engine::RigidBody> rigidbody;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace menu
