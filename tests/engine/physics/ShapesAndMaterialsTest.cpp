/*
 * Lets shapes fall, bounce, leave contact and move, and checks rest heights, contact events, ray
 * hits and the substeps of a vehicle. Scenes are built in the startScene callback and advanced
 * with frames or runFor. ContactRecorder is handed the fixture's journal, and count is then asked
 * for events by name. Rays go through world() and must see scenery where it stands now, even when
 * no step has run since it was placed.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using physics_test::ContactRecorder;
using physics_test::PhysicsFixture;

struct ShapeCase {
  const char* name;
  int shape;  // 0 box, 1 sphere, 2 capsule upright, 3 capsule lying along X
  Vector3 scale;
  float restHeight;  // of the object's origin above the ground
};

class ShapeRestTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRestTest, EachShapeComesToRestAtItsOwnHeight) {
  const ShapeCase c = GetParam();
  SceneObject* o = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    o = &s.createObject(c.name);
    o->transform().setPosition({0.0f, 3.0f, 0.0f});
    o->transform().setLocalScale(c.scale);
    switch (c.shape) {
      case 0: o->addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 0.4f, 2.0f}); break;
      case 1: o->addComponent<engine::SphereCollider>(Vector3{}, 0.3f); break;
      case 2: o->addComponent<engine::CapsuleCollider>(Vector3{}, 0.25f, 1.8f); break;
      default:
        o->addComponent<engine::CapsuleCollider>(Vector3{}, 0.25f, 1.8f, engine::CapsuleCollider::Axis::X);
        break;
    }
    auto& body = o->addComponent<RigidBody>();
    body.setMass(5.0f);
    // Keep the upright capsule standing.
    if (c.shape == 2) body.setFreezeRotation(true);
  });
  runFor(4.0f);
  EXPECT_NEAR(o->transform().position().y, c.restHeight, 0.02f);
}

// The rest height is half the scaled extent along y: the box is 0.4 high, giving 0.2, or 0.4 when
// scaled by 2, and a sphere rests at 0.3 × scale. The capsule's 1.8 includes its round ends, so it
// stands at 0.9; lying down it rests on its radius of 0.25.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRestTest,
                         ::testing::Values(ShapeCase{"Box", 0, {1, 1, 1}, 0.2f},
                                           ShapeCase{"ScaledBox", 0, {1, 2, 1}, 0.4f},
                                           ShapeCase{"Sphere", 1, {1, 1, 1}, 0.3f},
                                           ShapeCase{"BigSphere", 1, {2, 2, 2}, 0.6f},
                                           ShapeCase{"UprightCapsule", 2, {1, 1, 1}, 0.9f},
                                           ShapeCase{"LyingCapsule", 3, {1, 1, 1}, 0.25f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PhysicsFixture, BouncyMaterialBouncesAndDefaultDoesNot) {
  SceneObject* bouncy = nullptr;
  SceneObject* dull = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    bouncy = &sphere(s, "Bouncy", {0.0f, 3.0f, 0.0f}, 0.25f);
    engine::PhysicMaterial rubber;
    rubber.bounciness = 0.8f;
    // Maximum lets the ball's 0.8 prevail over a lower value on the ground. A fall of 2.75 m
    // should then rebound by about 0.8² × 2.75 = 1.76 m, which puts the centre near 2 m.
    rubber.bounceCombine = engine::MaterialCombine::Maximum;
    bouncy->getComponent<engine::SphereCollider>()->setMaterial(rubber);
    dull = &sphere(s, "Dull", {3.0f, 3.0f, 0.0f}, 0.25f);
  });
  float bouncyHighest = 0.0f, dullHighest = 0.0f;
  bool bouncyLanded = false, dullLanded = false;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    const float by = bouncy->transform().position().y;
    const float dy = dull->transform().position().y;
    if (by < 0.3f) bouncyLanded = true;
    if (dy < 0.3f) dullLanded = true;
    // Heights count only from the landing on, otherwise the 3 m starting height would be the
    // highest.
    if (bouncyLanded) bouncyHighest = std::max(bouncyHighest, by);
    if (dullLanded) dullHighest = std::max(dullHighest, dy);
  }
  EXPECT_GT(bouncyHighest, 1.0f);
  EXPECT_LT(dullHighest, 0.35f);
}

TEST_F(PhysicsFixture, CollisionExitWhenLiftedOffAndStaticMovedByItsTransform) {
  SceneObject* crate = nullptr;
  SceneObject* pillar = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    crate = &box(s, "Crate", {0.0f, 0.5f, 0.0f});
    crate->addComponent<ContactRecorder>(journal);
    pillar = &s.createObject("Pillar");
    pillar->transform().setPosition({10.0f, 1.0f, 0.0f});
    pillar->addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 2.0f, 1.0f});
  });
  frames(10);
  EXPECT_EQ(count("collisionEnter Ground"), 1);
  crate->transform().setPosition({0.0f, 5.0f, 0.0f});
  frames(2);
  EXPECT_EQ(count("collisionExit Ground"), 1);
  // Scenery moved by game code is found where it now stands.
  pillar->transform().setPosition({-10.0f, 1.0f, 0.0f});
  frames(1);
  engine::RaycastHit hit;
  // The pillar's top is at y = 2, so this ray meets it before the ground. The second ray is 9.5 m
  // long and stops at y = 0.5, below the old top but above the ground, so a hit there could only
  // be a pillar left behind.
  ASSERT_TRUE(world().raycast({-10.0f, 10.0f, 0.0f}, Vector3::down(), 20.0f, hit));
  EXPECT_EQ(hit.sceneObject(), pillar);
  EXPECT_FALSE(world().raycast({10.0f, 10.0f, 0.0f}, Vector3::down(), 9.5f));
}

TEST_F(PhysicsFixture, CollidersAddedThisFrameAreSeenByRaysBeforeTheNextStep) {
  startScene([&](engine::Scene& s) { boxGround(s); });
  frames(1);
  // No frame may run between making the wall and casting the ray, or the test would no longer show
  // that the query itself picks up new colliders. The wall's near face is at 5 - 0.25 = 4.75.
  SceneObject& wall = scene().createObject("Wall");
  wall.transform().setPosition({0.0f, 1.0f, 5.0f});
  wall.addComponent<engine::BoxCollider>(Vector3{}, Vector3{4.0f, 2.0f, 0.5f});
  engine::RaycastHit hit;
  ASSERT_TRUE(world().raycast({0.0f, 1.0f, 0.0f}, Vector3::forward(), 20.0f, hit));
  EXPECT_EQ(hit.sceneObject(), &wall);
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
}

TEST_F(PhysicsFixture, VehicleSubstepsFollowItsSpeed) {
  SceneObject* cart = nullptr;
  engine::WheelCollider* wheel = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    cart = &box(s, "Cart", {0.0f, 1.0f, 0.0f}, 300.0f, {1.0f, 0.3f, 2.0f});
    SceneObject& w = s.createObject("Wheel", &cart->transform());
    wheel = &w.addComponent<engine::WheelCollider>();
  });
  frames(1);
  EXPECT_EQ(world().lastSubstepCount(), 5);  // the default set-up, slow
  // Below 10 m/s the vehicle takes 4 substeps, above it 2. The count describes the last step, so a
  // frame runs before each reading.
  wheel->configureVehicleSubsteps(10.0f, 4, 2);
  frames(1);
  EXPECT_EQ(world().lastSubstepCount(), 4);
  auto* body = cart->getComponent<RigidBody>();
  body->setUseGravity(false);
  body->setVelocity({0.0f, 0.0f, 15.0f});
  frames(1);
  EXPECT_EQ(world().lastSubstepCount(), 2);
}

}  // namespace
