#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "packages/joystick/LeftJoystick.h"

namespace play {

// Walks the chosen driver on foot under the left joystick, the way the orbit
// camera looks: pushing up walks away from the camera. It shows the driver
// model of "characterNo", turns it toward the way it walks, sets the
// animator's "walk" and "speed" and keeps the footsteps going at a pitch
// that follows the pace. The numbers are WalkingRule's.
class LeftJoystickPlayerController : public engine::Behaviour {
 public:
  engine::Ref<packages::LeftJoystick> leftJoystick;
  engine::Ref<engine::SceneObject> rotationTarget;
  // Counted twice: full stick walks at moveSpeed squared, metres per second.
  float moveSpeed = 6.0f;
  // The fraction per second by which the model turns toward its way.
  int rotationSpeed = 8;
  engine::Ref<engine::Animator> animator;
  float tempRotation = 0.0f;  // degrees about the vertical axis
  engine::Ref<engine::AudioSource> walkingsound;
  std::shared_ptr<const engine::AudioClip> walkingclip;
  engine::Ref<engine::SceneObject> maledriver, femaleDriver, male1;

  LeftJoystickPlayerController();

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onPhysicsStep() override;

  void InvokeRun();
  void TempRotSet() {}
  const engine::Vector3& moveVector() const { return leftJoystickInput; }

 private:
  void showChosenDriver();
  void rest();

  engine::Vector3 leftJoystickInput;
  engine::Ref<engine::RigidBody> rigidBody;
};

}  // namespace play
