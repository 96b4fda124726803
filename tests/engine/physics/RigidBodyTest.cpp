/*
 * Drives rigid bodies through landing, sliding, pushing, spinning, teleporting and shifts of their
 * centre of mass, then checks the pose and velocity that come out. Objects are built in the
 * callback handed to startScene, which fills pointers declared outside it, so these may be used
 * only once it has returned. Time then moves on through frames and runFor, and a force added
 * between two such calls is read back after the next one. The expected numbers rest on one 0.02 s
 * step per frame and ground with its top at y = 0.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ParamName.h"
#include "PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using physics_test::PhysicsFixture;

struct GroundCase {
  const char* name;
  bool mesh;
};

class LandingTest : public PhysicsFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(LandingTest, FallingBoxLandsAndRestsWithoutSinking) {
  SceneObject* crate = nullptr;
  startScene([&](engine::Scene& s) {
    if (GetParam().mesh)
      meshGround(s);
    else
      boxGround(s);
    crate = &box(s, "Crate", {0.3f, 3.0f, 0.7f}, 50.0f);
  });
  runFor(4.0f);
  auto* body = crate->getComponent<RigidBody>();
  // The crate falls 2.5 m in about 0.7 s, which leaves more than 3 s to settle and fall asleep.
  // Its origin then rests half its height above the ground.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(body->velocity().magnitude(), 0.01f);
  EXPECT_TRUE(body->isSleeping());
  // Still there a while later: resting contact holds, no creeping.
  const Vector3 rest = crate->transform().position();
  runFor(4.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(Vector3::distance(crate->transform().position(), rest), 0.005f);
}

TEST_P(LandingTest, BoxSlidingAcrossTheGroundStaysOnIt) {
  SceneObject* crate = nullptr;
  startScene([&](engine::Scene& s) {
    if (GetParam().mesh)
      meshGround(s);
    else
      boxGround(s);
    crate = &box(s, "Crate", {-20.0f, 0.55f, 0.0f}, 20.0f);
    engine::PhysicMaterial ice;
    // Minimum takes the lower friction of the two surfaces, so the ground's material cannot raise
    // it above 0.02. The crate loses about 0.02 × 9.81 = 0.2 m/s², under 1 m in 3 s, and gets from
    // x = -20 to roughly x = 15.
    ice.dynamicFriction = 0.02f;
    ice.frictionCombine = engine::MaterialCombine::Minimum;
    crate->getComponent<engine::BoxCollider>()->setMaterial(ice);
    crate->getComponent<RigidBody>()->setVelocity({12.0f, 0.0f, 0.0f});
  });
  // Over many mesh cells: inner edges must not trip it up.
  runFor(3.0f);
  EXPECT_GT(crate->transform().position().x, 0.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(engine::Quaternion::angle(crate->transform().rotation(), engine::Quaternion::identity()), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, LandingTest, ::testing::Values(GroundCase{"Box", false}, GroundCase{"Mesh", true}),
                         [](const auto& c) { return std::string(c.param.name); });

// With a step of 0.02 s, Force gives amount × time / mass, 10 × 0.02 / 2 = 0.1; Acceleration
// leaves out the mass, 10 × 0.02 = 0.2; Impulse leaves out the time, 10 / 2 = 5; VelocityChange
// leaves out both.
struct ForceCase {
  ForceMode mode;
  float mass;
  float amount;
  float expectedDeltaV;  // after one 0.02 s step
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheExpectedVelocityChange) {
  const ForceCase c = GetParam();
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) { o = &box(s, "Body", {0.0f, 10.0f, 0.0f}, c.mass); });
  auto* body = o->getComponent<RigidBody>();
  // With gravity on, one step would add about -0.2 m/s along y and fail the check that y stays at
  // zero.
  body->setUseGravity(false);
  frames(1);
  body->addForce({c.amount, 0.0f, 0.0f}, c.mode);
  body->addTorque({0.0f, c.amount, 0.0f}, c.mode);
  frames(1);
  EXPECT_NEAR(body->velocity().x, c.expectedDeltaV, 1e-4f * std::fmax(1.0f, c.expectedDeltaV));
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
  // The torque of the same mode turns it the same way, scaled by inertia instead of mass.
  EXPECT_GT(body->angularVelocity().y, 0.0f);
  // Forces last one step only.
  frames(1);
  EXPECT_NEAR(body->velocity().x, c.expectedDeltaV, 1e-4f * std::fmax(1.0f, c.expectedDeltaV));
}

// The mode's integer value picks the word, so the array must follow the order of the enum and gain
// an entry with each new mode. The mass is in the name because Force and VelocityChange each run
// twice, and GoogleTest needs unique names.
std::string forceCaseName(const ::testing::TestParamInfo<ForceCase>& info) {
  const char* const modes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
  return modes[static_cast<int>(info.param.mode)] + std::string("On") + testing_support::paramName(info.param.mass) +
         "kg";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 2.0f, 10.0f, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 2.0f, 10.0f, 0.2f},
                                           ForceCase{ForceMode::Impulse, 2.0f, 10.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f},
                                           ForceCase{ForceMode::Force, 0.5f, 10.0f, 0.4f},
                                           ForceCase{ForceMode::VelocityChange, 0.5f, 3.0f, 3.0f}),
                         forceCaseName);

TEST_F(PhysicsFixture, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) { o = &box(s, "Body", {0.0f, 10.0f, 0.0f}, 1.0f); });
  auto* body = o->getComponent<RigidBody>();
  body->setUseGravity(false);
  frames(1);
  // Pushing forward on the right side yaws it left (negative about up).
  body->addForceAtPosition({0.0f, 0.0f, 1.0f}, body->worldCenterOfMass() + Vector3{0.5f, 0.0f, 0.0f},
                           ForceMode::Impulse);
  frames(1);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
  EXPECT_LT(body->angularVelocity().y, -0.1f);
  // The point on the pushed side moves faster than the centre.
  EXPECT_GT(body->getPointVelocity(body->worldCenterOfMass() + Vector3{0.5f, 0.0f, 0.0f}).z, body->velocity().z);
}

TEST_F(PhysicsFixture, FrozenRotationIgnoresTorqueAndFreeAxesDoNot) {
  SceneObject* frozen = nullptr;
  SceneObject* free = nullptr;
  startScene([&](engine::Scene& s) {
    frozen = &box(s, "Frozen", {0.0f, 10.0f, 0.0f});
    free = &box(s, "Free", {5.0f, 10.0f, 0.0f});
  });
  auto* a = frozen->getComponent<RigidBody>();
  auto* b = free->getComponent<RigidBody>();
  a->setFreezeRotation(true);
  for (RigidBody* r : {a, b}) r->setUseGravity(false);
  frames(1);
  for (RigidBody* r : {a, b}) r->addTorque({3.0f, 2.0f, 1.0f}, ForceMode::VelocityChange);
  frames(10);
  EXPECT_EQ(a->angularVelocity().magnitude(), 0.0f);
  EXPECT_TRUE(engine::approximatelyEqual(frozen->transform().rotation(), engine::Quaternion::identity()));
  EXPECT_GT(b->angularVelocity().magnitude(), 1.0f);
  // Freezing one axis leaves the others.
  a->setConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
  frames(1);
  // The new constraints replace the full freeze, so y is free again. VelocityChange ignores
  // inertia, so the 2 put in is the 2 expected, with 0.05 of room for drag.
  a->addTorque({3.0f, 2.0f, 1.0f}, ForceMode::VelocityChange);
  frames(1);
  EXPECT_EQ(a->angularVelocity().x, 0.0f);
  EXPECT_EQ(a->angularVelocity().z, 0.0f);
  EXPECT_NEAR(a->angularVelocity().y, 2.0f, 0.05f);
}

TEST_F(PhysicsFixture, AngularVelocityIsCappedAtTheMaximum) {
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) { o = &box(s, "Spinner", {0.0f, 10.0f, 0.0f}); });
  auto* body = o->getComponent<RigidBody>();
  body->setUseGravity(false);
  // Drag would pull the spin back below the cap and out of the 1e-3 tolerance.
  body->setAngularDrag(0.0f);
  body->setMaxAngularVelocity(6.0f);
  frames(1);
  body->addTorque({0.0f, 50.0f, 0.0f}, ForceMode::VelocityChange);
  frames(2);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 6.0f, 1e-3f);
}

TEST_F(PhysicsFixture, KinematicPusherCarriesADynamicBoxAlong) {
  SceneObject* pusher = nullptr;
  SceneObject* crate = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    pusher = &box(s, "Pusher", {-2.0f, 0.5f, 0.0f}, 1.0f);
    pusher->getComponent<RigidBody>()->setIsKinematic(true);
    crate = &box(s, "Crate", {0.0f, 0.5f, 0.0f}, 10.0f);
  });
  frames(5);
  auto* kin = pusher->getComponent<RigidBody>();
  for (int i = 0; i < 150; ++i) {
    // Each target lies one frame's travel, 0.04 m, from where the body stands now, so a frame must
    // run before the position is read again. The 1 m gap between the faces closes after 25 of the
    // 150 moves, and the crate is pushed for the rest.
    kin->movePosition(kin->position() + Vector3{2.0f * 0.02f, 0.0f, 0.0f});
    frames(1);
  }
  // 3 s at 2 m/s: the pusher went 6 m and shoved the crate well along.
  EXPECT_NEAR(pusher->transform().position().x, 4.0f, 0.01f);
  EXPECT_GT(crate->transform().position().x, 3.0f);
  // A kinematic body reports the velocity it is moved at.
  EXPECT_NEAR(kin->velocity().x, 2.0f, 0.05f);
}

TEST_F(PhysicsFixture, MovingTheTransformTeleportsADynamicBody) {
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    o = &box(s, "Crate", {0.0f, 0.5f, 0.0f});
  });
  frames(10);
  o->transform().setPosition({10.0f, 5.0f, 0.0f});
  frames(1);
  EXPECT_NEAR(o->transform().position().x, 10.0f, 1e-4f);
  // One step of free fall loses only about 4 mm, so a height above 4.9 shows that the body really
  // was placed at 5.
  EXPECT_GT(o->transform().position().y, 4.9f);
  EXPECT_NEAR(o->getComponent<RigidBody>()->position().x, 10.0f, 1e-4f);
}

TEST_F(PhysicsFixture, TeleportingKeepsTheVelocityTheBodyHasNowNotTheOneLastSet) {
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    o = &box(s, "Crate", {0.0f, 0.5f, 0.0f}, 50.0f);
  });
  frames(10);
  RigidBody& body = *o->getComponent<RigidBody>();
  body.setVelocity({8.0f, 0.0f, 0.0f});
  body.setAngularVelocity({0.0f, 2.0f, 0.0f});
  runFor(4.0f);  // friction brings it to rest
  // A precondition: were the crate still moving, the checks below could not tell its present
  // velocity from the 8 m/s set earlier.
  ASSERT_LT(body.velocity().magnitude(), 0.05f);
  body.setRotation(engine::Quaternion::euler(0.0f, 30.0f, 0.0f));
  body.setPosition(body.position() + Vector3{0.0f, 3.0f, 0.0f});
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
  EXPECT_LT(body.angularVelocity().magnitude(), 0.05f);
  frames(1);
  // The step is checked along x alone, since the body now hangs 3 m up and gravity has begun to
  // pull it down.
  EXPECT_LT(std::fabs(body.velocity().x), 0.05f);
}

TEST_F(PhysicsFixture, CentreOfMassIsAutomaticUntilSetAndResets) {
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) {
    o = &s.createObject("Cart");
    o->transform().setPosition({0.0f, 10.0f, 0.0f});
    // Two equal boxes, one ahead and higher: the centre sits between them.
    o->addComponent<engine::BoxCollider>(Vector3{0.0f, 0.0f, 0.0f}, Vector3{1.0f, 1.0f, 1.0f});
    o->addComponent<engine::BoxCollider>(Vector3{0.0f, 1.0f, 2.0f}, Vector3{1.0f, 1.0f, 1.0f});
    o->addComponent<RigidBody>().setMass(100.0f);
    o->getComponent<RigidBody>()->setUseGravity(false);
  });
  frames(1);
  auto* body = o->getComponent<RigidBody>();
  // The boxes have equal volume, so the centre is the mean of theirs: z = (0 + 2) / 2 = 1 and y =
  // (0 + 1) / 2 = 0.5, or 10.5 in the world with the object at 10.
  EXPECT_NEAR(body->centerOfMass().z, 1.0f, 1e-4f);
  EXPECT_NEAR(body->centerOfMass().y, 0.5f, 1e-4f);
  EXPECT_NEAR(body->worldCenterOfMass().y, 10.5f, 1e-3f);
  body->setCenterOfMass({0.0f, -0.5f, 0.0f});
  frames(1);
  EXPECT_NEAR(body->centerOfMass().y, -0.5f, 1e-5f);
  // The body's pose stays its object's origin whatever the centre.
  EXPECT_NEAR(body->position().y, o->transform().position().y, 1e-4f);
  body->resetCenterOfMass();
  frames(1);
  EXPECT_NEAR(body->centerOfMass().z, 1.0f, 1e-4f);
  EXPECT_GT(body->inertiaTensor().x, 0.0f);
}

}  // namespace
