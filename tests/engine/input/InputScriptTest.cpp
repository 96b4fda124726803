/*
 * Covers timed input scripts, from parsing text to playing it into an input, and then two rules of
 * the input itself. Parse gives either a script or an error text, and playUntil sends the events
 * due up to the given time. Key and pointer changes are read after beginFrame, so the tests play
 * first, begin the frame and then look. The last tests show that short presses and wheel turns
 * between two frames are not lost.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

#include <string>
#include <vector>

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

  // Plays both the release due at 0.5 and the events due at exactly 1.0, as the limit is
  // inclusive.
  script->playUntil(1.0, input);
  input.beginFrame();
  EXPECT_FALSE(input.getKey("w"));
  EXPECT_TRUE(input.getKeyUp("w"));
  EXPECT_TRUE(input.getKey("left shift"));
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 640.0f);

  // The hold began at 1.0 and lasts 0.25, so its release is due at 1.25. The release of the tap
  // has come due by now as well.
  script->playUntil(1.3, input);
  input.beginFrame();
  EXPECT_FALSE(input.getKey("left shift"));
  EXPECT_TRUE(input.pointerReleased());

  script->playUntil(2.0, input);
  // Read without beginning a frame: an axis value counts at once, unlike the key edges above.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
  // The last event before the end was at 2.0, yet the script runs on until its end time of 3.0.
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
    // Looks for the expected words anywhere in the error, so text around them may change freely.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

// A script with a mistake is refused, never played half-understood; the
// error quotes the line short and printable, whatever it holds.
TEST(InputScriptTest, MistakesAScriptCouldHideAreRefusedWithAShortQuote) {
  struct Case {
    std::string name;
    std::string text;
    std::string expected;
  };
  // The hold case starts at 10 and would end at 86410 seconds, past the 86400 of a day, though its
  // start is in range. The binary case gives its length because the 14 bytes include the literal's
  // closing null.
  const std::vector<Case> cases = {
      {"unknown key", "1 key down jump", "line 1: unknown key \"jump\""},
      {"unknown held key", "1 hold 2 leftshift", "unknown key \"leftshift\""},
      {"unknown axis", "1 axis Sideways 0.5", "unknown axis \"Sideways\""},
      {"axis past 1", "1 axis Horizontal 1.5", "an axis value runs from -1 to 1"},
      {"axis infinite", "1 axis Vertical inf", "expected an axis name and a value"},
      {"tap off the right", "1 tap 1281 10", "off the 1280x720 screen"},
      {"tap above", "1 tap 10 -1", "off the 1280x720 screen"},
      {"pointer off screen", "1 pointer move 5000 10", "off the 1280x720 screen"},
      {"hex time", "0x10 key down w", "expected a time"},
      {"time past a day", "1e38 key down w", "a time past a day"},
      {"hold past a day", "10 hold 86400 w", "past a day"},
      {"empty script", "# only a comment\n\n", "the script has no events"},
      {"binary bytes", std::string("1 key down \x01\xff", 14), "\\x01\\xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The byte 0xff fails this check whether char is signed or not: as a negative number it is
    // below the space, as 255 it is above 0x7f.
    for (char byte : error) EXPECT_TRUE(byte >= ' ' && byte < 0x7f) << "raw byte in: " << error;
  }

  std::string error;
  // A key name of about a million letters must not end up whole in the message.
  EXPECT_FALSE(InputScript::parse("1 key down " + std::string(1 << 20, 'q'), error));
  EXPECT_LT(error.size(), 200u) << "a long bad line is quoted short";
  EXPECT_FALSE(InputScript::parse("1 " + std::string(1000, '\xff'), error));
  EXPECT_LT(error.size(), 200u) << "bytes shown escaped still make a short quote: " << error;
}

TEST(InputScriptTest, PointsOfTheReferenceScreenLandScaledOnTheRealOne) {
  std::string error;
  auto script = InputScript::parse("0 tap 1280 720\n0 pointer move 640 360\n", error);
  ASSERT_TRUE(script) << error;
  // Set before playing, since the points are scaled for this size: 1920 / 1280 is 1.5, so 640
  // becomes 960 and 360 becomes 540.
  script->setScreenSize({1920.0f, 1080.0f});
  Input input;
  script->playUntil(0.0, input);
  // Both events are due at 0, and the move is written second, so its point is the one that
  // remains.
  EXPECT_FLOAT_EQ(input.pointerPosition().x, 960.0f);
  EXPECT_FLOAT_EQ(input.pointerPosition().y, 540.0f);
}

TEST(InputScriptTest, APressAndReleaseInOneFrameStillCountsAsAPress) {
  Input input;
  input.pressKey("space");
  input.releaseKey("space");
  input.beginFrame();
  // The press is reported for one frame even though the key is already up, so a quick tap between
  // two frames still reaches the game.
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
  // Turns between two frames add up, 1 + 2 = 3, and the next frame starts from zero again.
  EXPECT_FLOAT_EQ(input.scrollDelta(), 3.0f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.scrollDelta(), 0.0f);
}

}  // namespace
