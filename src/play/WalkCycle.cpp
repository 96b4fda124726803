#include "play/WalkCycle.h"

#include <cmath>

#include "engine/assets/ClipLibrary.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "play/WalkingRule.h"

namespace play {

void WalkCycle::remapReferences(const engine::CloneMap& map) {
  animator.remap(map);
  for (auto* limb : {&leftLeg, &rightLeg, &leftArm, &rightArm}) limb->remap(map);
}

void WalkCycle::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("leftLeg", leftLeg);
  check.require("rightLeg", rightLeg);
  check.require("leftArm", leftArm);
  check.require("rightArm", rightArm);
}

void WalkCycle::onFirstFrame() {
  if (!animator) animator = sceneObject().getComponent<engine::Animator>();
  restPosition_ = transform().localPosition();
}

float WalkCycle::stepsPerSecond(float pace) {
  return (engine::clamp01(pace) + WalkingRule::kFootstepBasePitch) / engine::ClipLibrary::kFootstepSeconds;
}

StridePose WalkCycle::pose(float phaseSteps, float pace) const {
  const float share = kSlowestSwingShare + (1.0f - kSlowestSwingShare) * engine::clamp01(pace);
  // One step is half a stride. A walk starts with the legs together, and a
  // foot comes down at each widest point, half a step later.
  const float swing = std::sin(phaseSteps * engine::kPi);
  StridePose p;
  p.leftLeg = legSwingDegrees * share * swing;
  p.rightLeg = -p.leftLeg;
  // Each arm swings with the opposite leg.
  p.leftArm = -armSwingDegrees * share * swing;
  p.rightArm = -p.leftArm;
  return p;
}

void WalkCycle::onFrame() {
  if (onlyForLooks && !framesDrawn()) return;
  const engine::Animator* a = animator.get();
  const float dt = time().deltaTime();
  if (a && a->getBool("walk")) {
    const float pace = a->getFloat("speed");
    const float before = phaseSteps_;
    phaseSteps_ += stepsPerSecond(pace) * dt;
    footfalls_ += static_cast<int>(std::floor(phaseSteps_ + 0.5f) - std::floor(before + 0.5f));
    current_ = pose(phaseSteps_, pace);
  } else {
    // Settle back to hanging straight, and start the next walk on a fresh stride.
    const float settle = kSettleDegreesPerSecond * dt;
    for (float* angle : {&current_.leftLeg, &current_.rightLeg, &current_.leftArm, &current_.rightArm})
      *angle = engine::moveTowards(*angle, 0.0f, settle);
    phaseSteps_ = 0.0f;
  }
  apply();
}

void WalkCycle::apply() {
  const float dip = legLengthMetres * (1.0f - std::cos(current_.leftLeg * engine::kDeg2Rad));
  transform().setLocalPosition(restPosition_ - engine::Vector3{0.0f, dip, 0.0f});
  auto swing = [](const engine::Ref<engine::SceneObject>& limb, float degrees) {
    // Positive swings forward: toward +z at the bottom of a limb hanging down.
    if (engine::SceneObject* o = limb.get()) o->transform().setLocalRotation(engine::Quaternion::euler(-degrees, 0.0f, 0.0f));
  };
  swing(leftLeg, current_.leftLeg);
  swing(rightLeg, current_.rightLeg);
  swing(leftArm, current_.leftArm);
  swing(rightArm, current_.rightArm);
}

}  // namespace play
