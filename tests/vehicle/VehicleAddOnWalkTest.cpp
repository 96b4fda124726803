#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "engine/scene/Behaviour.h"
#include "vehicle/CarControllerCore.h"

namespace {

using vehicle::CarControllerCore;
using vehicle::VehicleAddOn;

// Counts what the vehicle tells it; on its first frame it may join a second
// add-on to the vehicle and start the engine, whose start is told to every
// add-on while the frame's own round is still going.
struct CountingAddOn : engine::Behaviour, VehicleAddOn {
  int framesSeen = 0;
  int startsSeen = 0;
  bool joinsAnotherAndStarts = false;
  CountingAddOn* joined = nullptr;
  void vehicleFrame(CarControllerCore& car) override {
    if (++framesSeen == 1 && joinsAnotherAndStarts) {
      joined = &sceneObject().addComponent<CountingAddOn>();
      car.StartEngine();
    }
  }
  void vehicleEngineStarting(CarControllerCore&) override { ++startsSeen; }
};

class VehicleAddOnWalkTest : public vehicle_testing::VehicleFixture {};

// The add-ons told are the ones on the vehicle when each round began: one
// joined during a round waits for the next, one removed hears no more, and a
// round started inside another is told about the newcomer at once.
TEST_F(VehicleAddOnWalkTest, EachRoundTellsTheAddOnsOnTheVehicleWhenItBegan) {
  CarControllerCore& car = rickshawOnGround();
  auto& first = car.sceneObject().addComponent<CountingAddOn>();
  first.joinsAnotherAndStarts = true;
  frames(1);
  ASSERT_NE(first.joined, nullptr);
  EXPECT_EQ(first.framesSeen, 1);
  EXPECT_EQ(first.joined->framesSeen, 0) << "joined during the frame's round";
  EXPECT_EQ(first.startsSeen, 1);
  EXPECT_EQ(first.joined->startsSeen, 1) << "the start's round began after it joined";

  frames(2);
  EXPECT_EQ(first.framesSeen, 3);
  EXPECT_EQ(first.joined->framesSeen, 2);

  CountingAddOn& second = *first.joined;
  scene().destroy(first);
  frames(2);
  EXPECT_EQ(second.framesSeen, 4);
}

}  // namespace
