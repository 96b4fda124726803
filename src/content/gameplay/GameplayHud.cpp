/*
 * Builds the gameplay canvas and ties it to the level controller in both directions. Buttons,
 * toggles and sliders call controller methods, while the panels, icons and texts are stored either
 * in the controller's own fields or in the GameplayHud that buildGameplayHud returns for the
 * racing objects. What belongs to a later moment, such as the countdown, the board or the result
 * panels, is built hidden and waits for other code to switch it on. Two functions need the
 * finished GameplayHud: fitPositionBoard resizes the board, and addComingSoonPanel lays a card
 * over the canvas.
 */
#include "content/gameplay/GameplayHud.h"

#include <algorithm>
#include <string>

#include "content/gameplay/HudKit.h"
#include "content/gameplay/HudDashboard.h"
#include "engine/Engine.h"
#include "play/Speedometer.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIToggle.h"
#include "packages/controls/OnScreenDrivingControls.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/ComingSoonNotice.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

const Color kButtonText = Color::fromHex(0x1F2A44);
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

// The number of rows built, whatever the size of the field. fitPositionBoard caps at it too, so a
// seventh racer would get no row.
constexpr int kBoardRows = 6;
constexpr float kBoardMargin = 10.0f;
constexpr float kBoardRowHeight = 38.0f;
// From the top of one row to the top of the next: 41 against a row height of 38 leaves a gap of 3.
constexpr float kBoardRowPitch = 41.0f;

// The margin above and below plus one pitch a row, less the gap that would follow the last row.
// Six rows give 20 + 246 - 3 = 263, which is where row 5 ends (10 + 205 + 38 = 253) plus the
// bottom margin.
float boardHeight(int rows) {
  return 2.0f * kBoardMargin + kBoardRowPitch * static_cast<float>(rows) - (kBoardRowPitch - kBoardRowHeight);
}

// A settings toggle of the pause panel: a button with room on its left for
// the icon that shows its state (none for the radio, which only cycles).
engine::UIImage& toggle(SceneObject& panel, const std::string& label, float x, play::GameController& controller,
                        const char* method, const std::string& icon) {
  // All toggles share one line at y 40, so x alone places them. At 170 wide and 180 apart they
  // leave gaps of 10, and the outer pair at 270 reaches 355, inside the pause panel's half width
  // of 380.
  SceneObject& face = methodButton(panel, label, ui::Layout::centered({170.0f, 50.0f}, {x, 40.0f}), controller, method).sceneObject();
  // The label is looked up by the child name "Text". With an icon it starts 40 in from the left,
  // without one it takes the full width.
  if (engine::Transform* text = face.transform().find("Text"))
    ui::Layout::stretch({0.0f, 0.0f}, {1.0f, 1.0f}, icon.empty() ? 0.0f : 40.0f, 4.0f).applyTo(
        *text->sceneObject().getComponent<engine::UIRect>());
  engine::UIImage& image =
      ui::makeImage(face, label + " Icon", ui::Layout::anchored({0.0f, 0.5f}, {32.0f, 32.0f}, {10.0f, 0.0f}), icon);
  // The image is made even without an icon, so that there is always one to return; here it is only
  // switched off.
  if (icon.empty()) image.sceneObject().setActive(false);
  // The icon lies on the button, so it must not catch taps meant for the button.
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Changes only the height of the board, not which rows are shown. Four racers give 20 + 164 - 3 =
// 181; zero or fewer count as one row and more than six as six. Without a board, or a rect on it,
// nothing happens.
void fitPositionBoard(const GameplayHud& hud, int racers) {
  if (!hud.positionBoard) return;
  if (auto* rect = hud.positionBoard->getComponent<engine::UIRect>())
    rect->sizeDelta.y = boardHeight(std::clamp(racers, 1, kBoardRows));
}

namespace {

// Coins, top right.
void addCoinCounter(SceneObject& canvas, play::GameController& c) {
  ui::makeImage(canvas, "Coin Icon", ui::Layout::anchored({1.0f, 1.0f}, {44.0f, 44.0f}, {-170.0f, -20.0f}), "coin", kHudGold);
  c.totalCoins = &ui::makeText(canvas, "Coins", ui::Layout::anchored({1.0f, 1.0f}, {140.0f, 44.0f}, {-20.0f, -20.0f}),
                               "0", 30.0f, Color::white(), engine::TextAlignment::MiddleLeft);
}

// The clock, top centre; its animator pulses it in the last ten seconds.
SceneObject& addClock(SceneObject& canvas) {
  engine::UIText& clock = ui::makeText(canvas, "Time", ui::Layout::anchored({0.5f, 1.0f}, {220.0f, 56.0f}, {0.0f, -16.0f}),
                                       "", 40.0f, Color::white());
  clock.bold = true;
  // Starts disabled so the pulse does not run from the start; whoever watches the time has to
  // enable it.
  clock.sceneObject().addComponent<engine::Animator>().setEnabled(false);
  return clock.sceneObject();
}

// Position board, top left: a row per racer, shown from GO.
void addPositionBoard(SceneObject& canvas, GameplayHud& hud) {
  // Built at the full six-row height; fitPositionBoard shortens it once the number of racers is
  // known.
  SceneObject& board = hidden(ui::makePanel(canvas, "Position Board",
                                            ui::Layout::anchored({0.0f, 1.0f}, {300.0f, boardHeight(kBoardRows)},
                                                                 {16.0f, -16.0f}),
                                            Color{0.12f, 0.16f, 0.27f, 0.75f}));
  hud.positionBoard = &board;
  for (int i = 0; i < kBoardRows; ++i) {
    // Rows are placed downward from the top edge: row 0 at -10, row 1 at -51, row 5 at -215.
    SceneObject& row = hidden(ui::makePanel(board, "Row " + std::to_string(i),
                                            ui::Layout::anchored({0.0f, 1.0f}, {280.0f, kBoardRowHeight},
                                                                 {10.0f, -kBoardMargin - kBoardRowPitch * static_cast<float>(i)})));
    engine::UIText& text = ui::makeText(row, "Text", ui::Layout::fill(), "", 24.0f, Color::white(),
                                        engine::TextAlignment::MiddleLeft);
    // The row and its text are hidden separately, so both must be activated before a line can be
    // read.
    hidden(text.sceneObject());
    // The list holds the texts and not their row panels, with index 0 as the top row.
    hud.boardRows.emplace_back(&text);
  }
}

// The countdown, big in the middle.
void addCountdown(SceneObject& canvas, GameplayHud& hud) {
  const char* steps[] = {"3", "2", "1", "GO!"};
  // The four texts share one spot, so they are meant to be shown one at a time. The list keeps
  // this order: index 0 is "3" and index 3 is "GO!".
  for (const char* step : steps) {
    engine::UIText& t = ui::makeText(canvas, std::string("Countdown ") + step,
                                     ui::Layout::centered({400.0f, 200.0f}, {0.0f, 80.0f}), step, 140.0f, kHudGold);
    t.bold = true;
    hud.countdown.push_back(&hidden(t.sceneObject()));
  }
}

// Driving buttons, switched on at GO; the coin pop under the coin counter,
// left of the pause button.
void addDrivingOverlay(SceneObject& canvas, play::GameController& c, GameplayHud& hud) {
  // The controls sit under one full-screen parent, so switching that single object shows or hides
  // all of them.
  SceneObject& controls = hidden(ui::makePanel(canvas, "Mobile Controls", ui::Layout::fill()));
  packages::buildOnScreenDrivingControls(controls);
  hud.mobileControls = &controls;
  hud.coinPop = &hidden(ui::makeText(canvas, "Coin Pop", ui::Layout::anchored({1.0f, 1.0f}, {120.0f, 40.0f}, {-130.0f, -72.0f}),
                                     "+10", 30.0f, kHudGold)
                            .sceneObject());
  methodButton(canvas, "Pause", ui::Layout::anchored({1.0f, 1.0f}, {90.0f, 50.0f}, {-20.0f, -80.0f}), c, "PauseBtn");
}

// Shows or hides the see-through rickshaw of the level's best race, at once
// and for every race after. Only races keep ghosts.
void addGhostSwitch(SceneObject& pause) {
  engine::Engine* game = &pause.scene().engine();
  // A player who has never touched the switch has no saved value, and the default of 1 counts that
  // as shown.
  const bool shown = game->store().getInt(progress::keys::kGhostShown, 1) != 0;
  auto& ghost = ui::makeToggle(pause, "Ghost", ui::Layout::centered({120.0f, 50.0f}, {300.0f, -30.0f}), "Ghost", shown);
  // Each change is written to the store at once, so the choice does not depend on how the pause
  // panel is closed.
  ghost.onValueChanged.addListener(
      [game](bool on) { game->store().setInt(progress::keys::kGhostShown, on ? 1 : 0); });
  // The mode is read from the store, as no mode is passed in. Outside racing the toggle still
  // exists but stays inactive.
  const bool racing = game->store().getInt(progress::keys::kModeNo) == progress::values::kModeRacing;
  ghost.sceneObject().setActive(racing);
}

// Resume, restart and home, the settings toggles with their state icons,
// and the horn and steering choices.
void addPauseButtons(SceneObject& pause, play::GameController& c) {
  // Controller methods are named here as text, so the compiler will not notice when one is
  // renamed; change both together.
  methodButton(pause, "Resume", ui::Layout::centered({180.0f, 56.0f}, {-200.0f, 120.0f}), c, "ResumeBtn");
  methodButton(pause, "Restart", ui::Layout::centered({180.0f, 56.0f}, {0.0f, 120.0f}), c, "RestartBtn");
  methodButton(pause, "Home", ui::Layout::centered({180.0f, 56.0f}, {200.0f, 120.0f}), c, "HomeBtn");
  // The on/off toggles carry their state icon inside, left of the label.
  c.music = &toggle(pause, "Music", -270.0f, c, "MusicOnOff", "music-on");
  c.sound = &toggle(pause, "Sound", -90.0f, c, "SoundOnOff", "sound-on");
  // The returned image is dropped on purpose: the radio has no state icon for the controller to
  // change.
  toggle(pause, "Radio", 90.0f, c, "RadioChange", "");
  c.daymodeimg = &toggle(pause, "Day/Night", 270.0f, c, "SkyChange", "night-mode");
  methodButton(pause, "Horn", ui::Layout::centered({130.0f, 50.0f}, {-150.0f, -30.0f}), c, "HornBtn");
  methodButton(pause, "Tilt", ui::Layout::centered({130.0f, 50.0f}, {0.0f, -30.0f}), c, "TiltBtn");
  methodButton(pause, "Touch", ui::Layout::centered({130.0f, 50.0f}, {150.0f, -30.0f}), c, "TouchBtns");
  addGhostSwitch(pause);
  // The controller gets the icon names of both states next to the images stored above. Each name
  // must match the icon its toggle starts with, or the first change would not swap a pair.
  c.musicOn = "music-on";
  c.Musicoff = "music-off";
  c.sndOn = "sound-on";
  c.sndOff = "sound-off";
  c.daymode = "day-mode";
  c.nightmode = "night-mode";
}

// The music and sound volume sliders.
void addVolumeSliders(SceneObject& pause, play::GameController& c) {
  ui::makeText(pause, "Music Label", ui::Layout::centered({140.0f, 40.0f}, {-200.0f, -110.0f}), "Music", 24.0f);
  ui::makeText(pause, "Sound Label", ui::Layout::centered({140.0f, 40.0f}, {-200.0f, -170.0f}), "Sound", 24.0f);
  // The listeners below hold a Ref and test it before each call, so a slider moved when the
  // controller is gone does nothing.
  engine::Ref<play::GameController> target = &c;
  c.musicbar = &ui::makeSlider(pause, "Music Slider", ui::Layout::centered({300.0f, 30.0f}, {60.0f, -110.0f}), 0.0f, 1.0f, 1.0f);
  // The new value is ignored here because VolumeChange takes none; the slider itself is within the
  // controller's reach through musicbar. The listener is added after the slider got its starting
  // value of 1, so building the panel does not trigger it.
  c.musicbar->onValueChanged.addListener([target](float) {
    if (target) target->VolumeChange();
  });
  c.Soundbar = &ui::makeSlider(pause, "Sound Slider", ui::Layout::centered({300.0f, 30.0f}, {60.0f, -170.0f}), 0.0f, 1.0f, 1.0f);
  c.Soundbar->onValueChanged.addListener([target](float) {
    if (target) target->SoundChange();
  });
}

// Pause: resume, restart, home, and the settings.
void addPausePanel(SceneObject& canvas, play::GameController& c) {
  SceneObject& pause = hidden(ui::makePanel(canvas, "Pause Panel", ui::Layout::centered({760.0f, 460.0f}), kHudPanel));
  // Stored before the panel is filled; buildGameplayHud reads this field afterwards to add the key
  // hints.
  c.pausePanel = &pause;
  ui::makeText(pause, "Title", ui::Layout::anchored({0.5f, 1.0f}, {400.0f, 60.0f}, {0.0f, -10.0f}), "PAUSED", 44.0f, kHudGold);
  addPauseButtons(pause, c);
  addVolumeSliders(pause, c);
}

// Win: the place, both rewards and their sum, and the way on.
void addWinPanel(SceneObject& canvas, play::GameController& c, GameplayHud& hud) {
  SceneObject& win = hidden(ui::makePanel(canvas, "Race Win Panel", ui::Layout::centered({620.0f, 460.0f}), kHudPanel));
  c.racewinPanel = &win;
  ui::makeText(win, "Title", ui::Layout::anchored({0.5f, 1.0f}, {500.0f, 70.0f}, {0.0f, -10.0f}), "RACE WON!", 52.0f, kHudGold);
  SceneObject& winPos = ui::makePanel(win, "Position Line", ui::Layout::anchored({0.5f, 1.0f}, {500.0f, 50.0f}, {0.0f, -85.0f}));
  // The controller holds the whole line, while the GameplayHud holds the text inside it. One can
  // be shown or hidden and the other written without either knowing the other's part.
  c.posTxtWin = &winPos;
  hud.winPosition = &ui::makeText(winPos, "Text", ui::Layout::fill(), "", 32.0f);
  ui::makeText(win, "Level Label", ui::Layout::centered({260.0f, 40.0f}, {-100.0f, 60.0f}), "Level reward", 26.0f);
  ui::makeText(win, "Time Label", ui::Layout::centered({260.0f, 40.0f}, {-100.0f, 15.0f}), "Time bonus", 26.0f);
  ui::makeText(win, "Total Label", ui::Layout::centered({260.0f, 40.0f}, {-100.0f, -30.0f}), "Total", 30.0f, kHudGold);
  // The amounts are separate texts beside their fixed labels, so only the numbers have to be
  // written at the win. They read "0" until then.
  c.wintxtReward = &ui::makeText(win, "Level Reward", ui::Layout::centered({160.0f, 40.0f}, {140.0f, 60.0f}), "0", 26.0f);
  c.wintimeReward = &ui::makeText(win, "Time Reward", ui::Layout::centered({160.0f, 40.0f}, {140.0f, 15.0f}), "0", 26.0f);
  c.totalEarnwin = &ui::makeText(win, "Total", ui::Layout::centered({160.0f, 40.0f}, {140.0f, -30.0f}), "0", 30.0f, kHudGold);
  methodButton(win, "Next", ui::Layout::centered({170.0f, 60.0f}, {190.0f, -150.0f}), c, "NextBtn");
  methodButton(win, "Restart", ui::Layout::centered({170.0f, 60.0f}, {0.0f, -150.0f}), c, "RestartBtn");
  methodButton(win, "Home", ui::Layout::centered({170.0f, 60.0f}, {-190.0f, -150.0f}), c, "HomeBtn");
}

// Loss: the place, and try again or go home.
void addLossPanel(SceneObject& canvas, play::GameController& c, GameplayHud& hud) {
  SceneObject& loose = hidden(ui::makePanel(canvas, "Race Loose Panel", ui::Layout::centered({620.0f, 400.0f}), kHudPanel));
  c.raceloosePanel = &loose;
  ui::makeText(loose, "Title", ui::Layout::anchored({0.5f, 1.0f}, {500.0f, 70.0f}, {0.0f, -10.0f}), "RACE LOST", 52.0f,
               Color::fromHex(0xFF6B5B));
  SceneObject& loosePos = ui::makePanel(loose, "Position Line", ui::Layout::anchored({0.5f, 1.0f}, {500.0f, 50.0f}, {0.0f, -90.0f}));
  c.posTxtLoose = &loosePos;
  hud.loosePosition = &ui::makeText(loosePos, "Text", ui::Layout::fill(), "", 32.0f);
  // Hidden on its own inside the hidden panel, so opening the loss panel does not show it. A loss
  // on time needs both switched on.
  c.timeFail = &hidden(ui::makeText(loose, "Time Up", ui::Layout::centered({400.0f, 60.0f}, {0.0f, 10.0f}), "TIME UP!", 40.0f,
                                    kHudGold)
                           .sceneObject());
  methodButton(loose, "Restart", ui::Layout::centered({170.0f, 60.0f}, {100.0f, -120.0f}), c, "RestartBtn");
  methodButton(loose, "Home", ui::Layout::centered({170.0f, 60.0f}, {-100.0f, -120.0f}), c, "HomeBtn");
}

// One announcement a rickshaw: "you can afford the next one". It opens at the
// win, over the win panel, so it carries its own way back to it.
void addAnnouncements(SceneObject& canvas, play::GameController& c, const packages::PlayerCarCatalog& catalogue) {
  // One panel for each catalogue entry, in catalogue order, so announcments[v] speaks of cars[v].
  // The scene fills BikePrices and BikeModels in the same order, and an index must mean the same
  // rickshaw in all of them. An empty catalogue gives no panels.
  for (std::size_t v = 0; v < catalogue.size(); ++v) {
    SceneObject& panel = hidden(ui::makePanel(canvas, "Announcement " + std::to_string(v),
                                              ui::Layout::centered({600.0f, 340.0f}, {0.0f, -20.0f}), kHudPanel));
    ui::makeText(panel, "Title", ui::Layout::anchored({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -14.0f}), "NEW RICKSHAW!",
                 44.0f, kHudGold)
        .bold = true;
    ui::makeText(panel, "Text", ui::Layout::centered({540.0f, 110.0f}, {0.0f, 20.0f}),
                 "You have enough coins for the " + catalogue.cars[v].displayName + "!", 30.0f);
    methodButton(panel, "OK", ui::Layout::centered({200.0f, 60.0f}, {-120.0f, -110.0f}), c, "Announcment_OkBtn");
    methodButton(panel, "Close", ui::Layout::centered({200.0f, 60.0f}, {120.0f, -110.0f}), c, "Announcment_CloseBtn");
    c.announcments.emplace_back(&panel);
  }
}

}  // namespace

// Needs the canvas from buildGameplayHud, and the notice's message must already be set, because
// the text is made from it here. The caller receives the inactive shade, and activating that
// brings up the whole card.
SceneObject& addComingSoonPanel(const GameplayHud& hud, play::ComingSoonNotice& notice) {
  engine::Ref<play::ComingSoonNotice> target = &notice;
  // One action serves both the shade and the menu button, so a tap on either ends the same way.
  const auto back = [target] {
    if (target) target->BackToMenu();
  };
  // The shade is the tap target: it covers the HUD, so nothing under it reacts.
  SceneObject& shade = ui::makeButton(*hud.canvas, "Coming Soon Panel", ui::Layout::fill(), "", back, {}, kShade)
                           .sceneObject();
  shade.setActive(false);
  SceneObject& card = ui::makePanel(shade, "Card", ui::Layout::centered({700.0f, 360.0f}), kHudPanel, "rounded");
  // The card ignores taps so that they reach the shade behind it; otherwise a tap on the card
  // beside the button would do nothing.
  card.getComponent<engine::UIImage>()->raycastTarget = false;
  ui::makeText(card, "Title", ui::Layout::anchored({0.5f, 1.0f}, {600.0f, 80.0f}, {0.0f, -24.0f}), "COMING SOON", 60.0f,
               kHudGold)
      .bold = true;
  ui::makeText(card, "Text", ui::Layout::centered({620.0f, 70.0f}, {0.0f, 20.0f}), notice.message, 36.0f);
  ui::makeButton(card, "Main Menu Button", ui::Layout::centered({240.0f, 64.0f}, {0.0f, -100.0f}), "Main Menu", back,
                 "rounded", kHudButton);
  return shade;
}

// Fills the controller's fields and the returned GameplayHud in one pass. The result holds plain
// pointers to scene objects and does not own them, so it must not be used after the scene is gone.
GameplayHud buildGameplayHud(engine::Scene& scene, play::GameController& c,
                             const packages::PlayerCarCatalog& catalogue) {
  GameplayHud hud;
  SceneObject& canvas = ui::makeCanvas(scene, "HUD").sceneObject();
  hud.canvas = &canvas;
  addCoinCounter(canvas, c);
  hud.timer = &addClock(canvas);
  addPositionBoard(canvas, hud);
  addCountdown(canvas, hud);
  addDrivingOverlay(canvas, c, hud);
  hud.dashboard = &addDashboard(canvas).sceneObject();
  addPausePanel(canvas, c);
  // Must follow addPausePanel, which sets the pausePanel field dereferenced here.
  addPauseKeyHints(*c.pausePanel);
  addWinPanel(canvas, c, hud);
  addLossPanel(canvas, c, hud);
  // Comes after the win panel, since an announcement has to lie over it.
  addAnnouncements(canvas, c, catalogue);
  return hud;
}

}  // namespace content
