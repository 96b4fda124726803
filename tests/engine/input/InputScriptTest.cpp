#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Input;
using engine::InputScript;

TEST(InputScriptTest, PlaysKeysPointerAndAxesAtTheirTimes) {
  std::string error;
  auto script = InputScript::parse(
      "# drive off\n"
      "0.0 key down w\n"
      "0.5 key up w   # let go\n"
      "1.0 hold 0.25 left shift\n"
      "1.0 tap 640 360\n"
      "2.0 axis Horizontal -0.5\n"
      "3.0 end\n",
      error);
  ASSERT_TRUE(script) << error;
  Input input;
  script->playUntil(0.0, input);
  input.beginFrame();
  EXPECT_TRUE(input.getKey("w"));
  EXPECT_TRUE(input.getKeyDown("w"));

  script->playUntil(1.0, input);
  input.beginFrame();
  EXPECT_FALSE(input.getKey("w"));
  EXPECT_TRUE(input.getKeyUp("w"));
  EXPECT_TRUE(input.getKey("left shift"));
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 640.0f);

  script->playUntil(1.3, input);
  input.beginFrame();
  EXPECT_FALSE(input.getKey("left shift"));
  EXPECT_TRUE(input.pointerReleased());

  script->playUntil(2.0, input);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
  EXPECT_FALSE(script->finished(2.5));
  script->playUntil(3.0, input);
  EXPECT_TRUE(script->finished(3.0));
}

TEST(InputScriptTest, ErrorsNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"abc key down w", "line 1: expected a time"},
      {"\n-1 key down w", "line 2: expected a time"},
      {"1 key press w", "line 1: expected key down, key up or key tap"},
      {"1 key down", "line 1: expected a key name"},
      {"1 tap 10", "line 1: expected two numbers"},
      {"1 pointer down 1 2 3", "line 1: expected two numbers"},
      {"1 jump", "line 1: unknown event \"jump\""},
      {"1 axis Vertical lots", "line 1: expected an axis name and a value"},
      {"1 end now", "line 1: nothing may follow end"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(InputScriptTest, APressAndReleaseInOneFrameStillCountsAsAPress) {
  Input input;
  input.pressKey("space");
  input.releaseKey("space");
  input.beginFrame();
  EXPECT_TRUE(input.getKeyDown("space"));
  EXPECT_FALSE(input.getKey("space"));
  input.beginFrame();
  EXPECT_FALSE(input.getKeyDown("space"));
}

}  // namespace

namespace {

TEST(InputTest, TheWheelReadsAsTheLastFramesMovementOnly) {
  engine::Input input;
  input.scroll(1.0f);
  input.scroll(2.0f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.scrollDelta(), 3.0f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.scrollDelta(), 0.0f);
}

}  // namespace
