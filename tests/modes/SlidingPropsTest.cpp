/*
 * Checks two components that slide a prop towards a target. build makes the same scene for either
 * type, and the tests then run quarter-second frames and compare the prop's position with speed
 * times time. One type stays on the target when it arrives, the other jumps back to its start and
 * sets off again.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "VectorAsserts.h"
#include "engine/scene/SceneObject.h"
#include "modes/moveToward.h"
#include "modes/moveTowards.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Quarter-second frames add up exactly, so arrivals land on the frame the sums say.
constexpr float kFrameSeconds = 0.25f;

// A prop at (0, 0, 0) and a target 10 m east of it.
class SlidingPropTest : public testing_support::EngineFixture {
 protected:
  SceneObject* prop = nullptr;
  SceneObject* target = nullptr;

  // Works for any component with a target and a time field; the reference it returns holds only
  // while the scene is loaded.
  template <class Mover>
  Mover& build(float metresPerSecond) {
    Mover* mover = nullptr;
    startScene([&](engine::Scene& s) {
      target = &s.createObject("Jetty");
      target->transform().setPosition({10, 0, 0});
      prop = &s.createObject("Ferry");
      mover = &prop->addComponent<Mover>();
      mover->target = target;
      // Despite its name the field is a speed: at 2, the prop covers 5 m in 2.5 s.
      mover->time = metresPerSecond;
    });
    return *mover;
  }
  Vector3 at() const { return prop->transform().position(); }
};

TEST_F(SlidingPropTest, MoveTowardSlidesAtItsSpeedAndStopsOnTheTarget) {
  build<modes::moveToward>(2.0f);
  runFor(2.5f, kFrameSeconds);
  EXPECT_TRUE(testing_support::near(at(), {5, 0, 0}));
  // Another 5 s at this speed would reach 15 m, so the prop has to be held at 10.
  runFor(5.0f, kFrameSeconds);
  EXPECT_EQ(at(), (Vector3{10, 0, 0})) << "on the target, not past it";
  target->transform().setPosition({10, 0, 4});
  runFor(1.0f, kFrameSeconds);
  EXPECT_TRUE(testing_support::near(at(), {10, 0, 2})) << "follows a target that moves";
}

TEST_F(SlidingPropTest, MoveTowardsIsBackAtItsStartAfterFiveSecondsAtTwoMetresASecondAndGoesAgain) {
  auto& mover = build<modes::moveTowards>(2.0f);
  prop->transform().setPosition({0, 0, 0});
  // Nineteen frames of 0.5 m make 9.5 m, one frame short of the target.
  runFor(4.75f, kFrameSeconds);
  EXPECT_TRUE(testing_support::near(at(), {9.5f, 0, 0}));
  EXPECT_EQ(mover.pos, (Vector3{0, 0, 0})) << "the start is where it stood when it started";
  // The twentieth frame reaches 10 m and returns the prop within that same frame, so it is never
  // seen standing on the target.
  runFor(0.25f, kFrameSeconds);
  EXPECT_EQ(at(), (Vector3{0, 0, 0})) << "reaching the target puts it back at the start";
  runFor(0.25f, kFrameSeconds);
  EXPECT_TRUE(testing_support::near(at(), {0.5f, 0, 0})) << "and it sets off again";
}

TEST_F(SlidingPropTest, AMoverWhoseTargetIsGoneStaysPut) {
  build<modes::moveTowards>(2.0f);
  runFor(1.0f, kFrameSeconds);
  scene().destroy(*target);
  // Gives the removal time to take effect before the resting place is noted.
  runFor(1.0f, kFrameSeconds);
  const Vector3 stopped = at();
  runFor(1.0f, kFrameSeconds);
  EXPECT_EQ(at(), stopped);
}

}  // namespace
