#include "play/WalkingRule.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"

namespace play {

engine::Vector2 WalkingRule::soften(engine::Vector2 stick) {
  const float theta = std::atan2(stick.y, stick.x);
  return {stick.x * std::fabs(std::cos(theta)), stick.y * std::fabs(std::sin(theta))};
}

WalkingStep WalkingRule::step(const WalkingInput& input) const {
  WalkingStep out;
  out.followedHeadingDegrees = input.followedHeadingDegrees;
  if (input.stick.x == 0.0f && input.stick.y == 0.0f) return out;

  const engine::Vector2 soft = soften(input.stick);
  out.walking = true;
  out.localFacing = {soft.x, 0.0f, soft.y};
  // The move goes by the heading the body has now; the turn toward the
  // camera shows from the next step on.
  const engine::Quaternion heading = engine::Quaternion::euler(0.0f, input.bodyHeadingDegrees, 0.0f);
  out.moveVector = heading * out.localFacing * moveSpeed_;
  out.velocity = out.moveVector * moveSpeed_;
  out.pace = moveSpeed_ > 0.0f ? out.moveVector.magnitude() / moveSpeed_ : 0.0f;
  out.footstepPitch = out.pace + kFootstepBasePitch;
  // The camera's heading is unwrapped, and so is the followed one: a plain
  // interpolation keeps the two in step however far the player has turned.
  out.followedHeadingDegrees = engine::lerp(input.followedHeadingDegrees, input.cameraHeadingDegrees,
                                            input.stepSeconds * kHeadingFollowPerSecond);
  return out;
}

}  // namespace play
