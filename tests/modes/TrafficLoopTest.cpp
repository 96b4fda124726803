/*
 * Drives traffic vehicles along a waypoint chain in a running engine and checks how they round its
 * end, how a physics body changes when they move, and how they halt for the player. The first
 * fixture has a single car with an optional body; the second adds wheels, a stop zone and the
 * player's rickshaw. Both use a straight eastbound street, so progress can be read from x alone.
 * The tests judge by position, the driver's pointer and which components are enabled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "modes/FlyingAi.h"
#include "modes/carStop.h"
#include "packages/motion/SpinMover.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using modes::FlyingAi;
using packages::SpinMover;

constexpr float kFrameSeconds = 0.02f;  // one physics step a frame

// A chain of waypoints along a street running east, each facing east.
SceneObject& eastboundChain(engine::Scene& s, const std::vector<float>& xs) {
  SceneObject& chain = s.createObject("Loop");
  for (std::size_t i = 0; i < xs.size(); ++i) {
    SceneObject& point = s.createObject("Point " + std::to_string(i), &chain.transform());
    // East is a yaw of 90 from the default north, so a car that takes a point's rotation already
    // faces the next point.
    point.transform().setPositionAndRotation({xs[i], 0, 0}, Quaternion::euler(0, 90, 0));
  }
  return chain;
}

class FlyingAiTest : public testing_support::EngineFixture {
 protected:
  SceneObject* car = nullptr;
  FlyingAi* driver = nullptr;

  // startAt goes into posNo unchecked, which lets a test ask for a start outside the four
  // waypoints.
  void build(int startAt, bool withBody = false) {
    startScene([&](engine::Scene& s) {
      SceneObject& chain = eastboundChain(s, {0, 20, 40, 60});
      car = &s.createObject("Car");
      if (withBody) {
        // A kinematic body is not moved by gravity or contacts, so a change in x comes from the
        // driver.
        car->addComponent<engine::RigidBody>().setIsKinematic(true);
        car->addComponent<engine::BoxCollider>(Vector3{0, 0.8f, 0}, Vector3{1.8f, 1.4f, 4.0f});
      }
      driver = &car->addComponent<FlyingAi>();
      driver->WayPoints = &chain;
      driver->MoveSpeed = 10.0f;
      driver->RotationSpeed = 50.0f;
      driver->posNo = startAt;
    });
  }
  float x() const { return car->transform().position().x; }
};

TEST_F(FlyingAiTest, StartingOnTheThirdOfFourItDrivesToTheLastJumpsToTheFirstAndDrivesTheWholeChain) {
  build(2);
  frames(1, kFrameSeconds);
  // The car starts on waypoint 2, so the first frame already counts it as reached and the list
  // opens with 3.
  std::vector<int> visited{driver->pointer};
  int jumps = 0;
  float lastX = x();
  EXPECT_NEAR(lastX, 40.0f, 0.5f) << "starts on waypoint 2";
  // The cap of 600 frames is 12 seconds, or 120 metres at 10 m/s, and ends the loop if the car
  // gets stuck. The seven entries need only about 70 metres: from 40 to 55, then from 0 to 55.
  for (int frame = 0; frame < 600 && visited.size() < 7; ++frame) {
    frames(1, kFrameSeconds);
    if (driver->pointer != visited.back()) visited.push_back(driver->pointer);
    // Driving east never lowers x, so a drop can only be a jump, and lastX still holds the place
    // the car jumped from.
    if (x() < lastX) {
      ++jumps;
      EXPECT_NEAR(x(), 0.0f, 0.5f) << "a jump lands on the first waypoint";
      EXPECT_GE(lastX, 55.0f) << "and comes only once the last is reached";
    }
    lastX = x();
  }
  EXPECT_EQ(visited, (std::vector<int>{3, 0, 1, 2, 3, 0, 1})) << "2 is reached at once, then 3, then round again";
  EXPECT_EQ(jumps, 2) << "never drives back: each round starts with a jump";
}

TEST_F(FlyingAiTest, AStartPointOutsideTheChainIsLoggedAndTheFirstIsTaken) {
  build(7);
  frames(1, kFrameSeconds);
  EXPECT_TRUE(log.contains("start point 7 is not one of its 4 waypoints", engine::LogLevel::Warning));
  // One frame at 10 m/s covers 0.2 metres, so a car that began on the first waypoint is still
  // within a metre of it.
  EXPECT_LT(x(), 1.0f);
}

TEST_F(FlyingAiTest, ACarWithABodyMovesInThePhysicsStepOnly) {
  build(0, true);
  frames(1, kFrameSeconds);
  const float start = x();
  frames(1, kFrameSeconds * 0.5f);  // too short for a physics step
  EXPECT_EQ(x(), start);
  // The two halves of 0.01 seconds together make one physics step of 0.02, which moves the car 0.2
  // metres.
  frames(1, kFrameSeconds * 0.5f);
  EXPECT_NEAR(x() - start, 10.0f * kFrameSeconds, 1e-3f) << "one step at 10 m/s";
}

// A loop's vehicle whose stop zone reaches ahead of it, and the player's
// rickshaw (a body tagged "Player" whose box is a child) that steps into it.
struct StopCase {
  std::string name;
  bool fourthWheel;    // child 3 a wheel with a SpinMover, or the bodywork without one
  bool withBody;       // a kinematic car others bump into, or a look-only one
};

// The engine fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StopZoneTest : public testing_support::EngineFixture, public testing::WithParamInterface<StopCase> {
 protected:
  SceneObject* car = nullptr;
  FlyingAi* driver = nullptr;
  SceneObject* player = nullptr;
  std::vector<SpinMover*> wheels;

  void SetUp() override {
    const StopCase& c = GetParam();
    startScene([&](engine::Scene& s) {
      SceneObject& chain = eastboundChain(s, {0, 200});
      car = &s.createObject("Tempo");
      if (c.withBody) car->addComponent<engine::RigidBody>().setIsKinematic(true);
      driver = &car->addComponent<FlyingAi>();
      driver->WayPoints = &chain;
      driver->MoveSpeed = 5.0f;
      for (int i = 0; i < 4; ++i) {
        SceneObject& child = s.createObject("Child " + std::to_string(i), &car->transform());
        // Only children that get a SpinMover enter the list, so the wheel checks below hold for
        // three wheels as well as four.
        if (i < 3 || c.fourthWheel) {
          wheels.push_back(&child.addComponent<SpinMover>());
          // One turn a second is 7.2 degrees a frame, so a single frame is enough to show whether
          // a wheel runs.
          wheels.back()->degreesPerSecond = {360, 0, 0};
        }
      }
      SceneObject& zone = s.createObject("Stop Zone", &car->transform());
      // The zone is centred 5 metres ahead and is 4 long, so it covers 3 to 7 metres in front of
      // the car. The player is later placed 6 metres ahead with a box one metre wide, which lies
      // inside that range.
      zone.transform().setLocalPosition({0, 1, 5});
      // A trigger reports what enters it without blocking it.
      zone.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{3, 2, 4}).setIsTrigger(true);
      zone.addComponent<modes::carStop>();

      player = &s.createObject("Rickshaw");
      player->setTag("Player");
      player->transform().setPosition({0, 1, 60});  // far off the street
      player->addComponent<engine::RigidBody>().setIsKinematic(true);
      s.createObject("Body", &player->transform()).addComponent<engine::BoxCollider>(Vector3::zero(), Vector3::one());
    });
    // Gives the components one frame to start before a test measures anything.
    frames(1, kFrameSeconds);
  }
  float x() const { return car->transform().position().x; }
  bool wheelsOn() const {
    for (const SpinMover* w : wheels)
      if (!w->enabled()) return false;
    return true;
  }
  // Not the opposite of wheelsOn: when some wheels run and others do not, both return false, so a
  // vehicle that only half stops or half starts fails its check.
  bool wheelsOff() const {
    for (const SpinMover* w : wheels)
      if (w->enabled()) return false;
    return true;
  }
};

TEST_P(StopZoneTest, HaltsWithItsWheelsStillWhileThePlayerStandsInFrontAndDrivesOnWhenThePlayerLeaves) {
  runFor(1.0f, kFrameSeconds);
  ASSERT_GT(x(), 4.0f) << "drives while the street is clear";
  // The player pulls in just ahead of the car, inside its stop zone.
  player->transform().setPosition(car->transform().position() + Vector3{6, 0, 0});
  // Leaves two frames for the zone to notice the player and switch off the driver and the wheels.
  frames(2, kFrameSeconds);
  EXPECT_FALSE(driver->enabled());
  EXPECT_TRUE(wheelsOff());
  // Position and wheel rotation are later compared exactly, so even one frame of creep or spin
  // during the two seconds fails the test.
  const float halted = x();
  const Quaternion wheelTurn = wheels.front()->transform().localRotation();
  runFor(2.0f, kFrameSeconds);
  EXPECT_EQ(x(), halted) << "stays halted while the player stands there";
  EXPECT_EQ(wheels.front()->transform().localRotation(), wheelTurn) << "and its wheels stand still";

  player->transform().setPosition({0, 1, 60});
  frames(1, kFrameSeconds);
  EXPECT_TRUE(driver->enabled()) << "back on in the frame the player leaves";
  EXPECT_TRUE(wheelsOn());
  // A car with a body is left out here, because its move waits for a physics step that comes after
  // the driver is back on.
  if (!GetParam().withBody) {
    EXPECT_GT(x(), halted) << "a look-only car moves on in that very frame";
  }
  frames(1, kFrameSeconds);
  EXPECT_GT(x(), halted) << "and a car with a body at the next physics step";
  EXPECT_NE(wheels.front()->transform().localRotation(), wheelTurn);
}

const StopCase kStopCases[] = {
    {"FourWheelerWithABody", true, true},
    {"ThreeWheelerWithABody", false, true},
    {"ThreeWheelerLookOnly", false, false},
};

INSTANTIATE_TEST_SUITE_P(Vehicles, StopZoneTest, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& tested) { return tested.param.name; });

}  // namespace
