/*
 * Builds the screens of a highway drive and hands their parts to the two handlers that run them.
 * One canvas carries the in-play readouts, both control sets and the pop-up panels; the result
 * screen is a second canvas. Panels meant to appear later are created hidden, and pointers to them
 * go into the handlers' fields. The buttons made here work in the other direction: each gives the
 * handler method it calls as text, or holds a lambda that makes the call. The play canvas has to
 * come first, because the panels hang from it.
 */
#include "content/gameplay/HighwayHud.h"

#include <string>

#include "content/gameplay/HudKit.h"
#include "content/gameplay/HudDashboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menu/PanelAnnouncer.h"
#include "packages/controls/OnScreenDrivingControls.h"
#include "play/SkyBox.h"
#include "play/HighwayDashboard.h"
#include "play/HighwayResults.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_OptionsHandler.h"
#include "play/highway/HealthOffer.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

const Color kHeart = Color::fromHex(0xE53950);
const Color kCrash = Color::fromHex(0xFF5A36);
const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
// Given to the result canvas alone; the play canvas is made without an order and takes
// makeCanvas's default.
constexpr int kResultCanvasOrder = 5;
// HealthImage must have room for this many, and the "3" that the health number starts with is a
// separate literal to keep in step.
constexpr int kHearts = 3;
const Vector2 kMenuButton{200.0f, 56.0f};
const Vector2 kSmallButton{170.0f, 50.0f};
constexpr float kIconRoom = 36.0f;  // pixels at the toggle's left for its state icon

// A panel that says in the log when it shows, as a player would see it come up.
SceneObject& announced(SceneObject& panel, const std::string& name) {
  // The same panel comes back, so the call can wrap hidden() and the maker of the panel in one
  // expression.
  panel.addComponent<menu::PanelAnnouncer>(name);
  return panel;
}

engine::UIText& title(SceneObject& panel, const std::string& text, float size = 40.0f) {
  // Anchored to the panel's top centre, so the heading keeps its 14-pixel drop whatever the
  // panel's height.
  engine::UIText& t = ui::makeText(panel, "Title", ui::Layout::anchored({0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -14.0f}),
                                   text, size, kHudGold);
  t.bold = true;
  return t;
}

// Hearts, the bar and its number, top left.
void addHealth(SceneObject& canvas, play::Tarvo_OptionsHandler& options) {
  options.fullHealth = "heart";
  options.EmptyHealth = "heart-empty";
  // Hearts are 40 pixels wide and 46 apart, so they start at x = 20, 66 and 112 with gaps of 6,
  // and the last one ends at 152. The health number starts at 162, so a fourth heart would run
  // into it.
  for (int i = 0; i < kHearts; ++i)
    options.HealthImage[static_cast<std::size_t>(i)] = &ui::makeImage(
        canvas, "Heart " + std::to_string(i),
        ui::Layout::anchored({0.0f, 1.0f}, {40.0f, 40.0f}, {20.0f + 46.0f * static_cast<float>(i), -18.0f}), "heart",
        kHeart);
  // The back has the same rectangle as the filled bar and is made before it; keep the two layouts
  // equal, so that the shade shows just the part of the bar that is not filled.
  ui::makePanel(canvas, "Health Bar Back", ui::Layout::anchored({0.0f, 1.0f}, {200.0f, 18.0f}, {20.0f, -66.0f}), kShade);
  options.healthFillImg = &ui::makeFilledImage(canvas, "Health Bar",
                                               ui::Layout::anchored({0.0f, 1.0f}, {200.0f, 18.0f}, {20.0f, -66.0f}),
                                               "", engine::FillMethod::Horizontal, 0.3f, kHeart);
  options.hitTxt = &ui::makeText(canvas, "Health", ui::Layout::anchored({0.0f, 1.0f}, {60.0f, 40.0f}, {162.0f, -18.0f}),
                                 "3", 30.0f, Color::white(), engine::TextAlignment::MiddleLeft);
}

// Coins of the run, top right, and the coin that flies to them.
void addCoins(SceneObject& canvas, play::Tarvo_GamePlayHandler& play) {
  ui::makeImage(canvas, "Coin Icon", ui::Layout::anchored({1.0f, 1.0f}, {44.0f, 44.0f}, {-170.0f, -20.0f}), "coin", kHudGold);
  play.coinShow = &ui::makeText(canvas, "Run Coins", ui::Layout::anchored({1.0f, 1.0f}, {140.0f, 44.0f}, {-20.0f, -20.0f}),
                                "0", 30.0f, Color::white(), engine::TextAlignment::MiddleLeft);
  // The play handler gets the scene object rather than the image, so it can switch the coin on and
  // move it. It starts hidden.
  play.coinAnim = &hidden(ui::makeImage(canvas, "Coin Fly", ui::Layout::anchored({0.0f, 1.0f}, {36.0f, 36.0f}), "coin", kHudGold)
                              .sceneObject());
}

// The speedometer, and the play mode's readout and combo at the top.
void addReadouts(SceneObject& canvas) {
  // The component is added before the texts because its fields receive them. Both texts start
  // empty, so nothing is shown until something writes to them.
  auto& dashboard = canvas.addComponent<play::HighwayDashboard>();
  addDashboard(canvas);
  engine::UIText& readout = ui::makeText(canvas, "Readout", ui::Layout::anchored({0.5f, 1.0f}, {520.0f, 50.0f}, {0.0f, -16.0f}),
                                         "", 34.0f, Color::white());
  readout.bold = true;
  dashboard.readoutText = &readout;
  dashboard.comboText = &ui::makeText(canvas, "Combo", ui::Layout::anchored({0.5f, 1.0f}, {300.0f, 40.0f}, {0.0f, -66.0f}),
                                      "", 28.0f, kHudGold);
}

// The two control sets the player picks between: the on-screen buttons, or
// tilting with only a hint on screen. The sky dresser shows the chosen one.
void addDrivingControls(SceneObject& canvas, play::SkyBox* sky) {
  // Both sets cover the whole canvas, so they start hidden and rely on the sky dresser to show one
  // of them.
  SceneObject& buttons = hidden(ui::makePanel(canvas, "Touch Controls", ui::Layout::fill()));
  packages::buildOnScreenDrivingControls(buttons);
  SceneObject& tilt = hidden(ui::makePanel(canvas, "Tilt Controls", ui::Layout::fill()));
  ui::makeText(tilt, "Tilt Hint", ui::Layout::anchored({0.5f, 0.0f}, {400.0f, 36.0f}, {0.0f, 130.0f}),
               "Tilt to steer", 22.0f, Color::white());
  // Without a sky dresser the sets are still built, but nobody is told of them and they stay
  // hidden from here.
  if (!sky) return;
  // The on-screen buttons go into autoControl and the tilt hint into manualControl; swapping the
  // two would show the player the wrong set.
  sky->autoControl = &buttons;
  sky->manualControl = &tilt;
}

SceneObject& addPlayCanvas(engine::Scene& scene, play::Tarvo_GamePlayHandler& play, play::Tarvo_OptionsHandler& options) {
  SceneObject& canvas = ui::makeCanvas(scene, "Highway HUD").sceneObject();
  addHealth(canvas, options);
  addCoins(canvas, play);
  addReadouts(canvas);
  // Calls the same method as the Resume button in the pause menu, so a change to ResumeGame
  // affects both buttons.
  methodButton(canvas, "Pause", ui::Layout::anchored({1.0f, 1.0f}, {90.0f, 50.0f}, {-20.0f, -80.0f}), options, "ResumeGame");
  // This button goes to the play handler's ChangeCam, while the one in the pause menu goes to the
  // options handler's ChangeCamera.
  methodButton(canvas, "Camera", ui::Layout::anchored({1.0f, 1.0f}, {110.0f, 50.0f}, {-120.0f, -80.0f}), play, "ChangeCam");
  options.carCrash = &announced(hidden(ui::makeText(canvas, "Crash", ui::Layout::centered({600.0f, 100.0f}, {0.0f, 120.0f}),
                                                    "CRASH!", 72.0f, kCrash)
                                           .sceneObject()),
                                "Crash");
  // An empty object with nothing to draw; the options handler just needs something to hold in this
  // field.
  options.manualpause = &hidden(scene.createObject("Manual Pause", &canvas.transform()));
  play.gameplayCanvas = &canvas;
  return canvas;
}

// The toggles of the pause menu, a row of four with their state icons.
// The pause menu and its options page each show the toggles; `copy` marks
// the second set of icons.
void addToggles(SceneObject& group, play::Tarvo_OptionsHandler& options, bool copy) {
  struct Toggle {
    const char* label;
    const char* method;
    const char* icon;
  };
  // The method names are plain text that the compiler cannot check against the handler, so
  // renaming a method there means changing it here. The labels are also compared further down to
  // decide which field gets the icon. An empty icon name means the toggle has no state icon.
  const Toggle toggles[] = {{"Music", "MusicOnOff", "music-on"}, {"Sound", "SoundOnOff", "sound-on"},
                            {"Radio", "RadioChange", ""}, {"Day/Night", "SkyChange", "night-mode"}};
  // The four centres fall at -270, -90, 90 and 270, which keeps the row symmetrical; faces 170
  // wide leave gaps of 10. A fifth toggle would need a new start value.
  float x = -270.0f;
  for (const Toggle& t : toggles) {
    SceneObject& face = methodButton(group, t.label, ui::Layout::centered(kSmallButton, {x, -20.0f}), options, t.method).sceneObject();
    // Advanced before the test for an icon, since Radio leaves the loop body there; otherwise
    // Day/Night would land on top of Radio.
    x += 180.0f;
    if (*t.icon == '\0') continue;
    // The label moves over to leave the icon its room.
    if (engine::Transform* text = face.transform().find("Text"))
      ui::Layout::stretch({0.0f, 0.0f}, {1.0f, 1.0f}, kIconRoom, 4.0f)
          .applyTo(*text->sceneObject().getComponent<engine::UIRect>());
    engine::UIImage& icon = ui::makeImage(face, std::string(t.label) + " Icon",
                                          ui::Layout::anchored({0.0f, 0.5f}, {28.0f, 28.0f}, {8.0f, 0.0f}), t.icon);
    // The icon lies over the button's face, so it must not take the pointer hit that belongs to
    // the button.
    icon.raycastTarget = false;
    // The conditional picks the field itself, so the icon is stored in the first or second slot
    // depending on which page is being built.
    if (std::string(t.label) == "Music") (copy ? options.music2 : options.music1) = &icon;
    if (std::string(t.label) == "Sound") (copy ? options.sound2 : options.sound1) = &icon;
    if (std::string(t.label) == "Day/Night") options.daymodeimg = &icon;
  }
  // Sprite names for the two states of the icons. They are the same on both calls, so setting them
  // twice changes nothing.
  options.on = "music-on";
  options.off = "music-off";
  options.daymode = "day-mode";
  options.nightmode = "night-mode";
}

void addPauseMenu(SceneObject& canvas, play::Tarvo_OptionsHandler& options) {
  SceneObject& menu =
      announced(hidden(ui::makePanel(canvas, "Pause Menu", ui::Layout::centered({760.0f, 420.0f}), kHudPanel)), "Pause");
  title(menu, "PAUSED", 44.0f);
  // The buttons get a full-size group of their own under the menu, so they can be switched off as
  // one while the menu panel stays up.
  SceneObject& group = ui::makePanel(menu, "Pause Buttons", ui::Layout::fill());
  methodButton(group, "Resume", ui::Layout::centered(kMenuButton, {-220.0f, 100.0f}), options, "ResumeGame");
  methodButton(group, "Restart", ui::Layout::centered(kMenuButton, {0.0f, 100.0f}), options, "RestartGame");
  methodButton(group, "Menu", ui::Layout::centered(kMenuButton, {220.0f, 100.0f}), options, "MainMenu");
  methodButton(group, "Camera", ui::Layout::centered(kMenuButton, {-110.0f, -110.0f}), options, "ChangeCamera");
  // The lambdas keep a Ref and test it before the call, so a press does nothing if the Ref is
  // empty. They are used here because OptionsMenu needs a true or false, and methodButton is given
  // just a name.
  engine::Ref<play::Tarvo_OptionsHandler> who = &options;
  ui::makeButton(group, "Options Button", ui::Layout::centered(kMenuButton, {110.0f, -110.0f}), "Options",
                 [who] { if (who) who->OptionsMenu(true); }, {}, kHudButton);
  addToggles(group, options, false);
  SceneObject& sub = hidden(ui::makePanel(menu, "Options Menu", ui::Layout::fill(), kHudPanel));
  title(sub, "OPTIONS", 40.0f);
  addToggles(sub, options, true);
  ui::makeButton(sub, "Back Button", ui::Layout::centered(kMenuButton, {0.0f, -120.0f}), "Back",
                 [who] { if (who) who->OptionsMenu(false); }, {}, kHudButton);
  // The three levels go to the handler separately: the whole menu, its button group, and the
  // options page that lies inside the same menu. Hiding the menu therefore hides the other two
  // with it.
  options.pausedMenu = &menu;
  options.pausedButtons = &group;
  options.optionsMenu = &sub;
}

void addOffers(SceneObject& canvas, play::Tarvo_OptionsHandler& options) {
  SceneObject& offer = announced(
      hidden(ui::makePanel(canvas, "Health Offer", ui::Layout::centered({720.0f, 360.0f}), kHudPanel)), "Health offer");
  title(offer, "OUT OF HEALTH");
  ui::makeText(offer, "Message", ui::Layout::centered({640.0f, 60.0f}, {0.0f, 60.0f}),
               "Keep driving with two hearts?", 28.0f, Color::white());
  // The price on the button comes from the HealthOffer constant, so the label follows when the
  // price changes.
  methodButton(offer, "Buy for " + std::to_string(play::HealthOffer::kPriceCoins) + " coins",
         ui::Layout::centered({260.0f, 60.0f}, {-200.0f, -40.0f}), options, "GetHealthCash");
  // The three buttons, 260, 220 and 160 wide, reach from -330 to 330 together, inside the panel's
  // 360 to either side. Changing one width means shifting its neighbours.
  methodButton(offer, "Watch a video", ui::Layout::centered({220.0f, 60.0f}, {40.0f, -40.0f}), options, "WatchVideo");
  methodButton(offer, "Give up", ui::Layout::centered({160.0f, 60.0f}, {250.0f, -40.0f}), options, "NotWatchVideo");
  options.HealthMenu = &offer;

  // A panel beside the offer, not inside it, so the two can be shown and hidden independently.
  SceneObject& coins = announced(
      hidden(ui::makePanel(canvas, "Coins Short", ui::Layout::centered({520.0f, 220.0f}), kHudPanel)), "Not enough coins");
  title(coins, "NOT ENOUGH COINS", 34.0f);
  methodButton(coins, "Close", ui::Layout::centered(kSmallButton, {0.0f, -50.0f}), options, "ClosePop");
  options.CoinsBg = &coins;
  // Like the manual pause object, this is an empty, hidden placeholder for a field of the handler.
  options.AdsBg = &hidden(canvas.scene().createObject("Ads Pop", &canvas.transform()));
}

void addRatePrompt(SceneObject& canvas, play::Tarvo_OptionsHandler& options) {
  SceneObject& rate = announced(
      hidden(ui::makePanel(canvas, "Rate Prompt", ui::Layout::centered({560.0f, 240.0f}), kHudPanel)), "Rate us");
  title(rate, "ENJOYING THE RIDE?", 34.0f);
  methodButton(rate, "Rate us", ui::Layout::centered(kSmallButton, {-100.0f, -50.0f}), options, "RateMeYes");
  methodButton(rate, "Later", ui::Layout::centered(kSmallButton, {100.0f, -50.0f}), options, "RateMeNo");
  options.RateUsMenu = &rate;
}

// The result screen: the run's figures in two columns, Restart and Menu.
void addResults(engine::Scene& scene, play::Tarvo_GamePlayHandler& play) {
  // Having its own canvas keeps the result screen independent of the play canvas: the play handler
  // holds both and can turn off the one without losing the other.
  SceneObject& canvas =
      announced(hidden(ui::makeCanvas(scene, "Highway Results", kResultCanvasOrder).sceneObject()), "Highway result");
  ui::makePanel(canvas, "Shade", ui::Layout::fill(), kShade);
  SceneObject& panel = ui::makePanel(canvas, "Result Panel", ui::Layout::centered({760.0f, 560.0f}), kHudPanel);
  title(panel, "RUN OVER", 48.0f);
  auto& results = canvas.addComponent<play::HighwayResults>();
  // Each row holds a reference to a field of the results component, so assigning row.text below
  // fills that field directly. The row for the best score has an empty label on purpose of layout:
  // it puts its value under the score with nothing to its left.
  const struct {
    const char* label;
    engine::Ref<engine::UIText>& text;
  } rows[] = {{"Score", results.scoreText},          {"", results.bestText},
              {"Distance", results.distanceText},    {"Near misses", results.nearMissText},
              {"Best combo", results.comboText},     {"High speed", results.highSpeedText},
              {"Opposite lane", results.oppositeText}, {"Coins", results.coinsText}};
  // Eight rows, 44 apart, run from 170 down to -138, and the last ends at -160. The buttons below
  // begin at -197, so a ninth row, reaching -204, would overlap them.
  float y = 170.0f;
  for (const auto& row : rows) {
    ui::makeText(panel, std::string(row.label) + " Label", ui::Layout::centered({300.0f, 44.0f}, {-160.0f, y}), row.label,
                 28.0f, Color::white(), engine::TextAlignment::MiddleLeft);
    row.text = &ui::makeText(panel, std::string(row.label) + " Value", ui::Layout::centered({300.0f, 44.0f}, {160.0f, y}),
                             "", 30.0f, kHudGold, engine::TextAlignment::MiddleRight);
    y -= 44.0f;
  }
  // Restart and Menu here go to the play handler, whereas the pause menu's pair goes to the
  // options handler.
  methodButton(panel, "Restart", ui::Layout::centered(kMenuButton, {-130.0f, -225.0f}), play, "RestartGame");
  methodButton(panel, "Menu", ui::Layout::centered(kMenuButton, {130.0f, -225.0f}), play, "MainMenu");
  play.gameoverCanvas = &canvas;
}

}  // namespace

// The sky is the one argument that may be null. Call this once per scene, since each call builds a
// complete new set of screens and overwrites the handlers' pointers.
void buildHighwayHud(engine::Scene& scene, play::Tarvo_GamePlayHandler& play, play::Tarvo_OptionsHandler& options,
                     play::SkyBox* sky) {
  SceneObject& canvas = addPlayCanvas(scene, play, options);
  addDrivingControls(canvas, sky);
  addPauseMenu(canvas, options);
  addOffers(canvas, options);
  addRatePrompt(canvas, options);
  addResults(scene, play);
}

}  // namespace content
