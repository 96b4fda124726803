/*
 * Replays the events recorded from one input into a second one and compares everything a game
 * would read from the two. Device calls on the live input fill the sink, apply feeds them to the
 * copy, and then both begin a frame. Pressed and released states last for one frame, so the two
 * must stay in step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"

namespace {

using Kind = engine::InputEvent::Kind;

// What a device does to one input, recorded, and applied to another, leaves
// both reading the same, frame after frame.
TEST(InputEventTest, RecordedDeviceInputsAppliedElsewhereReadTheSame) {
  engine::Input live, copy;
  std::vector<engine::InputEvent> recorded;
  live.setEventSink(&recorded);
  const auto frames = std::vector<std::function<void(engine::Input&)>>{
      [](engine::Input& in) {
        in.pressKey("w");
        in.movePointer({100.0f, 200.0f});
        in.setAxis("Horizontal", -0.5f);
      },
      [](engine::Input& in) {
        in.pressPointer({110.0f, 210.0f});
        in.scroll(2.0f);
        in.pressKey("left shift");
      },
      [](engine::Input& in) {
        in.releasePointer({120.0f, 220.0f});
        in.releaseKey("w");
      },
      [](engine::Input& in) { in.releaseAll(); },
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Without this the events of earlier frames would be applied to the copy again.
    recorded.clear();
    frames[i](live);
    for (const auto& e : recorded) copy.apply(e);
    // Both frames begin after the events went in, so the same presses and releases become visible
    // on each side.
    live.beginFrame();
    copy.beginFrame();
    for (const char* key : {"w", "left shift"}) {
      EXPECT_EQ(copy.getKey(key), live.getKey(key)) << key;
      EXPECT_EQ(copy.getKeyDown(key), live.getKeyDown(key)) << key;
      EXPECT_EQ(copy.getKeyUp(key), live.getKeyUp(key)) << key;
    }
    EXPECT_EQ(copy.pointerPosition().x, live.pointerPosition().x);
    EXPECT_EQ(copy.pointerPosition().y, live.pointerPosition().y);
    EXPECT_EQ(copy.pointerHeld(), live.pointerHeld());
    EXPECT_EQ(copy.pointerPressed(), live.pointerPressed());
    EXPECT_EQ(copy.pointerReleased(), live.pointerReleased());
    EXPECT_EQ(copy.scrollDelta(), live.scrollDelta());
    EXPECT_EQ(copy.getAxis("Horizontal"), live.getAxis("Horizontal"));
  }
  // Without a sink nothing is kept.
  live.setEventSink(nullptr);
  recorded.clear();
  // The key still goes to the live input, but the vector must stay empty now that it is detached.
  live.pressKey("space");
  EXPECT_TRUE(recorded.empty());
}

}  // namespace
