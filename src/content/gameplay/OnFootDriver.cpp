/*
 * Assembles a walking player in a scene, and a camera to orbit a target. buildOnFootDriver puts
 * the body, collider and controller on one root object, hangs three figures and a footstep source
 * under it, and wires these and an on-screen joystick into the controller. The result holds
 * pointers to the root, joystick and controller. buildOnFootCamera is a separate step that needs
 * its target to exist already and to face the way the view should start.
 */
#include "content/gameplay/OnFootDriver.h"

#include "content/models/PersonModel.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"
#include "packages/joystick/LeftJoystick.h"
#include "play/LeftJoystickPlayerController.h"
#include "play/MouseOrbitImproved1.h"
#include "play/WalkCycle.h"

namespace content {

namespace {

constexpr float kBodyMassKg = 70.0f;
constexpr float kBodyRadiusM = 0.28f;
constexpr float kBodyHeightM = 1.7f;
constexpr float kFootstepVolume = 0.6f;
constexpr float kCameraDistanceM = 4.0f;
constexpr float kCameraPitchDegrees = 14.0f;
constexpr int kJoystickSortOrder = 5;

// Makes one dressed figure, with its limbs and an animator handed to a WalkCycle on the same
// object. It is returned inactive, so the root shows no person until one of the figures is
// switched on.
engine::SceneObject& walkingFigure(engine::Scene& scene, engine::SceneObject& root, const char* name, int driverIndex) {
  engine::SceneObject& figure = scene.createObject(name, &root.transform());
  const models::WalkingLimbs limbs = models::dressWalkingPerson(figure, models::driverLook(driverIndex));
  auto& animator = figure.addComponent<engine::Animator>();
  // Both parameters are declared before the WalkCycle is given the animator; their names must
  // match those used by the code that sets or reads them.
  animator.addParameter("walk", engine::AnimatorParameterType::Bool);
  animator.addParameter("speed", engine::AnimatorParameterType::Float);
  auto& gait = figure.addComponent<play::WalkCycle>();
  gait.animator = &animator;
  gait.leftLeg = limbs.leftLeg;
  gait.rightLeg = limbs.rightLeg;
  gait.leftArm = limbs.leftArm;
  gait.rightArm = limbs.rightArm;
  figure.setActive(false);
  return figure;
}

}  // namespace

OnFootDriver buildOnFootDriver(engine::Scene& scene) {
  OnFootDriver built;
  engine::SceneObject& root = scene.createObject("OnFootDriver");
  root.setTag("Player");
  built.root = &root;
  auto& body = root.addComponent<engine::RigidBody>();
  body.setMass(kBodyMassKg);
  // Upright whatever it brushes against: the walk sets its heading.
  body.setFreezeRotation(true);
  // Centred at half the height, 0.85 m, so the capsule runs from 0 to 1.7 m and the root's origin
  // lies at the feet.
  root.addComponent<engine::CapsuleCollider>(engine::Vector3{0.0f, kBodyHeightM * 0.5f, 0.0f}, kBodyRadiusM, kBodyHeightM);

  auto& controller = root.addComponent<play::LeftJoystickPlayerController>();
  controller.moveSpeed = kWalkingSpeedFactor;
  controller.maledriver = &walkingFigure(scene, root, "MaleDriver", 0);
  controller.femaleDriver = &walkingFigure(scene, root, "FemaleDriver", 1);
  controller.male1 = &walkingFigure(scene, root, "Male1", 2);

  auto& steps = scene.createObject("Footsteps", &root.transform()).addComponent<engine::AudioSource>();
  steps.clip = scene.engine().services().getOrCreate<engine::ClipLibrary>().get("footsteps");
  steps.loop = true;
  steps.playOnAwake = false;
  steps.volume = kFootstepVolume;
  controller.walkingsound = &steps;
  controller.walkingclip = steps.clip;

  // The canvas is made in the scene rather than under the root, so deactivating the root does not
  // hide the joystick.
  engine::Canvas& canvas = engine::ui::makeCanvas(scene, "OnFootControls", kJoystickSortOrder);
  engine::SceneObject& screen = engine::ui::makePanel(canvas.sceneObject(), "Screen", engine::ui::Layout::fill());
  built.joystick = &packages::buildLeftJoystick(screen);
  controller.leftJoystick = built.joystick;
  built.controller = &controller;
  return built;
}

play::MouseOrbitImproved1& buildOnFootCamera(engine::Scene& scene, engine::SceneObject& target) {
  engine::SceneObject& object = scene.createObject("OnFootCamera");
  object.addComponent<engine::Camera>();
  // Starts with the target's heading, tilted by 14 degrees: for a target at yaw 90 the angles are
  // 14, 90, 0. No position is set here; the orbit component gets the target and the distance.
  object.transform().setEulerAngles({kCameraPitchDegrees, target.transform().eulerAngles().y, 0.0f});
  auto& orbit = object.addComponent<play::MouseOrbitImproved1>();
  orbit.target = &target;
  orbit.distance = kCameraDistanceM;
  return orbit;
}

}  // namespace content
