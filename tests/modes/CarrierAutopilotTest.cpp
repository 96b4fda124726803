#include <string>

#include <gtest/gtest.h>

#include "modes/CarrierAutopilot.h"

namespace {

// The stick the autopilot pushes: up walks the way the figure faces, right
// turns it right, whatever way the figure faces in the world.
TEST(CarrierAutopilotTest, TheStickPointsTheWayToGoSeenFromTheFigure) {
  struct Case {
    const char* name;
    engine::Vector3 direction;
    float heading;  // degrees
    float x, y;
  };
  const Case cases[] = {
      {"ahead, facing +z", {0.0f, 0.0f, 5.0f}, 0.0f, 0.0f, 1.0f},
      {"to the right, facing +z", {3.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0.0f},
      {"behind, facing +z", {0.0f, 0.0f, -2.0f}, 0.0f, 0.0f, -1.0f},
      {"ahead, facing +x", {4.0f, 0.0f, 0.0f}, 90.0f, 0.0f, 1.0f},
      {"to the left, facing -z", {4.0f, 0.0f, 0.0f}, 180.0f, -1.0f, 0.0f},
      {"ahead past a full turn", {0.0f, 0.0f, 1.0f}, 360.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const engine::Vector3 stick = modes::CarrierAutopilot::stickToward(c.direction, c.heading);
    EXPECT_NEAR(stick.x, c.x, 1e-4f) << c.name;
    EXPECT_NEAR(stick.y, c.y, 1e-4f) << c.name;
  }
}

}  // namespace
