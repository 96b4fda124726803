/*
 * Builds the controls, options, coins, credits and scores panels and stores each in the handler.
 * Choices on the controls panel are lit by two MenuChoiceMarks reading the stored throttle mode
 * and the vehicle settings. The options and scores panels instead hand their pictures, sliders and
 * texts to the handler. The coins panel learns where it was opened from through a holder shared
 * with the other builders, and its Back reads that.
 */
#include <string>

#include "content/MenuBuilder.h"
#include "content/MenuChoiceMarks.h"
#include "engine/store/ProgressStore.h"
#include "packages/vehicle/VehicleSettings.h"
#include "progress/ProgressKeys.h"

namespace content::main_menu {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;

namespace {

constexpr Vector2 kControlChoiceSize{300.0f, 90.0f};
constexpr Vector2 kToggleSize{120.0f, 120.0f};
constexpr Vector2 kCoinOfferSize{300.0f, 120.0f};

// Throttle and steering, each choice marked while it is in force.
void buildControls(MenuBuilder& b) {
  SceneObject& controls = b.panel("Controls Panel", "Controls");
  b.menu_.controlSelection = &controls;
  b.title(controls, "Controls");
  b.card(controls, {640.0f, 375.0f}, {800.0f, 370.0f});
  // Two components on one panel, so throttle and steering each keep their own mark lit without
  // affecting the other.
  auto& throttle = controls.addComponent<MenuChoiceMarks>();
  // Automatic is 0 and manual 1, the same numbers the buttons pass to SelectControl, so the stored
  // value is the mark's index.
  throttle.chosen = [](const MenuChoiceMarks& self) { return self.store().getInt(progress::keys::kControlModeNo); };
  auto& steering = controls.addComponent<MenuChoiceMarks>();
  // Gyro lights Tilt at 0; any other controller lights Touch at 1.
  steering.chosen = [](const MenuChoiceMarks& self) {
    return self.service<packages::VehicleSettings>().mobileController == packages::MobileController::Gyro ? 0 : 1;
  };
  auto mark = [&b](engine::UIButton& button) {
    return engine::Ref<SceneObject>(&b.image(button.sceneObject(), "Highlight", Layout::fill(-6.0f), "frame", kGold));
  };
  // The order of these pushes gives the indexes above their meaning: automatic before manual, then
  // tilt before touch.
  throttle.marks.push_back(mark(b.button(controls, "Automatic Throttle", layout::kControlAuto, kControlChoiceSize,
                                         "Auto throttle", [](Handler& h) { h.SelectControl(0); }, kButtonBlue)));
  throttle.marks.push_back(mark(b.button(controls, "Manual Throttle", layout::kControlManual, kControlChoiceSize,
                                         "Manual throttle", [](Handler& h) { h.SelectControl(1); }, kButtonBlue)));
  steering.marks.push_back(mark(
      b.methodButton(controls, "Tilt", layout::kControlTilt, kControlChoiceSize, "Tilt steering", "TiltBtn", kDark)));
  steering.marks.push_back(mark(
      b.methodButton(controls, "Touch", layout::kControlTouch, kControlChoiceSize, "Touch buttons", "TouchBtns", kDark)));
  engine::ui::makeText(controls, "Throttle Label", at({640.0f, 215.0f}, {600.0f, 40.0f}), "Throttle", 28.0f, kGold);
  engine::ui::makeText(controls, "Steering Label", at({640.0f, 395.0f}, {600.0f, 40.0f}), "Steering", 28.0f, kGold);
  // The menu is looked up when pressed, so the car panel may be built after this one.
  b.back(controls, [](Handler& h) { h.EnableMenu(h.carSelectionMenu.get()); });
  // Comes last so that the full-size key panel lies over all the controls built before it.
  buildKeyBindings(b, controls);
}

// An on/off button showing its state's picture.
engine::UIImage* toggleButton(MenuBuilder& b, SceneObject& parent, const std::string& name, layout::Spot spot,
                              const std::string& method, const std::string& onSprite) {
  auto& button = b.methodButton(parent, name, spot, kToggleSize, "", method, kDark);
  // The button's own image serves as the picture, so the state shown can change by swapping its
  // sprite.
  auto* picture = button.sceneObject().getComponent<engine::UIImage>();
  picture->sprite = onSprite;
  return picture;
}

engine::UISlider& volumeBar(MenuBuilder& b, SceneObject& parent, const std::string& name, layout::Spot spot,
                            const std::string& method) {
  auto& bar = engine::ui::makeSlider(parent, name, at(spot, {layout::kBarWidth, 40.0f}), 0.0f, 1.0f, 1.0f);
  // Connected after the slider has its starting value of 1, so building it doesn't call the
  // handler. The method is found by name, so renaming it in the handler means changing the string
  // too.
  bar.onValueChanged.addMethodCall(b.menu_, method);
  return bar;
}

void buildOptions(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& options = b.panel("Options Panel", "Options");
  m.optionsMenu = &options;
  b.title(options, "Options");
  b.card(options, {640.0f, 375.0f}, {760.0f, 370.0f});
  m.music1 = toggleButton(b, options, "Music", layout::kOptionsMusic, "MusicOnOff", "music_on");
  m.sound1 = toggleButton(b, options, "Sound", layout::kOptionsSound, "SoundOnOff", "sound_on");
  // The on names must equal the sprites given to the two buttons above, so that the starting
  // picture is one the handler knows.
  m.onmusic = "music_on";
  m.offmusic = "music_off";
  m.onSnd = "sound_on";
  m.offsnd = "sound_off";
  m.musicbar = &volumeBar(b, options, "Music Volume", layout::kOptionsMusicBar, "VolumeChange");
  m.soundbar = &volumeBar(b, options, "Sound Volume", layout::kOptionsSoundBar, "SoundChange");
  engine::ui::makeText(options, "Music Volume Label", at({640.0f, 362.0f}, {500.0f, 34.0f}), "Music", 26.0f, kGold);
  engine::ui::makeText(options, "Sound Volume Label", at({640.0f, 462.0f}, {500.0f, 34.0f}), "Effects", 26.0f, kGold);
  b.backToTitle(options);
}

void buildCoins(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& coins = b.panel("Coins Panel", "Coins");
  m.coinsMenu = &coins;
  b.title(coins, "Free coins");
  b.card(coins, {640.0f, 360.0f}, {800.0f, 200.0f});
  m.currency2 = &b.coins(coins);
  // The amounts are label text only. What is paid is up to WatchVideo and GetCash, so change both
  // together.
  b.methodButton(coins, "Watch For 100", layout::kCoinsVideo, kCoinOfferSize, "Watch: +100", "WatchVideo", kButtonBlue);
  b.methodButton(coins, "Watch For 500", layout::kCoinsCash, kCoinOfferSize, "Watch: +500", "GetCash", kButtonGreen);
  b.back(coins, [from = b.coinsOpenedFrom](Handler& h) {
    // An empty holder falls back to the main menu. Returning to the car panel also calls
    // CarActive, as the driver panel's Back does.
    SceneObject* back = from->get() ? from->get() : h.MainMenu.get();
    h.EnableMenu(back);
    if (back == h.carSelectionMenu.get()) h.CarActive();
  });
}

void buildCredits(MenuBuilder& b) {
  SceneObject& credits = b.panel("Credits Panel", "Credits");
  b.menu_.creditsMenu = &credits;
  b.title(credits, "Credits");
  b.card(credits, {640.0f, 360.0f}, {960.0f, 280.0f});
  engine::ui::makeText(credits, "Text", at({640.0f, 360.0f}, {900.0f, 300.0f}),
                       "Rickshaw\nA driving game made with love for three-wheelers.\nCode, art and sound by the Rickshaw team.",
                       28.0f);
  b.backToTitle(credits);
}

// The last run and the best run of each highway play mode.
void buildScores(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& scores = b.panel("Best Scores Panel", "Best scores");
  m.modsSelectionMenu = &scores;
  b.title(scores, "Scores");
  b.card(scores, {640.0f, 370.0f}, {760.0f, 440.0f});
  engine::ui::makeText(scores, "Last Run Heading", at({760.0f, 190.0f}, {200.0f, 50.0f}), "Last run", 26.0f);
  engine::ui::makeText(scores, "Best Run Heading", at({920.0f, 190.0f}, {200.0f, 50.0f}), "Best", 26.0f);
  // Pointers to the handler's references, in the order of kPlayModeNames, let one loop fill all of
  // them. A larger kPlayModeCount would leave null entries here, so extend both arrays with it.
  engine::Ref<engine::UIText>* last[kPlayModeCount] = {&m.bestScoreOneWay, &m.bestScoreTwoWay, &m.bestScoreTimeLeft,
                                                       &m.bestScoreBomb};
  engine::Ref<engine::UIText>* best[kPlayModeCount] = {&m.topScoreOneWay, &m.topScoreTwoWay, &m.topScoreTimeAttack,
                                                       &m.topScoreBomb};
  for (int i = 0; i < kPlayModeCount; ++i) {
    const std::string name = kPlayModeNames[i];
    // Rows fall at 250, 330, 410 and 490 for four modes, inside the card's 150 to 590.
    const float y = 250.0f + 80.0f * static_cast<float>(i);
    engine::ui::makeText(scores, name + " Label", at({460.0f, y}, {300.0f, 60.0f}), name, 30.0f);
    *last[i] = &engine::ui::makeText(scores, name + " Score", at({760.0f, y}, {200.0f, 60.0f}), "0", 34.0f, kGold);
    *best[i] = &engine::ui::makeText(scores, name + " Best", at({920.0f, y}, {200.0f, 60.0f}), "0", 34.0f, kGold);
  }
  b.backToTitle(scores);
}

}  // namespace

void buildOptionPanels(MenuBuilder& b) {
  buildControls(b);
  buildOptions(b);
  buildCoins(b);
  buildCredits(b);
  buildScores(b);
}

}  // namespace content::main_menu
