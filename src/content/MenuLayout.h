#pragma once

// Where the main menu's controls sit, as centres in 1280x720 screen pixels
// (y down, as the pointer and input scripts give them).
namespace content::menu_layout {

// The point of the screen a control keeps its distance to, as fractions of the
// screen (y down). At 1280x720 every pin gives the same place; in a window of
// another shape a control pinned to an edge or corner stays on it instead of
// being pushed off a narrower (4:3) or lower (21:9) screen.
struct Pin {
  float x;
  float y;
};
inline constexpr Pin kCentre{0.5f, 0.5f};
inline constexpr Pin kLeftEdge{0.0f, 0.5f};
inline constexpr Pin kRightEdge{1.0f, 0.5f};
inline constexpr Pin kTopRight{1.0f, 0.0f};
inline constexpr Pin kBottomLeft{0.0f, 1.0f};
inline constexpr Pin kBottomRight{1.0f, 1.0f};

struct Spot {
  float x;
  float y;
  Pin pin = kCentre;
};

inline constexpr float kScreenWidth = 1280.0f;
inline constexpr float kScreenHeight = 720.0f;

// Shared by several panels.
inline constexpr Spot kBack{70.0f, 660.0f, kBottomLeft};
inline constexpr Spot kCoins{1150.0f, 40.0f, kTopRight};
inline constexpr Spot kPrevious{90.0f, 330.0f, kLeftEdge};
inline constexpr Spot kNext{1190.0f, 330.0f, kRightEdge};
inline constexpr Spot kPrimary{640.0f, 610.0f};  // the panel's main button
inline constexpr Spot kPopupYes{540.0f, 430.0f};
inline constexpr Spot kPopupNo{740.0f, 430.0f};

// Title.
inline constexpr Spot kTitlePlay{640.0f, 420.0f};
inline constexpr Spot kTitleRate{340.0f, 560.0f};
inline constexpr Spot kTitleMore{540.0f, 560.0f};
inline constexpr Spot kTitlePrivacy{740.0f, 560.0f};
inline constexpr Spot kTitleSponsor{940.0f, 560.0f};
inline constexpr Spot kTitleSide{1220.0f, 360.0f, kRightEdge};
inline constexpr Spot kTitleExit{1200.0f, 660.0f, kBottomRight};
// The side menu, once slid in.
inline constexpr Spot kSideOptions{1090.0f, 200.0f};
inline constexpr Spot kSideCredits{1090.0f, 280.0f};
inline constexpr Spot kSideScores{1090.0f, 360.0f};
inline constexpr Spot kSideCoins{1090.0f, 440.0f};

// Showroom.
inline constexpr Spot kShowroomOwned{1080.0f, 470.0f, kRightEdge};
inline constexpr Spot kShowroomWatch{960.0f, 610.0f};
inline constexpr Spot kShowroomControls{300.0f, 610.0f};
inline constexpr float kThumbnailsY = 190.0f;
inline constexpr float kThumbnailsX = 640.0f;
inline constexpr float kThumbnailsWidth = 900.0f;
inline constexpr float kThumbnailWidth = 100.0f;

// Driver and mode choice.
inline constexpr Spot kDriverThird{960.0f, 610.0f};
inline constexpr Spot kModeEnvironment{340.0f, 360.0f};
inline constexpr Spot kModeRacing{640.0f, 360.0f};
inline constexpr Spot kModeCarrier{940.0f, 360.0f};

// Level list: two pages of two rows of five; each locked level has a watch
// button low on its lock.
inline constexpr float kLevelFirstRowY = 250.0f;
inline constexpr float kLevelRowStepY = 190.0f;
inline constexpr float kLevelFirstX = 240.0f;
inline constexpr float kLevelStepX = 200.0f;
inline constexpr float kLevelSize = 150.0f;
inline constexpr float kLevelWatchBelow = 45.0f;  // from the level's centre
inline constexpr int kLevelsPerRow = 5;
inline constexpr int kLevelsPerPage = 10;
inline constexpr int kLevelPages = 2;
// The page arrows flank Play rather than the grid's sides, where a 4:3 screen
// would bring them over the outer columns.
inline constexpr Spot kLevelPreviousPage{400.0f, 610.0f};
inline constexpr Spot kLevelNextPage{880.0f, 610.0f};

// Environment list: four entries, a buy button on each lock.
inline constexpr float kEnvironmentRowY = 330.0f;
inline constexpr float kEnvironmentFirstX = 250.0f;
inline constexpr float kEnvironmentStepX = 260.0f;
inline constexpr float kEnvironmentBuyY = 390.0f;
inline constexpr float kPlayModeRowY = 500.0f;
inline constexpr float kPlayModeFirstX = 340.0f;
inline constexpr float kPlayModeStepX = 200.0f;

// Controls and options.
inline constexpr Spot kControlAuto{440.0f, 300.0f};
inline constexpr Spot kControlManual{840.0f, 300.0f};
inline constexpr Spot kControlTilt{440.0f, 480.0f};
inline constexpr Spot kControlTouch{840.0f, 480.0f};
inline constexpr Spot kOptionsMusic{440.0f, 260.0f};
inline constexpr Spot kOptionsSound{840.0f, 260.0f};
inline constexpr Spot kOptionsMusicBar{640.0f, 400.0f};
inline constexpr Spot kOptionsSoundBar{640.0f, 500.0f};
inline constexpr float kBarWidth = 500.0f;

// Coins panel.
inline constexpr Spot kCoinsVideo{440.0f, 360.0f};
inline constexpr Spot kCoinsCash{840.0f, 360.0f};

// Loading.
inline constexpr Spot kTapToContinue{640.0f, 600.0f};

}  // namespace content::menu_layout
