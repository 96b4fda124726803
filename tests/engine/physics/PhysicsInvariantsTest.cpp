#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Assert.h"

namespace {

using physics_test::PhysicsFixture;

#if RICKSHAW_ASSERTS_ON
// A body reports its changes only to the world that holds it; a disabled body
// has left its world, so a report for it is a programmer's mistake.
TEST_F(PhysicsFixture, ChangesReportedForABodyTheWorldDoesNotHoldStopTheProgram) {
  engine::RigidBody* body = nullptr;
  startScene([&](engine::Scene& s) { body = box(s, "Crate", {0.0f, 1.0f, 0.0f}).getComponent<engine::RigidBody>(); });
  frames(1);
  body->setEnabled(false);
  ASSERT_EQ(body->world(), nullptr);
  EXPECT_DEATH(world().bodyChanged(*body), "only a body of this world reports its changes here");
}
#endif

}  // namespace
