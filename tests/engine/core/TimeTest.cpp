#include <cmath>
#include <limits>

#include "EngineFixture.h"

namespace {

using engine::Behaviour;

// Notes what the clocks read from inside the hooks, where behaviours read them.
struct ClockReader : Behaviour {
  int physicsSteps = 0;
  float frameTimeSum = 0.0f;
  float stepTime = 0.0f;
  void onPhysicsStep() override {
    ++physicsSteps;
    stepTime = time().deltaTime();
  }
  void onFrame() override { frameTimeSum += time().deltaTime(); }
};

class TimeTest : public testing_support::EngineFixture {
 protected:
  ClockReader* reader = nullptr;
  void SetUp() override {
    startScene([&](engine::Scene& s) { reader = &s.createObject("clock").addComponent<ClockReader>(); });
    frames(1);
  }
};

// The pause of the offer panels and the pause menu: play stops, the menus'
// real-time clock runs on.
TEST_F(TimeTest, TimeScaleZeroStopsPhysicsFrameTimeAndGameTimeButNotRealTime) {
  const engine::Time& t = engine.time();
  const int stepsBefore = reader->physicsSteps;
  const float gameBefore = t.time();
  const float realBefore = t.realtimeSinceStartup();
  reader->frameTimeSum = 0.0f;
  engine.time().setTimeScale(0.0f);
  runFor(3.0f);
  EXPECT_EQ(reader->physicsSteps, stepsBefore);
  EXPECT_EQ(reader->frameTimeSum, 0.0f);
  EXPECT_EQ(t.deltaTime(), 0.0f);
  EXPECT_EQ(t.time(), gameBefore);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.02f);
  EXPECT_NEAR(t.realtimeSinceStartup() - realBefore, 3.0f, 1e-3f);

  engine.time().setTimeScale(1.0f);
  runFor(1.0f);
  EXPECT_EQ(reader->physicsSteps, stepsBefore + 50);
  EXPECT_NEAR(t.time() - gameBefore, 1.0f, 1e-3f);
}

TEST_F(TimeTest, FixedStepDefaultsToTwoHundredthsAndCanBeSet) {
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);
  engine.time().setFixedDeltaTime(0.01f);
  const int before = reader->physicsSteps;
  runFor(1.0f);
  EXPECT_EQ(reader->physicsSteps - before, 100);
  EXPECT_FLOAT_EQ(reader->stepTime, 0.01f);  // deltaTime reads the step inside a step

  // A step of nothing would never let the accumulator loop end.
  for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    engine.time().setFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.01f) << bad;
  }
}

TEST_F(TimeTest, ScalesAndFramesCountTheWayBehavioursReadThem) {
  engine::Time& t = engine.time();
  t.setTimeScale(0.5f);
  const float gameBefore = t.time();
  const auto framesBefore = t.frameCount();
  frames(10, 0.02f);
  EXPECT_NEAR(t.time() - gameBefore, 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.01f);
  EXPECT_EQ(t.frameCount() - framesBefore, 10);

  // Values no game could mean leave the scale as it was; negatives pause.
  t.setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(t.timeScale(), 0.5f);
  t.setTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);

  EXPECT_EQ(t.targetFrameRate(), 60);
  t.setTargetFrameRate(30);
  EXPECT_EQ(t.targetFrameRate(), 30);
}

}  // namespace
