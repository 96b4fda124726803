/*
 * Checks the level countdown by playing real frames and reading the text on its display. The
 * fixture builds the clock, its warning animator and the loss objects inside the extra hook, then
 * starts the level. After that the tests follow the clock through minute changes, the red warning,
 * time running out and a win that stops it. The formatting is tested apart, without a scene.
 */
#include <gtest/gtest.h>

#include "LevelSceneKit.h"
#include "engine/ui/Animator.h"
#include "play/Gameplaytime.h"

namespace {

using play_test::keys::kLevelNo;
using play_test::keys::kModeNo;

class GameplaytimeTest : public play_test::LevelSceneFixture {
 protected:
  play::Gameplaytime* timer = nullptr;
  engine::UIText* display = nullptr;
  engine::Animator* warning = nullptr;
  engine::SceneObject* timeFail = nullptr;
  engine::SceneObject* posLoose = nullptr;

  void startOnLevel(int level) {
    progressStore().setInt(kModeNo, 2);
    progressStore().setInt(kLevelNo, level);
    extra = [this](engine::Scene& s, play::GameController& c) {
      auto& clock = s.createObject("TimeText");
      display = &clock.addComponent<engine::UIText>();
      warning = &clock.addComponent<engine::Animator>();
      // Switched off here so that the later check can tell that the countdown itself started it.
      warning->setEnabled(false);
      timer = &s.createObject("Timer").addComponent<play::Gameplaytime>();
      timer->Timetext = &clock;
      timeFail = &s.createObject("TimeFail");
      timeFail->setActive(false);
      c.timeFail = timeFail;
      posLoose = &s.createObject("PosLoose");
      c.posTxtLoose = posLoose;
    };
    startLevel();
  }
  // Plays at whole frames of 0.1 s until the display shows a text.
  bool playUntilShown(const std::string& text, float maxSeconds) {
    // The text is compared before each frame, so a text already on display costs no time. The last
    // comparison covers the frame that used up the limit.
    for (float t = 0.0f; t < maxSeconds; t += 0.1f) {
      if (display->text == text) return true;
      frames(1, 0.1f);
    }
    return display->text == text;
  }
};

TEST_F(GameplaytimeTest, LevelZeroStartsAtOneFortyAndTheFirstFrameShowsOneThirtyNine) {
  startOnLevel(0);
  EXPECT_EQ(display->text, "01 : 39");
}

TEST_F(GameplaytimeTest, UnderOneSecondLeftInTheMinuteJumpsToFiftyNine) {
  startOnLevel(0);
  ASSERT_TRUE(playUntilShown("01 : 01", 60.0f));
  frames(1, 0.1f);
  while (display->text == "01 : 01") frames(1, 0.1f);
  EXPECT_EQ(display->text, "00 : 59");
  EXPECT_EQ(timer->minutesLeft(), 0);
}

TEST_F(GameplaytimeTest, TenSecondsIsStillNormalNineTurnsRedAndStartsTheAnimator) {
  startOnLevel(0);
  ASSERT_TRUE(playUntilShown("00 : 10", 120.0f));
  EXPECT_NE(display->color, engine::Color::red());
  EXPECT_FALSE(warning->enabled());
  ASSERT_TRUE(playUntilShown("00 : 09", 2.0f));
  EXPECT_EQ(display->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(warning->enabled());
}

TEST_F(GameplaytimeTest, TimeOutLosesShowsZeroInRedAndStopsTheClock) {
  startOnLevel(0);
  float played = 0.0f;
  while (!controller->gameEnd && played < 200.0f) {
    frames(1, 0.1f);
    played += 0.1f;
  }
  ASSERT_TRUE(controller->gameEnd);
  // Minutes after the first last 58 seconds: about 39 + 58 seconds in all.
  EXPECT_NEAR(played, 97.0f, 1.0f);
  EXPECT_EQ(display->text, "00 : 00");
  EXPECT_EQ(display->color, engine::Color::red());
  EXPECT_TRUE(timeFail->activeSelf());
  EXPECT_FALSE(posLoose->activeSelf());
  // Two more seconds show that the clock stays at zero, and they outlast the one-second delay of
  // the loss panel.
  runFor(2.0f);
  EXPECT_EQ(display->text, "00 : 00");
  EXPECT_TRUE(loosePanel->activeSelf());
}

TEST_F(GameplaytimeTest, AWonLevelFreezesTheDisplay) {
  startOnLevel(3);
  frames(10, 0.1f);
  const std::string shown = display->text;
  controller->RaceWinFunction();
  frames(30, 0.1f);
  EXPECT_EQ(display->text, shown);
}

TEST_F(GameplaytimeTest, ALevelWithoutATimeLimitIsLostAtOnce) {
  // Starting the level is enough to lose it; no further frames are played here.
  startOnLevel(20);
  EXPECT_TRUE(controller->gameEnd);
  EXPECT_TRUE(timeFail->activeSelf());
}

TEST(GameplaytimeClock, FormatsMinutesAndSecondsWithLeadingZeros) {
  struct Case {
    int minutes;
    float seconds;
    const char* text;
  };
  // Seconds are cut off, not rounded: 30.9 shows as 30 and 9.99 as 09.
  const Case cases[] = {{2, 5.4f, "02 : 05"}, {0, 59.0f, "00 : 59"}, {12, 30.9f, "12 : 30"}, {0, 9.99f, "00 : 09"},
                        {3, 10.0f, "03 : 10"}};
  for (const Case& c : cases) EXPECT_EQ(play::Gameplaytime::formatClock(c.minutes, c.seconds), c.text);
}

}  // namespace
