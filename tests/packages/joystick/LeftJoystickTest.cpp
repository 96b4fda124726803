// The walking stick on a 1280x720 canvas (screen pixels are canvas units
// with y turned over): the finger on its pad, the pad following the finger,
// and the keyboard and gamepad feeding the same direction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/UIBuilders.h"
#include "packages/joystick/LeftJoystick.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using packages::LeftJoystick;

constexpr float kScreenHeight = 720.0f;
// Each part of a unit vector at 45 degrees: 0.7071² + 0.7071² = 1.
const float kRim45 = std::sqrt(0.5f);

// Builds one stick on a full-screen panel and drives it through the engine's input. The pointers
// below refer to parts of the scene, so they are usable only while that scene is loaded.
class LeftJoystickTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](engine::Scene&) {});
    auto& canvas = engine::ui::makeCanvas(scene(), "Canvas");
    auto& screen = engine::ui::makePanel(canvas.sceneObject(), "Screen", engine::ui::Layout::fill());
    stick = &packages::buildLeftJoystick(screen);
    // The frame lets the stick start up before a test looks at it; the pivot, anchors and start
    // position read in the first test are the ones found after this frame.
    frames(1);
    pad = stick->sceneObject().getComponent<engine::UIRect>();
    knob = stick->joystickKnobImage->sceneObject().getComponent<engine::UIRect>();
  }
  // The pad's centre and half its size in screen pixels (y down).
  Vector2 centre() const {
    const engine::Rect r = pad->screenRect();
    return r.center();
  }
  float radius() const { return pad->screenRect().width * 0.5f; }
  // Each pointer helper runs a frame, so the stick handles one event before the next arrives.
  void press(Vector2 p) {
    engine.input().pressPointer(p);
    frames(1);
  }
  void moveTo(Vector2 p) {
    engine.input().movePointer(p);
    frames(1);
  }
  void release(Vector2 p) {
    engine.input().releasePointer(p);
    frames(1);
  }
  // Pressed at the centre and dragged by an offset in stick units (y up).
  void dragBy(Vector2 stickUnits) {
    press(centre());
    // The y part is negated because stick units count upwards and screen pixels downwards: an
    // offset of {0, 0.5} puts the finger half a radius higher, at a smaller y.
    moveTo(centre() + Vector2{stickUnits.x * radius(), -stickUnits.y * radius()});
  }
  LeftJoystick* stick = nullptr;
  engine::UIRect* pad = nullptr;
  engine::UIRect* knob = nullptr;
};

TEST_F(LeftJoystickTest, StartKeepsThePadWhereItWasPinnedByItsBottomRightCorner) {
  EXPECT_EQ(pad->pivot, (Vector2{1.0f, 0.0f}));
  EXPECT_EQ(pad->anchorMin, (Vector2{0.0f, 0.0f}));
  EXPECT_EQ(pad->anchorMax, (Vector2{0.0f, 0.0f}));
  const engine::Rect r = pad->canvasRect();
  EXPECT_NEAR(r.xMin(), 40.0f, 1e-3f);
  EXPECT_NEAR(r.yMin(), 40.0f, 1e-3f);
  // With the pivot at {1, 0} and both anchors at the canvas's bottom left corner, the pad's
  // position is its bottom right corner in canvas units, hence xMax and yMin.
  EXPECT_NEAR(stick->bgImageStartPosition.x, r.xMax(), 1e-3f);
  EXPECT_NEAR(stick->bgImageStartPosition.y, r.yMin(), 1e-3f);
  EXPECT_EQ(stick->GetInputDirection(), Vector3::zero());
  EXPECT_FALSE(log.contains("There is no joystick", engine::LogLevel::Error));
}

struct FingerCase {
  std::string name;
  Vector2 offset;  // from the pad's centre, in pad radii, y up
  Vector3 input;
  // Length of the raw offset before it is cut to the unit circle, in pad radii.
  float unNormalizedLength;
};

class LeftJoystickFinger : public LeftJoystickTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(LeftJoystickFinger, GivesTheDirectionInsideTheUnitCircle) {
  const FingerCase& c = GetParam();
  // Set before the drag, because a movable pad would follow a finger past the rim and the knob and
  // offset would no longer be measured from a pad at rest.
  stick->joystickStaysInFixedPosition = true;
  dragBy(c.offset);
  EXPECT_NEAR(stick->inputVector.x, c.input.x, 1e-3f);
  EXPECT_NEAR(stick->inputVector.y, c.input.y, 1e-3f);
  EXPECT_EQ(stick->inputVector.z, 0.0f);
  // For an offset of {1, 1} the raw length stays 1.414 while the direction above is cut to 0.7071
  // on each axis.
  EXPECT_NEAR(stick->unNormalizedInput.magnitude(), c.unNormalizedLength, 1e-3f);
  EXPECT_TRUE(stick->touched());
  // The knob shows the direction: the pad's size over the handle distance at the rim.
  const float reach = pad->size().x / static_cast<float>(stick->joystickHandleDistance);
  EXPECT_NEAR(knob->anchoredPosition.x, c.input.x * reach, 1e-2f);
  EXPECT_NEAR(knob->anchoredPosition.y, c.input.y * reach, 1e-2f);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. LeftDown is a 3-4-5 triangle, which gives its length of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Points, LeftJoystickFinger,
    ::testing::Values(FingerCase{"Centre", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f},
                      FingerCase{"RightRim", {1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f},
                      FingerCase{"HalfUp", {0.0f, 0.5f}, {0.0f, 0.5f, 0.0f}, 0.5f},
                      FingerCase{"LeftDown", {-0.3f, -0.4f}, {-0.3f, -0.4f, 0.0f}, 0.5f},
                      FingerCase{"At45DegreesOnTheRim", {kRim45, kRim45}, {kRim45, kRim45, 0.0f}, 1.0f},
                      // Past the rim the direction is cut to length 1; the raw one is kept.
                      FingerCase{"PastTheRimAt45Degrees", {1.0f, 1.0f}, {kRim45, kRim45, 0.0f}, std::sqrt(2.0f)},
                      FingerCase{"FarPastTheTop", {0.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, 3.0f}),
    [](const ::testing::TestParamInfo<FingerCase>& param) { return param.param.name; });

TEST_F(LeftJoystickTest, LettingGoStopsAndRecentresTheKnob) {
  dragBy({0.6f, 0.2f});
  // Makes sure the stick was really deflected, here by about 0.63, so that the zero after the
  // release means something.
  ASSERT_GT(stick->inputVector.magnitude(), 0.5f);
  release(centre());
  EXPECT_EQ(stick->GetInputDirection(), Vector3::zero());
  EXPECT_FALSE(stick->touched());
  EXPECT_EQ(knob->anchoredPosition, Vector2::zero());
}

TEST_F(LeftJoystickTest, AFixedPadStaysPutWhenTheFingerPassesTheRim) {
  stick->joystickStaysInFixedPosition = true;
  const engine::Rect before = pad->canvasRect();
  dragBy({2.5f, 0.0f});
  moveTo(centre() + Vector2{4.0f * radius(), 0.0f});
  // Compared exactly, without a tolerance, because a fixed pad should not be moved at all.
  EXPECT_EQ(pad->canvasRect().xMin(), before.xMin());
  EXPECT_EQ(pad->canvasRect().yMin(), before.yMin());
}

TEST_F(LeftJoystickTest, AMovablePadFollowsTheFingerWithinTheLeftHalfOfTheScreen) {
  const engine::Rect before = pad->canvasRect();
  const Vector2 start = centre();
  press(start);
  // Inside the rim the pad stays; the step that takes the finger past it
  // brings the pad along by that step.
  moveTo(start + Vector2{radius() * 0.9f, 0.0f});
  EXPECT_EQ(pad->canvasRect().xMin(), before.xMin());
  moveTo(start + Vector2{radius() * 0.9f + 30.0f, 0.0f});
  EXPECT_NEAR(pad->canvasRect().xMin() - before.xMin(), 30.0f, 1e-3f);
  // The offset is measured from where the pad stood before this step, so it is past the rim and
  // cut to 1. Measured from the pad's new place, 30 pixels on, it would be only 0.9.
  EXPECT_NEAR(stick->inputVector.x, 1.0f, 1e-3f);

  // However far the finger goes, the pad keeps to the left half and on the screen.
  const Vector2 corners[] = {{1270.0f, 5.0f}, {1270.0f, 715.0f}, {5.0f, 715.0f}, {5.0f, 5.0f}, {900.0f, 300.0f}};
  for (const Vector2 p : corners) {
    // The finger stays down throughout and takes ten steps from the start point to each target, so
    // the pad is pushed against its limits by a run of moves and not by one jump.
    for (int i = 1; i <= 10; ++i) moveTo(start + (p - start) * (static_cast<float>(i) / 10.0f));
    const engine::Rect r = pad->canvasRect();
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_GE(r.xMin(), -1e-3f);
    // Half of the 1280 canvas width. The targets above are screen pixels with y down, whereas
    // these limits are canvas units with y up; the small tolerance allows for rounding.
    EXPECT_LE(r.xMax(), 640.0f + 1e-3f);
    EXPECT_GE(r.yMin(), -1e-3f);
    EXPECT_LE(r.yMax(), kScreenHeight + 1e-3f);
  }
}

struct KeyCase {
  std::string name;
  std::vector<std::string> keys;
  Vector3 input;
};

class LeftJoystickKeys : public LeftJoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LeftJoystickKeys, DriveTheSameDirection) {
  // All keys go down before the frame runs, so the stick sees them together. W and D then add up
  // to {1, 1}, which is cut to 0.7071 each, and W and S add up to nothing.
  for (const auto& key : GetParam().keys) engine.input().pressKey(key);
  frames(1);
  EXPECT_NEAR(stick->inputVector.x, GetParam().input.x, 1e-4f);
  EXPECT_NEAR(stick->inputVector.y, GetParam().input.y, 1e-4f);
  for (const auto& key : GetParam().keys) engine.input().releaseKey(key);
  frames(1);
  EXPECT_EQ(stick->inputVector, Vector3::zero()) << "released keys stop the walk";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, LeftJoystickKeys,
                         ::testing::Values(KeyCase{"W", {"w"}, {0.0f, 1.0f, 0.0f}},
                                           KeyCase{"A", {"a"}, {-1.0f, 0.0f, 0.0f}},
                                           KeyCase{"S", {"s"}, {0.0f, -1.0f, 0.0f}},
                                           KeyCase{"D", {"d"}, {1.0f, 0.0f, 0.0f}},
                                           KeyCase{"UpArrow", {"up"}, {0.0f, 1.0f, 0.0f}},
                                           // Two keys make the stick's 45 degrees at the rim.
                                           KeyCase{"WAndD", {"w", "d"}, {kRim45, kRim45, 0.0f}},
                                           KeyCase{"SAndA", {"s", "a"}, {-kRim45, -kRim45, 0.0f}},
                                           KeyCase{"WAndSCancel", {"w", "s"}, {0.0f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST_F(LeftJoystickTest, AGamepadStickCountsPastItsDeadZone) {
  engine.input().setAxis("Horizontal", 0.6f);
  engine.input().setAxis("Vertical", -0.3f);
  frames(1);
  // Past the dead zone the values come through as they are, not rescaled from its edge.
  EXPECT_NEAR(stick->inputVector.x, 0.6f, 1e-4f);
  EXPECT_NEAR(stick->inputVector.y, -0.3f, 1e-4f);
  engine.input().setAxis("Horizontal", 0.08f);
  engine.input().setAxis("Vertical", 0.05f);
  frames(1);
  EXPECT_EQ(stick->inputVector, Vector3::zero()) << "a stick resting off centre does not walk";
  engine.input().setAxis("Horizontal", 1.0f);
  engine.input().setAxis("Vertical", 1.0f);
  frames(1);
  // Both axes at full would give a length of 1.414; the gamepad is held to the unit circle like
  // the finger.
  EXPECT_NEAR(stick->inputVector.magnitude(), 1.0f, 1e-4f);
}

TEST_F(LeftJoystickTest, AFingerOnThePadOverridesTheKeys) {
  engine.input().pressKey("w");
  frames(1);
  dragBy({1.0f, 0.0f});
  EXPECT_NEAR(stick->inputVector.x, 1.0f, 1e-3f);
  // Zero shows that the finger replaces the held key. Were the two added, the direction would be
  // {0.7071, 0.7071}.
  EXPECT_NEAR(stick->inputVector.y, 0.0f, 1e-3f);
  release(centre());
  EXPECT_NEAR(stick->inputVector.y, 1.0f, 1e-4f) << "the key still held takes over again";
}

TEST_F(LeftJoystickTest, APadWithoutAKnobSaysSo) {
  engine::Scene& s = scene();
  auto& canvas = engine::ui::makeCanvas(s, "Other");
  auto& bare = engine::ui::makeImage(canvas.sceneObject(), "Bare", engine::ui::Layout::centered({100.0f, 100.0f}), "dot");
  // This object has an image of its own but no knob, so after the start-up frame only the message
  // about the handle may appear.
  bare.sceneObject().addComponent<LeftJoystick>();
  frames(1);
  EXPECT_TRUE(log.contains("There is no joystick handle image attached to this script.", engine::LogLevel::Error));
  EXPECT_FALSE(log.contains("There is no joystick image attached", engine::LogLevel::Error));
}

}  // namespace
