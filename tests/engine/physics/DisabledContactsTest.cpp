#include <gtest/gtest.h>

#include "PhysicsFixture.h"

// Contacts reaching behaviours that are switched off: only the ones that ask
// for them hear them, and only while their object is active.

namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using physics_test::ContactRecorder;
using physics_test::PhysicsFixture;

// A recorder that can ask to hear contacts while disabled, as a hit counter
// that is switched on only later does.
class DormantRecorder : public ContactRecorder {
 public:
  DormantRecorder(std::vector<std::string>& journal, bool listen) : ContactRecorder(journal) {
    receiveContactsWhileDisabled(listen);
  }
  void listenWhileDisabled(bool listen) { receiveContactsWhileDisabled(listen); }
};

// Destroys, on its first collision, either what it hit or its own object.
class Wrecker : public engine::Behaviour {
 public:
  explicit Wrecker(bool destroyOther) : destroyOther_(destroyOther) { receiveContactsWhileDisabled(true); }
  void onCollisionEnter(const engine::Collision& c) override {
    scene().destroy(destroyOther_ ? *c.sceneObject : sceneObject());
  }

 private:
  bool destroyOther_;
};

class DisabledContactsTest : public PhysicsFixture {
 protected:
  SceneObject* gate = nullptr;
  SceneObject* ball = nullptr;

  // A trigger gate at 1.5..2.5 m and a ball dropped through it onto the ground.
  void build(bool enabled, bool listen) {
    startScene([&](engine::Scene& s) {
      boxGround(s);
      gate = &s.createObject("FinishGate");
      gate->transform().setPosition({0.0f, 2.0f, 0.0f});
      gate->addComponent<engine::BoxCollider>(Vector3{}, Vector3{4.0f, 1.0f, 4.0f}).setIsTrigger(true);
      gate->addComponent<DormantRecorder>(journal, listen).setEnabled(enabled);
      ball = &sphere(s, "Ball", {0.0f, 4.0f, 0.0f}, 0.25f);
      ball->addComponent<DormantRecorder>(journal, listen).setEnabled(enabled);
    });
  }
  // Lands the ball, hops it clear of the ground (well below the gate) and lands it again.
  void dropAndHop() {
    runFor(2.0f);
    ball->getComponent<RigidBody>()->setVelocity({0.0f, 3.0f, 0.0f});
    runFor(1.5f);
  }
};

TEST_F(DisabledContactsTest, OnlyListenersThatAskedHearEveryKindOfContactWhileDisabled) {
  struct Case {
    const char* name;
    bool enabled;
    bool listen;
    bool heard;
  };
  const Case cases[] = {
      {"disabled, asked", false, true, true},
      {"disabled, did not ask", false, false, false},
      {"enabled, did not ask", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    build(c.enabled, c.listen);
    dropAndHop();
    const std::vector<std::string> expected = {"triggerEnter Ball",       "triggerStay Ball",
                                               "triggerExit Ball",        "collisionEnter Ground",
                                               "collisionStay Ground",    "collisionExit Ground"};
    for (const std::string& entry : expected) {
      if (c.heard)
        EXPECT_GE(count(entry), 1) << entry;
      else
        EXPECT_EQ(count(entry), 0) << entry;
    }
    if (c.heard) {
      // Once through the gate, once off the ground and back.
      EXPECT_EQ(count("triggerEnter Ball"), 1);
      EXPECT_EQ(count("triggerExit Ball"), 1);
      EXPECT_EQ(count("collisionExit Ground"), count("collisionEnter Ground") - 1);
    }
    engine.scenes().unloadAll();
  }
}

TEST_F(DisabledContactsTest, AskingAgainAndOptingOutSwitchTheContactsOnAndOff) {
  build(false, true);
  runFor(2.0f);
  ASSERT_EQ(count("collisionEnter Ground"), 1);
  auto* recorder = ball->getComponent<DormantRecorder>();
  recorder->listenWhileDisabled(false);
  journal.clear();
  frames(10);
  EXPECT_TRUE(journal.empty());
  // The touch went on while it was not listening: it comes back as a stay, not a new enter.
  recorder->listenWhileDisabled(true);
  frames(10);
  EXPECT_EQ(count("collisionStay Ground"), 10);
  EXPECT_EQ(count("collisionEnter Ground"), 0);
}

TEST_F(DisabledContactsTest, AListenerOnAnInactiveObjectHearsNothingNotEvenTheExit) {
  build(false, true);
  ball->getComponent<RigidBody>()->setUseGravity(false);
  ball->transform().setPosition({0.0f, 2.0f, 0.0f});  // inside the gate
  frames(3);
  ASSERT_EQ(count("triggerEnter FinishGate"), 1);
  journal.clear();
  ball->setActive(false);
  frames(5);
  EXPECT_EQ(count("triggerExit FinishGate"), 0);
  EXPECT_EQ(count("triggerExit Ball"), 1);  // the gate, still active, hears it leave
  journal.clear();
  ball->setActive(true);
  frames(3);
  EXPECT_EQ(count("triggerEnter FinishGate"), 1);
}

TEST_F(DisabledContactsTest, DestroyingDuringTheEventsLeavesTheOthersSafe) {
  for (const bool destroyOther : {true, false}) {
    SCOPED_TRACE(destroyOther ? "destroys what it hit" : "destroys its own object");
    journal.clear();
    SceneObject* ground = nullptr;
    startScene([&](engine::Scene& s) {
      ground = &boxGround(s);
      ball = &sphere(s, "Ball", {0.0f, 1.0f, 0.0f}, 0.25f);
      ball->addComponent<Wrecker>(destroyOther).setEnabled(false);
      ball->addComponent<DormantRecorder>(journal, true).setEnabled(false);
      ground->addComponent<DormantRecorder>(journal, true).setEnabled(false);
    });
    engine::Ref<SceneObject> groundRef(ground);
    engine::Ref<SceneObject> ballRef(ball);
    runFor(1.0f);
    EXPECT_EQ(destroyOther ? groundRef.get() : ballRef.get(), nullptr);
    // One enter at most on each side, and nothing after the destruction.
    EXPECT_LE(count("collisionEnter Ground"), 1);
    EXPECT_LE(count("collisionEnter Ball"), 1);
    EXPECT_EQ(count("collisionStay Ground") + count("collisionStay Ball"), 0);
    EXPECT_EQ(count("collisionExit Ground") + count("collisionExit Ball"), 0);
    engine.scenes().unloadAll();
  }
}

}  // namespace
