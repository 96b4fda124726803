#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"

namespace play {

// The angles of a stride at one moment, degrees about each limb's own x axis
// (positive swings the foot or hand forward).
struct StridePose {
  float leftLeg = 0.0f;
  float rightLeg = 0.0f;
  float leftArm = 0.0f;
  float rightArm = 0.0f;
};

// The driver's gait without skinned animation: the legs swing from the hips
// and the arms from the shoulders, opposite each other, while the animator's
// "walk" is set, quickening and widening with its "speed" (the pace, 0..1).
// A step falls as often as the looping footstep sound plays one at the pitch
// the walking controller gives it, so feet and sound stay in time. With
// "walk" cleared the limbs settle back to hanging straight.
class WalkCycle : public engine::Behaviour {
 public:
  // The animator that carries "walk" and "speed"; its own object's when unset.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> leftLeg, rightLeg, leftArm, rightArm;
  float legSwingDegrees = 26.0f;  // each way, at full pace
  float armSwingDegrees = 20.0f;  // each way, at full pace
  // A passer-by nobody reads the stride of: where no frame is drawn it stands still.
  bool onlyForLooks = false;
  // Hip to sole: the figure dips by what a swung leg rises, so both feet
  // stay on the ground at the widest point of a stride.
  float legLengthMetres = 0.86f;

  // The share of the full swing a slow shuffle still makes.
  static constexpr float kSlowestSwingShare = 0.35f;
  // How fast the limbs settle once the figure stops, degrees per second.
  static constexpr float kSettleDegreesPerSecond = 160.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onFrame() override;

  // Steps a second at a pace: the footstep loop's rate at the walking pitch.
  static float stepsPerSecond(float pace);
  // The limbs at a point of the stride (phase in steps: the legs are
  // together at whole steps and widest half-way between) and pace.
  StridePose pose(float phaseSteps, float pace) const;

  const StridePose& currentPose() const { return current_; }
  // Footfalls since the start: one at each widest point of the stride.
  int footfalls() const { return footfalls_; }

 private:
  void apply();

  engine::Vector3 restPosition_;
  float phaseSteps_ = 0.0f;
  int footfalls_ = 0;
  StridePose current_;
};

}  // namespace play
