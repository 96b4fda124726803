/*
 * Tests coroutines that a behaviour starts and the engine's scheduler resumes frame by frame.
 * Worker offers one routine for each kind of wait and records progress in plain fields, which the
 * tests read between frames. A routine is started either by a bound name or by passing the Routine
 * object with a name to stop it by. The remaining tests cover the ways a routine ends: by
 * finishing, by being stopped, or with its object.
 */
#include "EngineFixture.h"
#include "engine/core/Assert.h"

namespace {

using engine::Behaviour;
using engine::Routine;

class Worker : public Behaviour {
 public:
  // Count alone can be started from its name; the other routines are handed over as Routine
  // objects.
  Worker() { bindRoutine("Count", &Worker::Count); }

  Routine Count() {
    ++steps;  // runs at once, when started
    co_await engine::nextFrame();
    ++steps;
    co_await engine::nextFrame();
    ++steps;
  }
  // seconds is taken by value, so the coroutine keeps its own copy while it is suspended.
  Routine GameWait(double seconds) {
    co_await engine::waitSeconds(seconds);
    gameDone = true;
  }
  Routine RealWait(double seconds) {
    co_await engine::waitRealSeconds(seconds);
    realDone = true;
  }
  Routine Until() {
    // The condition reads flag through this, so the wait must not outlive the Worker.
    co_await engine::waitUntil([this] { return flag; });
    untilDone = true;
  }
  // Has no end of its own, so a test can tell that something else stopped it when ticks stands
  // still.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await engine::nextFrame();
    }
  }

  int steps = 0;
  int ticks = 0;
  bool gameDone = false;
  bool realDone = false;
  bool untilDone = false;
  bool flag = false;
};

class RoutineTest : public testing_support::EngineFixture {
 protected:
  Worker* worker = nullptr;
  void SetUp() override {
    startScene([&](engine::Scene& s) { worker = &s.createObject("worker").addComponent<Worker>(); });
    frames(1);
  }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOneStepAFrame) {
  EXPECT_TRUE(worker->startRoutine("Count"));
  EXPECT_EQ(worker->steps, 1);
  EXPECT_TRUE(worker->isRoutineRunning("Count"));
  frames(1);
  EXPECT_EQ(worker->steps, 2);
  frames(1);
  EXPECT_EQ(worker->steps, 3);
  EXPECT_FALSE(worker->isRoutineRunning("Count"));
  // A finished routine must also leave the scheduler, not just report that it is no longer
  // running.
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
  worker->startRoutine("game", worker->GameWait(1.0));
  worker->startRoutine("real", worker->RealWait(1.0));
  engine.time().setTimeScale(0.0f);
  // Two real seconds pass with game time standing still, enough for the real wait of 1 second and
  // nothing for the game wait.
  runFor(2.0f);
  EXPECT_FALSE(worker->gameDone);
  EXPECT_TRUE(worker->realDone);
  engine.time().setTimeScale(1.0f);
  runFor(1.1f);
  EXPECT_TRUE(worker->gameDone);
}

TEST_F(RoutineTest, GameWaitsFollowTheTimeScale) {
  engine.time().setTimeScale(0.5f);
  worker->startRoutine("game", worker->GameWait(1.0));
  // At half speed 1.9 real seconds are 0.95 game seconds, just short of the wait; 0.2 more brings
  // it to 1.05.
  runFor(1.9f);
  EXPECT_FALSE(worker->gameDone);
  runFor(0.2f);
  EXPECT_TRUE(worker->gameDone);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  worker->startRoutine("until", worker->Until());
  frames(3);
  EXPECT_FALSE(worker->untilDone);
  worker->flag = true;
  frames(1);
  EXPECT_TRUE(worker->untilDone);
}

TEST_F(RoutineTest, StopByNameAndUnknownNames) {
  worker->startRoutine("forever", worker->Forever());
  frames(2);
  worker->stopRoutine("forever");
  // The count is taken after the stop, so one further resume would show as a difference.
  const int ticks = worker->ticks;
  frames(3);
  EXPECT_EQ(worker->ticks, ticks);
#if RICKSHAW_ASSERTS_ON
  EXPECT_DEATH(worker->startRoutine("Nope"), "never bound with bindRoutine");
#else
  EXPECT_FALSE(worker->startRoutine("Nope"));
  EXPECT_TRUE(log.contains("No routine \"Nope\"", engine::LogLevel::Warning));
#endif
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  worker->startRoutine("forever", worker->Forever());
  worker->setEnabled(false);
  frames(2);
  // One tick comes from the start itself and one from each of the two frames, though the behaviour
  // is disabled.
  EXPECT_EQ(worker->ticks, 3);
  worker->setEnabled(true);
  worker->sceneObject().setActive(false);
  frames(2);
  // Deactivating the object ends the routine for good, so ticks stays at 3 and the scheduler is
  // empty.
  EXPECT_EQ(worker->ticks, 3);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, EndsWithItsObject) {
  worker->startRoutine("forever", worker->Forever());
  scene().destroy(worker->sceneObject());
  frames(1);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
  frames(2);  // nothing resumes a destroyed frame
}

}  // namespace
