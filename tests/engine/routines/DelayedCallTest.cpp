/*
 * Tests calls that a behaviour asks for by name and receives after a delay. Caller binds its
 * methods in its constructor, the fixture puts one on an object and runs a frame, and the tests
 * then invoke, advance time with runFor or frames, and read the counters. Together they pin down
 * timing in game time, cancelling, repeating, firing order, and what happens when the behaviour is
 * disabled or its object destroyed.
 */
#include "EngineFixture.h"
#include "engine/core/Assert.h"

namespace {

using engine::Behaviour;

// Counts its calls; like the splash's loader, its method can cancel the rest.
class Caller : public Behaviour {
 public:
  // invoke finds a method by the string given here, so an unbound name cannot be called.
  Caller() {
    bindMethod("Ping", &Caller::Ping);
    bindMethod("Once", &Caller::Once);
  }
  void Ping() {
    ++pings;
    // Keeps the game time of each call so a test can check when it fired as well as how often.
    pingTimes.push_back(time().time());
  }
  void Once() {
    ++onces;
    // Runs from inside a call being fired, so the scheduler must cope with its pending calls being
    // cancelled while it is working through them.
    cancelInvoke();
  }
  int pings = 0;
  int onces = 0;
  std::vector<float> pingTimes;
};

class DelayedCallTest : public testing_support::EngineFixture {
 protected:
  Caller* caller = nullptr;
  void SetUp() override {
    startScene([&](engine::Scene& s) { caller = &s.createObject("caller").addComponent<Caller>(); });
    frames(1);
  }
};

TEST_F(DelayedCallTest, FiresOnceTheDelayHasPassedInGameTime) {
  // Time has already moved on during SetUp, so the delay is measured from here.
  const float start = engine.time().time();
  caller->invoke("Ping", 1.0f);
  EXPECT_TRUE(caller->isInvoking("Ping"));
  runFor(0.9f);
  EXPECT_EQ(caller->pings, 0);
  runFor(0.2f);
  ASSERT_EQ(caller->pings, 1);
  // Calls fire during a frame, not between frames, so the time may be slightly off the exact
  // second.
  EXPECT_NEAR(caller->pingTimes[0] - start, 1.0f, 0.021f);
  EXPECT_FALSE(caller->isInvoking("Ping"));
}

TEST_F(DelayedCallTest, WaitsWhileTheTimeScaleIsZero) {
  caller->invoke("Ping", 0.5f);
  engine.time().setTimeScale(0.0f);
  // Ten times the delay goes by in real time, yet none of it counts; the wait resumes in full once
  // the scale is back at 1.
  runFor(5.0f);
  EXPECT_EQ(caller->pings, 0);
  EXPECT_TRUE(caller->isInvoking("Ping"));
  engine.time().setTimeScale(1.0f);
  runFor(0.6f);
  EXPECT_EQ(caller->pings, 1);
}

TEST_F(DelayedCallTest, CancelByNameLeavesOtherNamesPending) {
  caller->invoke("Ping", 0.5f);
  caller->invoke("Once", 0.5f);
  caller->cancelInvoke("Ping");
  EXPECT_FALSE(caller->isInvoking("Ping"));
  EXPECT_TRUE(caller->isInvoking("Once"));
  runFor(1.0f);
  EXPECT_EQ(caller->pings, 0);
  EXPECT_EQ(caller->onces, 1);
}

TEST_F(DelayedCallTest, SeveralCallsWithinTheDelayEndInOneWhenTheCalleeCancelsTheRest) {
  // Three presses within the delay: the first call to fire cancels the others,
  // even those due in the same frame.
  caller->invoke("Once", 0.2f);
  // A frame between the first two requests gives them different due times, while the last two are
  // made in the same frame and fall due together.
  frames(1);
  caller->invoke("Once", 0.2f);
  caller->invoke("Once", 0.2f);
  runFor(1.0f);
  EXPECT_EQ(caller->onces, 1);
}

TEST_F(DelayedCallTest, CallsDueTogetherFireInTheOrderTheyWereMade) {
  std::vector<std::string>& order = journal;
  struct Two : Behaviour {
    std::vector<std::string>* order = nullptr;
    Two() {
      bindMethod("A", &Two::A);
      bindMethod("B", &Two::B);
    }
    void A() { order->push_back("A"); }
    void B() { order->push_back("B"); }
  };
  auto& two = scene().createObject("two").addComponent<Two>();
  two.order = &order;
  // The B made first has the longest delay, so it must come last. Due time decides first, and the
  // order of the requests settles the tie between A and B at 0.1.
  two.invoke("B", 0.3f);
  two.invoke("A", 0.1f);
  two.invoke("B", 0.1f);
  runFor(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirRate) {
  caller->invokeRepeating("Ping", 0.1f, 0.25f);
  runFor(1.0f);
  EXPECT_EQ(caller->pings, 4);  // 0.1, 0.35, 0.6, 0.85
  caller->cancelInvoke("Ping");
  runFor(1.0f);
  // Cancelling by name also ends a repeating call; otherwise four more would have arrived in this
  // second.
  EXPECT_EQ(caller->pings, 4);
}

TEST_F(DelayedCallTest, DiesWithItsObjectAndWarnsOnUnknownNames) {
  caller->invoke("Ping", 0.1f);
#if RICKSHAW_ASSERTS_ON
  // A name that was never bound is a programmer error: it stops the build that asserts, at the call.
  EXPECT_DEATH(caller->invoke("NoSuchMethod", 0.0f), "never bound with bindMethod");
  frames(1);
#else
  caller->invoke("NoSuchMethod", 0.0f);
  frames(1);
  EXPECT_TRUE(log.contains("No method \"NoSuchMethod\"", engine::LogLevel::Warning));
#endif
  // The Ref turns false when its target is gone, whereas caller itself would be left dangling.
  engine::Ref<Caller> handle(caller);
  scene().destroy(caller->sceneObject());
  frames(1);
  EXPECT_FALSE(handle);
  // The Ping never got to fire, so the count is zero only if destroying the object dropped it.
  EXPECT_EQ(engine.scheduler().pendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, KeepsFiringWhileTheBehaviourIsDisabled) {
  caller->invoke("Ping", 0.1f);
  caller->setEnabled(false);
  runFor(0.2f);
  EXPECT_EQ(caller->pings, 1);
}

}  // namespace
