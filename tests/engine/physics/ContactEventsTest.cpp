#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using physics_test::ContactRecorder;
using physics_test::PhysicsFixture;

class TriggerTest : public PhysicsFixture {
 protected:
  SceneObject* gate = nullptr;
  SceneObject* ball = nullptr;
  ContactRecorder* gateLog = nullptr;

  // A finish gate hanging in the air and a ball dropped through it.
  void build(float dropHeight = 4.0f) {
    startScene([&](engine::Scene& s) {
      boxGround(s);
      gate = &s.createObject("FinishGate");
      gate->setTag("finish");
      gate->transform().setPosition({0.0f, 2.0f, 0.0f});
      gate->addComponent<engine::BoxCollider>(Vector3{}, Vector3{4.0f, 1.0f, 4.0f}).setIsTrigger(true);
      gateLog = &gate->addComponent<ContactRecorder>(journal);
      ball = &sphere(s, "Ball", {0.0f, dropHeight, 0.0f}, 0.25f);
      ball->setTag("Player");
    });
  }
};

TEST_F(TriggerTest, BallFallingThroughGetsEnterStaysAndOneExitOnBothSides) {
  build();
  auto& ballLog = ball->addComponent<ContactRecorder>(journal);
  (void)ballLog;
  runFor(3.0f);
  EXPECT_EQ(count("triggerEnter Ball"), 1);
  EXPECT_EQ(count("triggerExit Ball"), 1);
  EXPECT_GE(count("triggerStay Ball"), 2);
  // The ball hears about the gate too, and the gate never blocked it.
  EXPECT_EQ(count("triggerEnter FinishGate"), 1);
  EXPECT_EQ(count("triggerExit FinishGate"), 1);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
  // Enter comes first, exit last.
  std::vector<std::string> gateSide;
  for (const auto& j : journal)
    if (j.find("Ball") != std::string::npos) gateSide.push_back(j);
  ASSERT_FALSE(gateSide.empty());
  EXPECT_EQ(gateSide.front(), "triggerEnter Ball");
  EXPECT_EQ(gateSide.back(), "triggerExit Ball");
}

TEST_F(TriggerTest, OtherDestroyedInsideGivesNoFurtherEventsAndNoCrash) {
  build(2.0f);  // starts inside the gate
  ball->getComponent<RigidBody>()->setUseGravity(false);
  frames(3);
  ASSERT_EQ(count("triggerEnter Ball"), 1);
  scene().destroy(*ball);
  frames(1);
  journal.clear();
  frames(20);
  // Nothing at all, or one exit; never a stay for what is gone.
  EXPECT_EQ(count("triggerStay Ball"), 0);
  EXPECT_LE(count("triggerExit Ball"), 1);
  EXPECT_EQ(count("triggerEnter Ball"), 0);
}

TEST_F(TriggerTest, OtherDeactivatedInsideGetsExactlyOneExit) {
  build(2.0f);
  ball->getComponent<RigidBody>()->setUseGravity(false);
  frames(3);
  ball->setActive(false);
  frames(5);
  EXPECT_EQ(count("triggerExit Ball"), 1);
  journal.clear();
  frames(5);
  EXPECT_TRUE(journal.empty());
  // Back on inside the gate: a fresh enter.
  ball->setActive(true);
  frames(3);
  EXPECT_EQ(count("triggerEnter Ball"), 1);
}

TEST_F(TriggerTest, TriggerOnAMovingBodyReportsToTheBodysObject) {
  SceneObject* car = nullptr;
  startScene([&](engine::Scene& s) {
    SceneObject& zone = s.createObject("PickZone");
    zone.setTag("pick");
    zone.transform().setPosition({5.0f, 0.0f, 0.0f});
    zone.addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 2.0f, 1.0f}).setIsTrigger(true);
    car = &box(s, "Car", {0.0f, 0.0f, 0.0f});
    // A sensor on a child object: the car's own behaviours hear it.
    SceneObject& sensor = s.createObject("Sensor", &car->transform());
    sensor.addComponent<engine::SphereCollider>(Vector3{}, 0.3f).setIsTrigger(true);
    car->addComponent<ContactRecorder>(journal);
  });
  auto* body = car->getComponent<RigidBody>();
  body->setUseGravity(false);
  body->setVelocity({5.0f, 0.0f, 0.0f});
  runFor(2.0f);
  EXPECT_GE(count("triggerEnter PickZone"), 1);
  EXPECT_EQ(count("triggerEnter PickZone"), count("triggerExit PickZone"));
}

TEST_F(PhysicsFixture, CollisionEnterCarriesImpactSpeedAndUpwardNormal) {
  SceneObject* ball = nullptr;
  ContactRecorder* recorder = nullptr;
  startScene([&](engine::Scene& s) {
    boxGround(s);
    ball = &sphere(s, "Ball", {0.0f, 5.25f, 0.0f}, 0.25f);
    recorder = &ball->addComponent<ContactRecorder>(journal);
  });
  runFor(2.0f);
  ASSERT_EQ(count("collisionEnter Ground"), 1);
  const engine::Collision& hit = recorder->lastEnter;
  // Dropped 5 m: about 9.9 m/s at impact; the ground moves up relative to the ball.
  EXPECT_NEAR(hit.relativeSpeed(), std::sqrt(2.0f * 9.81f * 5.0f), 0.4f);
  EXPECT_GT(hit.relativeVelocity.y, 0.0f);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_GT(hit.contacts[0].normal.y, 0.95f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.sceneObject->name(), "Ground");
  EXPECT_GT(hit.impulse.y, 0.0f);
  EXPECT_GE(count("collisionStay Ground"), 10);
  EXPECT_EQ(count("collisionExit Ground"), 0);
}

TEST_F(PhysicsFixture, IgnoredLayerPairsPassThroughEachOther) {
  SceneObject* crate = nullptr;
  SceneObject* ghost = nullptr;
  auto& layers = engine::Layers::of(engine);
  layers.setLayerName(8, "Player");
  layers.setLayerName(9, "TrafficCar");
  startScene([&](engine::Scene& s) {
    boxGround(s);
    crate = &box(s, "Crate", {0.0f, 0.5f, 0.0f}, 10.0f);
    crate->setLayer(layers.nameToLayer("TrafficCar"));
    ghost = &box(s, "Ghost", {0.0f, 3.0f, 0.0f}, 10.0f);
    ghost->setLayer(layers.nameToLayer("Player"));
  });
  layers.ignoreLayerCollision(8, 9, true);
  runFor(2.0f);
  // The ghost fell through the crate onto the ground; the crate was not disturbed.
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  // Switching the pair back on pushes them apart.
  layers.ignoreLayerCollision(8, 9, false);
  runFor(2.0f);
  EXPECT_GT(std::fabs(ghost->transform().position().x - crate->transform().position().x) +
                std::fabs(ghost->transform().position().z - crate->transform().position().z) +
                std::fabs(ghost->transform().position().y - crate->transform().position().y),
            0.5f);
}

// A layer is a plain field: a change while the world runs, of the body or of
// the ground it rests on, must still reach the collisions at the next step.
TEST_F(PhysicsFixture, ALayerChangedWhileRunningTakesEffectAtTheNextStep) {
  for (const char* moved : {"Crate", "Ground"}) {
    SceneObject* crate = nullptr;
    SceneObject* ground = nullptr;
    // Layer 9 passes through both the ground's layer 8 and the crate's layer 10.
    engine::Layers::of(engine).ignoreLayerCollision(8, 9, true);
    engine::Layers::of(engine).ignoreLayerCollision(9, 10, true);
    startScene([&](engine::Scene& s) {
      ground = &boxGround(s);
      ground->setLayer(8);
      crate = &box(s, "Crate", {0.0f, 0.5f, 0.0f}, 10.0f);
      crate->setLayer(10);
    });
    runFor(0.5f);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << moved << ": resting on the ground first";
    (std::string(moved) == "Crate" ? crate : ground)->setLayer(9);
    runFor(0.5f);
    EXPECT_LT(crate->transform().position().y, -0.2f) << moved << ": the crate falls through once the pair is ignored";
  }
}

TEST(LayersTest, NamesMasksAndMatrix) {
  engine::Layers layers;
  EXPECT_EQ(layers.nameToLayer("Default"), 0);
  EXPECT_EQ(layers.nameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(layers.nameToLayer("UI"), 5);
  EXPECT_EQ(layers.nameToLayer("Nope"), -1);
  EXPECT_TRUE(layers.setLayerName(10, "Ai"));
  EXPECT_FALSE(layers.setLayerName(32, "TooFar"));
  EXPECT_EQ(layers.getMask({"Ai", "Default", "Nope"}).bits, (1u << 10) | 1u);
  EXPECT_TRUE(layers.collides(3, 7));
  layers.ignoreLayerCollision(3, 7);
  EXPECT_FALSE(layers.collides(7, 3));
  EXPECT_TRUE(layers.collides(3, 3));
  EXPECT_FALSE(engine::LayerMask::defaultRaycastLayers().contains(2));
  EXPECT_FALSE(engine::LayerMask::of(40).contains(40));
}

}  // namespace
