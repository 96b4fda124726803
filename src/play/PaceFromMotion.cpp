/*
 * Turns the ground covered between frames into a smoothed speed, and that speed into the
 * animator's parameters.
 */
#include "play/PaceFromMotion.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"

namespace play {

PaceFromMotion::Pace PaceFromMotion::paceAt(float groundMetresPerSecond, float fullPaceMetresPerSecond) {
  Pace p;
  p.walking = groundMetresPerSecond >= kStandingMetresPerSecond;
  // With a full pace of 1.5, walking at 0.75 gives 0.5 and anything from 1.5 up gives 1. A full
  // pace of zero or less skips the division and leaves the pace at 0.
  if (p.walking && fullPaceMetresPerSecond > 0.0f) p.pace = engine::clamp01(groundMetresPerSecond / fullPaceMetresPerSecond);
  return p;
}

void PaceFromMotion::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("gait", gait); }

void PaceFromMotion::onFirstFrame() { last_ = transform().position(); }

void PaceFromMotion::onFrame() {
  const float dt = time().deltaTime();
  // A frame of no length would divide by zero below; last_ stays put, so the next frame measures
  // the whole move.
  if (dt <= 0.0f) return;
  const engine::Vector3 now = transform().position();
  const engine::Vector3 moved{now.x - last_.x, 0.0f, now.z - last_.z};
  last_ = now;
  // A 0.03 s frame moves the speed a fifth of the way to the new measurement.
  speed_ = engine::lerp(speed_, moved.magnitude() / dt, dt / kSmoothingSeconds);
  const Pace p = paceAt(speed_, fullPaceMetresPerSecond);
  if (engine::Animator* a = gait.get()) {
    a->setBool("walk", p.walking);
    a->setFloat("speed", p.pace);
  }
}

}  // namespace play
