#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace play {

// The on-foot camera: circles the walking driver under drag input, turning in
// both heading and pitch, and sits behind the figure at a fixed distance. The
// walk reads its heading (GetX) to know which way "forward" is, so it moves
// after every frame step, once the figure has moved.
class MouseOrbitImproved1 : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 5.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  // Kept for the scenes that set them; this camera does not zoom.
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;

  // The camera of the loaded scene.
  static engine::Ref<MouseOrbitImproved1> instance;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { target.remap(map); }

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrameEnd() override;
  void onDestroyed() override;

  float GetX() const { return x; }
  float GetY() const { return y; }
  static float ClampAngle(float angle, float min, float max);

 private:
  engine::Ref<engine::RigidBody> rigidbody;
  // Heading grows without wrapping while the player keeps turning.
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace play
