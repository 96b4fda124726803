#include "engine/input/DeviceAxes.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"

namespace {

using engine::DeviceAxes;
using engine::Input;

void frame(DeviceAxes& axes, Input& input, float seconds = 0.05f) {
  input.beginFrame();
  axes.update(input, seconds);
}

TEST(KeyAxisTest, EasesInFallsBackAndSnapsThroughZero) {
  engine::KeyAxis axis;
  // Rises at 3 a second, never past 1.
  EXPECT_FLOAT_EQ(axis.step(1, 0.1f), 0.3f);
  EXPECT_FLOAT_EQ(axis.step(1, 0.1f), 0.6f);
  EXPECT_FLOAT_EQ(axis.step(1, 1.0f), 1.0f);
  // Released: falls back at the gravity rate and stops at rest.
  EXPECT_FLOAT_EQ(axis.step(0, 0.1f), 0.7f);
  EXPECT_FLOAT_EQ(axis.step(0, 1.0f), 0.0f);
  // Reversed: jumps to zero first, then moves the other way.
  axis.step(1, 1.0f);
  EXPECT_FLOAT_EQ(axis.step(-1, 0.1f), -0.3f);
  axis.snap = false;
  axis.value = 1.0f;
  EXPECT_FLOAT_EQ(axis.step(-1, 0.1f), 0.7f);
  // A frame of negative or no time moves nothing.
  EXPECT_FLOAT_EQ(axis.step(-1, -1.0f), 0.7f);
}

TEST(DeviceAxesTest, ArrowsAndWasdDriveBothAxesWithThreeKeysHeld) {
  Input input;
  DeviceAxes axes;
  input.pressKey("a");
  input.pressKey("d");
  input.pressKey("w");
  for (int i = 0; i < 10; ++i) frame(axes, input);
  // Left and right together cancel; up still counts: no key is lost.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
  input.releaseKey("d");
  for (int i = 0; i < 10; ++i) frame(axes, input);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
  input.releaseKey("a");
  input.releaseKey("w");
  input.pressKey("down");
  input.pressKey("right");
  frame(axes, input, 0.1f);
  EXPECT_NEAR(input.getAxis("Vertical"), -0.3f, 1e-5f);
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f);
}

TEST(DeviceAxesTest, AnIdleKeyboardLeavesOtherWritersAlone) {
  Input input;
  DeviceAxes axes;
  input.setAxis("Horizontal", 0.8f);  // an on-screen button holding the axis
  for (int i = 0; i < 5; ++i) frame(axes, input);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.8f);
  // Once the keys have moved the axis, it is brought back to rest once.
  input.pressKey("d");
  frame(axes, input, 1.0f);
  input.releaseKey("d");
  frame(axes, input, 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
  input.setAxis("Horizontal", -0.5f);
  frame(axes, input);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
}

TEST(DeviceAxesTest, APushedPadWinsOverTheKeysAndItsDeadZoneIsIgnored) {
  Input input;
  DeviceAxes axes;
  input.pressKey("left");
  axes.setPad("Horizontal", 0.6f);
  frame(axes, input, 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.6f);
  axes.setPad("Horizontal", 0.1f);  // inside the dead zone: the keys speak
  frame(axes, input, 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
  axes.setPad("Vertical", 7.0f);
  frame(axes, input);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
}

TEST(TouchInputTest, DragsBecomeAxesAndAHeldStillPointerReadsZero) {
  Input input;
  engine::TouchInput touch;
  touch.pixelsPerUnit = 20.0f;
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 0.0f);
  input.pressPointer({100.0f, 100.0f});
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 0.0f) << "a press alone is no drag";
  input.movePointer({110.0f, 90.0f});
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(touch.GetAxis("Vertical"), 0.5f) << "dragging up is positive";
  input.movePointer({0.0f, 90.0f});
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), -1.0f) << "a fast drag is clamped";
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 0.0f);
  input.movePointer({50.0f, 90.0f});
  input.releasePointer({50.0f, 90.0f});
  touch.update(input);
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(touch.GetAxis("Mouse X"), 0.0f);
}

TEST(InputTest, ADesktopHasNoAcceleration) {
  Input input;
  EXPECT_EQ(input.acceleration(), engine::Vector3::zero());
}

}  // namespace
