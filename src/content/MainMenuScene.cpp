/*
 * Assembles the main menu scene and builds its loading panels and quit popup. buildMainMenuScene
 * loads the records first, then makes the canvas and the handler that the area builders share
 * through one MenuBuilder. buildLoadingAndQuit shows how an area joins in: it adds hidden panels
 * to the canvas and stores references to them in the handler, which is how the handler reaches
 * them later.
 */
#include "content/MainMenuScene.h"

#include "content/GameRecords.h"
#include "content/KeyHintPanelBuilder.h"
#include "content/MenuBuilder.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "menu/AdStartup.h"
#include "menu/PanelAnnouncer.h"
#include "packages/links/OutwardLinks.h"

namespace content {

namespace main_menu {

using engine::Color;
using engine::SceneObject;

namespace {

constexpr Color kLoadingShade = Color::fromHex(0x1B2A5C);
constexpr float kLoadingTitleY = 300.0f;
// Hung from the top of the screen just under the sponsor banner, and short
// enough to clear the title on a short, wide screen (623 units high at 21:9).
constexpr engine::Vector2 kLoadingKeyHintsSize{1040.0f, 174.0f};
constexpr float kLoadingKeyHintsTop = 56.0f;
// The height of 174 less 20 of padding leaves 154 units, which is seven rows of 22. More rows or a
// taller row would run past the panel's lower edge.
constexpr KeyHintGrid kLoadingKeyHintsGrid{.columns = 2, .rowHeight = 22.0f, .padding = 10.0f};

engine::ui::Layout loadingKeyHintsLayout() {
  // The anchor is the middle of the top edge, so a negative y moves the panel down from it.
  return engine::ui::Layout::anchored({0.5f, 1.0f}, kLoadingKeyHintsSize, {0.0f, -kLoadingKeyHintsTop});
}

}  // namespace

// Makes two separate loading panels with the same title and key hints: loadingScreen carries the
// progress bar, loadingPnl the tip and the tap button.
void buildLoadingAndQuit(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& screen = b.panel("Loading Screen", "Loading", kLoadingShade);
  m.loadingScreen = &screen;
  b.title(screen, "Loading...", kLoadingTitleY);
  auto& bar = engine::ui::makeSlider(screen, "Loading Bar", at({640.0f, 480.0f}, {700.0f, 30.0f}), 0.0f, 1.0f, 0.0f);
  // The bar only shows progress from 0 to 1; the player must not be able to drag it.
  bar.setInteractable(false);
  m.loadingBar = &bar;
  buildKeyHintPanel(screen, loadingKeyHintsLayout(), kLoadingKeyHintsGrid);

  SceneObject& panel = b.panel("Loading Panel", "Loading", kLoadingShade);
  m.loadingPnl = &panel;
  b.title(panel, "Loading...", kLoadingTitleY);
  buildKeyHintPanel(panel, loadingKeyHintsLayout(), kLoadingKeyHintsGrid);
  engine::ui::makeText(panel, "Tip", at({640.0f, 400.0f}, {1000.0f, 40.0f}),
                       "Tip: every win pays coins and opens the next level", 26.0f, kGold);
  // The button finds its operation by the text "TabToContinue". The compiler does not check it
  // against the handler, so renaming the method means changing this text too.
  auto& tap = b.methodButton(panel, "Tap To Continue", layout::kTapToContinue, {400.0f, 90.0f}, "Tap to continue",
                             "TabToContinue", kButtonGreen);
  tap.sceneObject().addComponent<menu::PanelAnnouncer>("Tap to continue");
  // Hidden separately from its panel, so showing the panel does not show the button. The handler
  // gets the button's object to switch it on by itself.
  tap.sceneObject().setActive(false);
  m.tapToContinueBtn = &tap.sceneObject();

  SceneObject& quit = b.popup("Quit Popup", "Quit", "Leave the game?");
  m.ExitPop = &quit;
  // Both answers go to the same method, which tells them apart by the text it is given.
  b.button(quit, "Yes", layout::kPopupYes, kPopupButtonSize, "Yes", [](Handler& h) { h.QuitGame("yes"); }, kButtonRed);
  b.button(quit, "No", layout::kPopupNo, kPopupButtonSize, "No", [](Handler& h) { h.QuitGame("no"); }, kDark);
}

}  // namespace main_menu

void buildMainMenuScene(engine::Scene& scene) {
  // Must come first: the links and menu settings required below are put into the services by this
  // call.
  loadGameRecords(scene.engine());
  const auto& links = scene.engine().services().require<packages::OutwardLinks>();
  const auto& settings = scene.engine().services().require<MenuSettings>();

  scene.createObject("Ads").addComponent<menu::AdStartup>();
  engine::SceneObject& canvasObject = engine::ui::makeCanvas(scene, "Menu Canvas").sceneObject();
  engine::SceneObject& controller = scene.createObject("MainMenuHandler");
  auto& handler = controller.addComponent<main_menu::Handler>();
  handler.links.assign(links.otherApps.begin(), links.otherApps.end());

  main_menu::buildWorld(scene, handler);
  // The builder lives only during this call. Callbacks made by its button method hold their own
  // reference to the handler, so they do not depend on it.
  main_menu::MenuBuilder builder(scene, handler, canvasObject);
  main_menu::buildTitle(builder);
  main_menu::buildShowroom(builder);
  main_menu::buildDriverAndMode(builder);
  main_menu::buildLevels(builder, settings.levelsPerMode);
  main_menu::buildEnvironments(builder, settings);
  main_menu::buildOptionPanels(builder);
  main_menu::buildLoadingAndQuit(builder);
}

}  // namespace content
