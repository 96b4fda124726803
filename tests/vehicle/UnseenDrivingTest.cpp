#include <gtest/gtest.h>

#include "VehicleTestScene.h"
#include "engine/math/Quaternion.h"

namespace {

using vehicle::Kestro_CarControllerV3;

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
  float speed = 0.0f;
};

class UnseenDrivingTest : public vehicle_testing::VehicleFixture {
 protected:
  // Pulls away hard, turns and brakes, so the body squats, rolls and dips
  // and every lamp comes on, then reads where the rickshaw ended up.
  Pose drive(bool framesDrawn) {
    engine.scenes().unloadAll();
    engine.setFramesDrawn(framesDrawn);
    Kestro_CarControllerV3& car = rickshawOnGround(2);
    holdGas(1.0f);
    runFor(3.0f);
    engine.input().setAxis("Horizontal", 0.7f);
    runFor(1.5f);
    holdGas(-1.0f);
    engine.input().setAxis("Horizontal", 0.0f);
    runFor(1.5f);
    holdGas(0.0f);
    return {car.transform().position(), car.transform().rotation(), car.speed};
  }
};

// The wheel models, the body's lean and the lamps only show; a run that draws
// nothing skips them and must drive exactly as a watched one, to the bit.
TEST_F(UnseenDrivingTest, ARunNobodyWatchesDrivesExactlyAsAWatchedOne) {
  const Pose watched = drive(true);
  const Pose unseen = drive(false);
  ASSERT_GT(engine::Vector3::distance(watched.position, engine::Vector3::zero()), 10.0f) << "it drove somewhere";
  EXPECT_EQ(unseen.position.x, watched.position.x);
  EXPECT_EQ(unseen.position.y, watched.position.y);
  EXPECT_EQ(unseen.position.z, watched.position.z);
  EXPECT_EQ(unseen.rotation.x, watched.rotation.x);
  EXPECT_EQ(unseen.rotation.y, watched.rotation.y);
  EXPECT_EQ(unseen.rotation.z, watched.rotation.z);
  EXPECT_EQ(unseen.rotation.w, watched.rotation.w);
  EXPECT_EQ(unseen.speed, watched.speed);
}

}  // namespace
