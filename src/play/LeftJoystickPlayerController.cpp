/*
 * Walks the on-foot figure by the left joystick. The first frame picks the driver model and finds
 * the rigid body; after that each physics step hands the stick, the headings and the step time to
 * WalkingRule and applies the result to model, body, animation and footsteps. tempRotation carries
 * the followed heading from one step to the next.
 */
#include "play/LeftJoystickPlayerController.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "play/MouseOrbitImproved1.h"
#include "play/WalkingRule.h"
#include "progress/ProgressKeys.h"

namespace play {

namespace {
constexpr float kHeadingSettleSeconds = 1.0f;
}

LeftJoystickPlayerController::LeftJoystickPlayerController() {
  // invoke in onFirstFrame asks for the method by this string, so the two must stay the same.
  bindMethod("InvokeRun", &LeftJoystickPlayerController::InvokeRun);
  bindMethod("TempRotSet", &LeftJoystickPlayerController::TempRotSet);
}

void LeftJoystickPlayerController::remapReferences(const engine::CloneMap& map) {
  leftJoystick.remap(map);
  rotationTarget.remap(map);
  animator.remap(map);
  walkingsound.remap(map);
  rigidBody.remap(map);
  for (auto* model : {&maledriver, &femaleDriver, &male1}) model->remap(map);
}

void LeftJoystickPlayerController::listRequiredReferences(engine::ReferenceCheck& check) const {
  // The animator, rotation target and rigid body are not listed, as the first frame can fill them
  // in.
  check.require("leftJoystick", leftJoystick);
  check.require("walkingsound", walkingsound);
  check.require("maledriver", maledriver);
  check.require("femaleDriver", femaleDriver);
  check.require("male1", male1);
}

void LeftJoystickPlayerController::showChosenDriver() {
  const int chosen = store().getInt(progress::keys::kCharacterNo);
  const engine::Ref<engine::SceneObject>* models[] = {&maledriver, &femaleDriver, &male1};
  // The stored number picks the model by its place in the array, 0 to 2. Any other number leaves
  // the animator and rotation target as they were set.
  if (chosen < 0 || chosen > 2) return;
  engine::SceneObject* model = models[chosen]->get();
  if (!model) return;
  model->setActive(true);
  animator = model->getComponent<engine::Animator>();
  rotationTarget = model;
}

void LeftJoystickPlayerController::onFirstFrame() {
  // Comes before the checks below, since it may supply the rotation target. A missing part is only
  // logged here; onPhysicsStep then returns early without stick, body or target.
  showChosenDriver();
  rigidBody = sceneObject().getComponent<engine::RigidBody>();
  if (!rigidBody) log().error("A RigidBody component is required on this game object.");
  if (!leftJoystick) log().error("The left joystick is not attached.");
  if (!rotationTarget) log().error("The target rotation game object is not attached.");
  invoke("InvokeRun", kHeadingSettleSeconds);
}

// Takes the heading the figure has a second after the first frame as the one to follow.
void LeftJoystickPlayerController::InvokeRun() { tempRotation = transform().eulerAngles().y; }

void LeftJoystickPlayerController::rest() {
  if (engine::Animator* a = animator.get()) {
    a->setBool("walk", false);
    a->setFloat("speed", 0.0f);
  }
  if (engine::AudioSource* steps = walkingsound.get()) steps->stop();
}

void LeftJoystickPlayerController::onPhysicsStep() {
  const packages::LeftJoystick* stick = leftJoystick.get();
  engine::RigidBody* body = rigidBody.get();
  engine::SceneObject* model = rotationTarget.get();
  if (!stick || !body || !model) return;

  const engine::Vector3 direction = stick->inputVector;
  // The raw stick is kept while resting; a walking step replaces it with the rule's move vector.
  leftJoystickInput = {direction.x, direction.y, 0.0f};
  const float dt = time().deltaTime();
  const MouseOrbitImproved1* camera = MouseOrbitImproved1::instance.get();
  WalkingInput in;
  in.stick = {direction.x, direction.y};
  in.bodyHeadingDegrees = transform().eulerAngles().y;
  in.followedHeadingDegrees = tempRotation;
  // Without the on-foot camera the figure keeps the heading it has.
  in.cameraHeadingDegrees = camera ? camera->GetX() : tempRotation;
  in.stepSeconds = dt;
  const WalkingStep out = WalkingRule(moveSpeed).step(in);
  // Returning here leaves the body, the model and the followed heading as they were.
  if (!out.walking) {
    rest();
    return;
  }

  leftJoystickInput = out.moveVector;
  engine::Transform& facing = model->transform();
  // Turns the model by a share of the angle still left, so it eases into its facing. At a
  // rotationSpeed of 10, a 0.02 s step covers a fifth of it.
  facing.setLocalRotation(engine::Quaternion::slerp(facing.localRotation(), engine::Quaternion::lookRotation(out.localFacing),
                                                    dt * static_cast<float>(rotationSpeed)));
  // Saved for the next step's input and used at once as the body's heading, while the model's own
  // turn above is local.
  tempRotation = out.followedHeadingDegrees;
  body->setRotation(engine::Quaternion::euler(0.0f, tempRotation, 0.0f));
  if (engine::Animator* a = animator.get()) a->setBool("walk", true);
  body->movePosition(body->position() + out.velocity * dt);
  if (engine::AudioSource* steps = walkingsound.get()) {
    // Started only when silent, so the footsteps are not begun anew on each step; the pitch still
    // follows the pace.
    if (!steps->isPlaying()) steps->play();
    steps->pitch = out.footstepPitch;
  }
  if (engine::Animator* a = animator.get()) a->setFloat("speed", out.pace);
}

}  // namespace play
