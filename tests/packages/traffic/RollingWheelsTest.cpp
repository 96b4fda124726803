#include "packages/traffic/RollingWheels.h"

#include <gtest/gtest.h>

#include <numbers>

#include "EngineFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Vector3;

class RollingWheelsTest : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* vehicle = nullptr;
  engine::SceneObject* wheel = nullptr;
  packages::RollingWheels* rolling = nullptr;
  static constexpr float kRadius = 0.5f;  // metres

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      vehicle = &s.createObject("Vehicle");
      wheel = &s.createObject("Wheel", &vehicle->transform());
      wheel->transform().setLocalPosition({0.0f, kRadius, 1.0f});
      rolling = &vehicle->addComponent<packages::RollingWheels>();
      rolling->wheels.emplace_back(*wheel);
      rolling->wheelRadius = kRadius;
    });
    frames(1);
  }
  // Where the wheel's top point has gone, in the vehicle's space, less the axle.
  Vector3 topOfWheel() const { return wheel->transform().localRotation() * Vector3{0.0f, kRadius, 0.0f}; }
};

// A quarter of the tyre's round rolled forward turns the wheel a quarter,
// its top going forward; whichever way the vehicle faces; a jump turns nothing.
TEST_F(RollingWheelsTest, TurnsAsFarAsTheVehicleRolls) {
  const float quarter = 0.5f * std::numbers::pi_v<float> * kRadius;
  struct Case {
    const char* what;
    float yaw;        // degrees the vehicle faces
    float rolled;     // metres along its forward
    float degrees;    // expected turn
  };
  const Case cases[] = {{"forwards", 0.0f, quarter, 90.0f},
                        {"facing the other way", 180.0f, quarter, 90.0f},
                        {"backwards", 0.0f, -quarter, -90.0f},
                        {"put somewhere anew", 0.0f, 50.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wheel->transform().setLocalRotation(engine::Quaternion::identity());
    vehicle->transform().setRotation(engine::Quaternion::euler(0.0f, c.yaw, 0.0f));
    frames(1);
    const float before = rolling->turnedDegrees();
    const Vector3 start = vehicle->transform().position();
    const Vector3 step = vehicle->transform().forward() * (c.rolled / 10.0f);
    for (int i = 1; i <= 10; ++i) {
      // A jump is one move; a roll is spread over frames.
      if (c.degrees == 0.0f && i > 1) break;
      vehicle->transform().setPosition(c.degrees == 0.0f ? start + vehicle->transform().forward() * c.rolled
                                                         : start + step * static_cast<float>(i));
      frames(1);
    }
    EXPECT_NEAR(rolling->turnedDegrees() - before, c.degrees, 0.5f);
    if (c.degrees > 0.0f) {
      EXPECT_NEAR(topOfWheel().z, kRadius, 0.01f) << "the top rolls forward";
      EXPECT_NEAR(topOfWheel().y, 0.0f, 0.01f);
    }
  }
}

}  // namespace
