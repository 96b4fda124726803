/*
 * Builds the main menu's title page: logo, buttons and a sliding side menu. buildTitle makes the
 * panel first, because the other pieces hang under it, then the buttons, whose references go
 * straight on to animateTitle, and last the side menu. On the way, pieces the menu handler needs
 * later, such as the coin text and the side panel, are stored in its fields. Button presses come
 * back as calls on that same handler.
 */
#include <string>

#include "content/MenuBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "menu/MainPlayAnimation.h"
#include "menu/Tarvo_ButtonSlideAnimation1.h"

namespace content::main_menu {

using engine::SceneObject;
using engine::Vector2;

namespace {

constexpr Vector2 kSmallButton{180.0f, 64.0f};
// The side menu's place once slid in, and how far right it waits.
constexpr layout::Spot kSideMenuShown{1090.0f, 320.0f, layout::kRightEdge};
constexpr Vector2 kSideMenuSize{200.0f, 360.0f};
// Added to the panel's x only, so the slide is purely sideways, between the shown place and 400
// units to its right.
constexpr float kSideMenuHiddenOffset = 400.0f;
constexpr float kSideMenuSlideSeconds = 0.25f;
// A soft shade behind the logo only, so the warm sky and town behind the rest
// of the title keep their colour: rounded layers, each a little smaller and
// darker than the last, stand in for a blurred edge.
constexpr layout::Spot kLogoSpot{640.0f, 170.0f};
constexpr Vector2 kLogoBackingSize{700.0f, 150.0f};
// Each layer is 18 units narrower and lower than the one before, so the sixth is 610 by 60. Nine
// layers would end at a height of 6, and a tenth would be negative.
constexpr int kLogoBackingLayers = 6;
constexpr float kLogoBackingInset = 9.0f;  // per layer, each side
// The alpha is low because the layers add up: where all six overlap they cover about 1 - 0.93^6 =
// 0.35 of the backdrop, against 0.07 at the outer rim.
constexpr engine::Color kLogoBackingLayer{0.10f, 0.08f, 0.06f, 0.07f};

// Holds references, not copies, so it is good only while the title's objects live; it just carries
// them from building to animating.
struct TitleButtons {
  engine::UIText& logo;
  engine::UIButton &play, &rate, &more, &privacy, &sponsor, &side, &exit;
};

TitleButtons buildTitleButtons(MenuBuilder& b, SceneObject& p) {
  Handler& m = b.menu_;
  for (int layer = 0; layer < kLogoBackingLayers; ++layer) {
    const float inset = kLogoBackingInset * 2.0f * static_cast<float>(layer);
    b.image(p, "Logo Backing " + std::to_string(layer),
            at(kLogoSpot, {kLogoBackingSize.x - inset, kLogoBackingSize.y - inset}), "rounded", kLogoBackingLayer);
  }
  auto& logo = b.title(p, "RICKSHAW", kLogoSpot.y);
  logo.fontSize = 96.0f;
  logo.bold = true;
  logo.color = kGold;
  m.currency = &b.coins(p);

  auto& play = b.button(p, "Play", layout::kTitlePlay, {300.0f, 100.0f}, "PLAY", [](Handler& h) {
    h.PlayMainMenu();
    h.CarActive();
  }, kButtonGreen);
  auto& rate = b.methodButton(p, "Rate", layout::kTitleRate, kSmallButton, "Rate us", "Rateus");
  auto& more = b.methodButton(p, "More Apps", layout::kTitleMore, kSmallButton, "More apps", "MoreApp");
  auto& privacy = b.methodButton(p, "Privacy", layout::kTitlePrivacy, kSmallButton, "Privacy", "PrivacyPolicy");
  auto& sponsor = b.methodButton(p, "Sponsor", layout::kTitleSponsor, kSmallButton, "Sponsor", "FirstNetworkAds");
  auto& side = b.methodButton(p, "Side Menu Button", layout::kTitleSide, {80.0f, 80.0f}, "", "sideBtns", kDark);
  side.sceneObject().getComponent<engine::UIImage>()->sprite = "arrow_left";
  m.btnside = &side.sceneObject();
  // The two sprite names for the side button; the first is the one it starts with.
  m.arrow1 = {"arrow_left", "arrow_right"};
  auto& exit = b.button(p, "Exit", layout::kTitleExit, {120.0f, 64.0f}, "Exit",
                        [](Handler& h) { h.QuitGame("exit"); }, kButtonRed);
  return {logo, play, rate, more, privacy, sponsor, side, exit};
}

// The title's buttons play their show animations each time it opens.
void animateTitle(SceneObject& p, const TitleButtons& t) {
  auto& show = p.addComponent<menu::MainPlayAnimation>();
  // Each row ties a field of the show component to an object and to the bool its animator gets.
  // Sponsor and privacy can both use "ads" because each object has an animator of its own.
  struct Wire {
    engine::Ref<SceneObject>& field;
    SceneObject& object;
    const char* parameter;
  } wires[] = {{show.play, t.play.sceneObject(), "play"},     {show.more, t.more.sceneObject(), "more"},
               {show.rate, t.rate.sceneObject(), "rate"},     {show.ads, t.sponsor.sceneObject(), "ads"},
               {show.Privacy, t.privacy.sceneObject(), "ads"}, {show.setting, t.side.sceneObject(), "setting"},
               {show.exit, t.exit.sceneObject(), "exit"},     {show.logo, t.logo.sceneObject(), "logo"}};
  for (auto& w : wires) {
    // The field is a reference into the show component, so this fills the component and not the
    // temporary table.
    w.field = &w.object;
    w.object.addComponent<engine::Animator>().addParameter(w.parameter, engine::AnimatorParameterType::Bool);
  }
  auto& slide = t.play.sceneObject().addComponent<menu::Tarvo_ButtonSlideAnimation1>();
  slide.slideFrom = menu::SlideFrom::Buttom;
  auto& logoSlide = t.logo.sceneObject().addComponent<menu::Tarvo_ButtonSlideAnimation1>();
  logoSlide.slideFrom = menu::SlideFrom::Top;
}

// The side menu waits off the right edge and slides in on the side button.
SceneObject& buildSideMenuPanel(SceneObject& p) {
  SceneObject& sideMenu = engine::ui::makePanel(p, "Side Menu", at(kSideMenuShown, kSideMenuSize), kDark, "rounded");
  auto& rect = *sideMenu.getComponent<engine::UIRect>();
  // Read before the rect is moved below, since both animation states are worked out from the place
  // the layout gave it.
  const Vector2 shown = rect.anchoredPosition;
  const Vector2 hidden{shown.x + kSideMenuHiddenOffset, shown.y};
  rect.anchoredPosition = hidden;
  auto& animator = sideMenu.addComponent<engine::Animator>();
  // Unscaled time lets the slide run even while game time is slowed or stopped.
  animator.useUnscaledTime = true;
  // Starts true, which keeps the panel in "Out"; clearing it leads to "In" and setting it again
  // leads back. This value must agree with the hidden starting position, or the panel would move
  // as soon as the animator runs.
  animator.addParameter("return", engine::AnimatorParameterType::Bool, 1.0f);
  animator.addState({"Out", {hidden, std::nullopt, kSideMenuSlideSeconds}});
  animator.addState({"In", {shown, std::nullopt, kSideMenuSlideSeconds}});
  animator.addTransition({"Out", "In", {{"return", engine::AnimatorConditionMode::IfNot, 0.0f}}, 0.0f});
  animator.addTransition({"In", "Out", {{"return", engine::AnimatorConditionMode::If, 0.0f}}, 0.0f});
  // Until something enables the animator, the panel rests at the hidden position set above.
  animator.setEnabled(false);
  return sideMenu;
}

void buildSideMenu(MenuBuilder& b, SceneObject& p) {
  SceneObject& sideMenu = buildSideMenuPanel(p);
  b.menu_.menuSide = &sideMenu;
  // A spot equal to the menu's shown place, 1090 by 320, becomes half the screen's width and
  // height, which is the middle of the panel.
  auto sideButton = [&](const char* name, layout::Spot spot, const char* label, MenuBuilder::Action act) {
    // Laid out against the side menu's shown place, so the spot is where it is once slid in.
    const layout::Spot inMenu{spot.x - kSideMenuShown.x + layout::kScreenWidth * 0.5f,
                              spot.y - kSideMenuShown.y + layout::kScreenHeight * 0.5f};
    b.button(sideMenu, name, inMenu, kSmallButton, label, std::move(act));
  };
  sideButton("Options", layout::kSideOptions, "Options", [](Handler& h) { h.EnableMenu(h.optionsMenu.get()); });
  sideButton("Credits", layout::kSideCredits, "Credits", [](Handler& h) { h.EnableMenu(h.creditsMenu.get()); });
  sideButton("Best Scores", layout::kSideScores, "Best scores",
             [](Handler& h) { h.EnableMenu(h.modsSelectionMenu.get()); });
  // Writes through the same pointer as the showroom's coin button, noting the menu the coins page
  // was opened from before switching to it. The pointer is captured by copy, so a press does not
  // depend on the builder still existing.
  sideButton("Free Coins", layout::kSideCoins, "Free coins", [from = b.coinsOpenedFrom](Handler& h) {
    *from = h.MainMenu;
    h.EnableMenu(h.coinsMenu.get());
  });
}

}  // namespace

void buildTitle(MenuBuilder& b) {
  // No shade over the whole screen: the showroom behind is the title's picture.
  SceneObject& p = b.panel("Title Panel", "Title", engine::Color::clear());
  b.menu_.MainMenu = &p;
  animateTitle(p, buildTitleButtons(b, p));
  buildSideMenu(b, p);
}

}  // namespace content::main_menu
