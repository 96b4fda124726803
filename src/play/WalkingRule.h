#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace play {

// What the walking rule reads each physics step.
struct WalkingInput {
  engine::Vector2 stick;              // the joystick's direction, x right, y up, inside the unit circle
  float bodyHeadingDegrees = 0.0f;      // the root object's heading now, about the vertical axis
  float followedHeadingDegrees = 0.0f;  // the heading that follows the camera, unwrapped
  float cameraHeadingDegrees = 0.0f;    // the on-foot camera's heading, unwrapped
  float stepSeconds = 0.0f;
};

// How the driver walks under the stick, apart from any scene.
struct WalkingStep {
  bool walking = false;
  // The move vector of the controller: the softened stick turned by the
  // body's heading into world axes, times the speed factor (metres per
  // second per speed factor).
  engine::Vector3 moveVector;
  // What the body covers this step, metres per second: the speed factor
  // counts twice, so full stick walks at moveSpeed squared.
  engine::Vector3 velocity;
  // The softened stick in the root object's own axes (x right, z forward):
  // where the model turns to face.
  engine::Vector3 localFacing;
  // The followed heading after this step: the root object's new heading.
  float followedHeadingDegrees = 0.0f;
  float pace = 0.0f;                  // 0 at rest, about 1 at full stick: the "speed" parameter
  float footstepPitch = 0.0f;         // 0 at rest
};

// The walking controller's rule: the stick's diagonals are softened (45
// degrees at the rim walks at half speed each way, about 0.707 overall), the
// figure turns toward the camera's heading so pushing up walks away from the
// camera, and the footsteps quicken with the pace.
class WalkingRule {
 public:
  // Fraction per second by which the figure's heading follows the camera's.
  static constexpr float kHeadingFollowPerSecond = 5.0f;
  // Footstep pitch at a standstill pace; full pace adds one.
  static constexpr float kFootstepBasePitch = 0.8f;

  explicit WalkingRule(float moveSpeed) : moveSpeed_(moveSpeed) {}
  float moveSpeed() const { return moveSpeed_; }

  // The stick softened on its diagonals: (x |cos θ|, y |sin θ|) for θ its angle.
  static engine::Vector2 soften(engine::Vector2 stick);
  WalkingStep step(const WalkingInput& input) const;

 private:
  float moveSpeed_;
};

}  // namespace play
