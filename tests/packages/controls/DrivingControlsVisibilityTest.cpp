#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/controls/DrivingControlsVisibility.h"

namespace {

using packages::DrivingControlsVisibility;
using Frame = DrivingControlsVisibility::Frame;

constexpr float kFrame_s = 1.0f / 60.0f;

// One frame of input, written short: 'P' a pointer press on the driving area,
// 'K' a key or pad, 'H' a key while an on-screen button is held, '.' nothing.
Frame frameOf(char event) {
  Frame f;
  f.seconds = kFrame_s;
  f.pointerPressedOnDrivingArea = event == 'P';
  f.deviceUsed = event == 'K' || event == 'H';
  f.buttonHeld = event == 'H';
  return f;
}

std::string idle(float seconds) { return std::string(static_cast<std::size_t>(seconds / kFrame_s) + 1, '.'); }

struct Case {
  const char* what;
  std::string frames;
  bool shownAfter;
};

TEST(DrivingControlsVisibilityTest, TheButtonsFollowTheLastInputUsed) {
  const std::vector<Case> cases{
      {"a fresh race shows them", "", true},
      {"nothing pressed keeps them", idle(2.0f), true},
      {"a key hides them", "K", false},
      {"a pointer press brings them back", "KP", true},
      {"a key soon after a press keeps them (settle time)", "KP.K", true},
      {"a key once the press has settled hides them", "KP" + idle(DrivingControlsVisibility::kSettleSeconds) + "K", false},
      {"a key pressed by a held button never hides them", "H" + idle(2.0f) + "H", true},
      {"pointer and key in turn end on the key", "P" + idle(1.0f) + "K" + idle(1.0f) + "P" + idle(1.0f) + "K", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrivingControlsVisibility visibility;
    for (char event : c.frames) visibility.update(frameOf(event));
    EXPECT_EQ(visibility.shown(), c.shownAfter);
  }
}

// The settle time runs in real seconds, not in frames: a slow frame counts in full.
TEST(DrivingControlsVisibilityTest, TheSettleTimeIsCountedInSeconds) {
  DrivingControlsVisibility visibility;
  visibility.update(frameOf('K'));
  visibility.update(frameOf('P'));
  Frame slow = frameOf('.');
  slow.seconds = DrivingControlsVisibility::kSettleSeconds;
  visibility.update(slow);
  EXPECT_FALSE(visibility.update(frameOf('K')));
}

}  // namespace
