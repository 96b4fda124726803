#include "content/MainMenuScene.h"

#include <functional>
#include <string>

#include "content/DriverNames.h"
#include "content/GameRecords.h"
#include "content/MenuChoiceMarks.h"
#include "content/MenuLayout.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "content/models/ShowroomDressing.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIBuilders.h"
#include "menu/AdStartup.h"
#include "menu/MainPlayAnimation.h"
#include "menu/MouseOrbitImproved.h"
#include "menu/PanelAnnouncer.h"
#include "menu/SI_Spinner.h"
#include "menu/Tarvo_ButtonSlideAnimation1.h"
#include "menu/Tarvo_MainMenuHandler.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "packages/vehicle/VehicleSettings.h"
#include "play/TakeScreenshot.h"
#include "progress/ProgressKeys.h"

namespace content {
namespace {

namespace layout = menu_layout;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;
using Handler = menu::Tarvo_MainMenuHandler;

// Warm, chunky phone-game colours.
constexpr Color kPanelShade{0.10f, 0.08f, 0.06f, 0.55f};
constexpr Color kPopupShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kCardShade{0.12f, 0.10f, 0.08f, 0.8f};
constexpr Color kCard = Color::fromHex(0xFFF4DC);
constexpr Color kButton = Color::fromHex(0xF2A516);
constexpr Color kButtonGreen = Color::fromHex(0x2E9E4F);
constexpr Color kButtonBlue = Color::fromHex(0x3B8ED0);
constexpr Color kButtonRed = Color::fromHex(0xC62828);
constexpr Color kDark = Color::fromHex(0x2B2B2B);
constexpr Color kGold = Color::fromHex(0xFFD54F);

// The showroom camera: how far from the rickshaw, looking how far down, at
// what height above the stand.
constexpr float kCameraDistance = 6.0f;
constexpr float kCameraPitch = 6.0f;
constexpr float kCameraFocusHeight = 0.85f;
// The page dots sit just under the thumbnail strip.
constexpr float kStripDotsY = 233.0f;

Layout at(layout::Spot spot, Vector2 size) {
  return Layout::centered(size, {spot.x - layout::kScreenWidth * 0.5f, layout::kScreenHeight * 0.5f - spot.y});
}

// The level list's Play waits for a level picked on this visit: the level
// kept from an earlier visit, or from the other mode, may be locked now.
class PlayWaitsForALevel : public engine::Behaviour {
 public:
  engine::Ref<engine::UIButton> play;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { play.remap(map); }
  void onEnabled() override {
    if (play) play->setInteractable(false);
  }
};

class MenuBuilder {
 public:
  MenuBuilder(engine::Scene& scene, Handler& handler, SceneObject& canvas)
      : scene_(scene), handler_(&handler), menu_(handler), canvas_(canvas) {}

  // A full-screen panel, hidden until the menu shows it; it says when it opens.
  SceneObject& panel(const std::string& name, const std::string& title, Color shade = kPanelShade) {
    SceneObject& p = engine::ui::makePanel(canvas_, name, Layout::fill(), shade);
    p.addComponent<menu::PanelAnnouncer>(title);
    p.setActive(false);
    return p;
  }
  SceneObject& popup(const std::string& name, const std::string& title, const std::string& message) {
    SceneObject& p = panel(name, title, kPopupShade);
    SceneObject& card = engine::ui::makePanel(p, "Card", Layout::centered({620.0f, 320.0f}), kCard, "rounded");
    engine::ui::makeText(card, "Message", Layout::centered({560.0f, 120.0f}, {0.0f, 60.0f}), message, 30.0f, kDark);
    return p;
  }
  engine::UIButton& button(SceneObject& parent, const std::string& name, layout::Spot spot, Vector2 size,
                           const std::string& label, std::function<void(Handler&)> action, Color color = kButton) {
    engine::Ref<Handler> menu = handler_;
    auto& b = engine::ui::makeButton(
        parent, name, at(spot, size), label,
        [menu, action] {
          if (Handler* h = menu.get()) action(*h);
        },
        "rounded", color);
    return b;
  }
  // Wired by method name, the way a scene wires a button to an operation.
  engine::UIButton& methodButton(SceneObject& parent, const std::string& name, layout::Spot spot, Vector2 size,
                                 const std::string& label, const std::string& method, Color color = kButton) {
    auto& b = engine::ui::makeButton(parent, name, at(spot, size), label, {}, "rounded", color);
    b.onClick.addMethodCall(menu_, method);
    return b;
  }
  engine::UIText& coins(SceneObject& parent) {
    SceneObject& bar = engine::ui::makePanel(parent, "Coins", at(layout::kCoins, {200.0f, 56.0f}), kDark, "rounded");
    bar.getComponent<engine::UIImage>()->raycastTarget = false;
    engine::ui::makeImage(bar, "Coin Icon", Layout::anchored({0.0f, 0.5f}, {40.0f, 40.0f}, {8.0f, 0.0f}), "coin", kGold)
        .raycastTarget = false;
    return engine::ui::makeText(bar, "Amount", Layout::fill(4.0f), "0", 28.0f, kGold, engine::TextAlignment::MiddleRight);
  }
  // A rounded backing under a panel's controls, so they read over the showroom behind.
  SceneObject& card(SceneObject& parent, layout::Spot centre, Vector2 size) {
    return image(parent, "Card", at(centre, size), "rounded", kCardShade);
  }
  engine::UIText& title(SceneObject& parent, const std::string& text, float y = 90.0f) {
    return engine::ui::makeText(parent, "Title", at({640.0f, y}, {900.0f, 70.0f}), text, 44.0f, Color::white());
  }
  SceneObject& image(SceneObject& parent, const std::string& name, const Layout& l, const std::string& sprite,
                     Color color = Color::white()) {
    auto& img = engine::ui::makeImage(parent, name, l, sprite, color);
    img.raycastTarget = false;
    return img.sceneObject();
  }

  engine::Scene& scene_;
  engine::Ref<Handler> handler_;
  Handler& menu_;
  SceneObject& canvas_;
  // The panel the coins panel was opened from: its Back returns there, so a
  // player sent for coins in the middle of a purchase comes back to it.
  std::shared_ptr<engine::Ref<SceneObject>> coinsOpenedFrom = std::make_shared<engine::Ref<SceneObject>>();
};

void buildWorld(engine::Scene& scene, Handler& menu) {
  auto& catalog = scene.engine().services().get<packages::PlayerCarCatalog>();
  SceneObject& stand = scene.createObject("Showroom Stand");
  stand.transform().setPosition({0.0f, 0.0f, 0.0f});
  SceneObject& turntable = scene.createObject("Turntable", &stand.transform());
  turntable.addComponent<menu::SI_Spinner>().m_spin = {0.0f, 12.0f, 0.0f};
  // The rickshaw shown rides the turning stand; each one shown starts from
  // the stand's pose, its face to the camera, and turns from there.
  SceneObject& cars = scene.createObject("Showroom Rickshaws", &turntable.transform());
  menu.carSpawnLocation = &stand;
  menu.carParent = &cars;

  // One model per catalogue rickshaw; the showroom shows copies of them.
  SceneObject& models = scene.createObject("Rickshaw Models");
  models.setActive(false);
  for (std::size_t i = 0; i < catalog.cars.size(); ++i) {
    auto& car = catalog.cars[i];
    SceneObject& model = models::buildRickshawModel(scene, car.modelName, models::lookOf(scene, static_cast<int>(i)));
    model.setActive(false);
    car.model = &model;
  }

  SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  models::dressShowroom(scene, stand, turntable, &camera);
  // The camera circles the middle of the rickshaw rather than the floor of the
  // stand, so the rickshaw sits mid-screen, clear of the name and the strip of
  // thumbnails above it.
  SceneObject& focus = scene.createObject("Camera Focus", &stand.transform());
  focus.transform().setLocalPosition({0.0f, kCameraFocusHeight, 0.0f});
  const engine::Quaternion view = engine::Quaternion::euler(kCameraPitch, 0.0f, 0.0f);
  camera.transform().setPositionAndRotation(
      focus.transform().position() + view * engine::Vector3(0.0f, 0.0f, -kCameraDistance), view);
  scene.createObject("Screenshots").addComponent<play::TakeScreenshot>();
  auto& orbit = camera.addComponent<menu::MouseOrbitImproved>();
  orbit.target = &focus;
  orbit.distance = kCameraDistance;
  orbit.setEnabled(false);
  menu.camera = &camera;

  int look = 0;
  for (const char* name : {"Driver Kelmi", "Driver Ostra"}) {
    // On the stand too, turning with it as the rickshaws do.
    SceneObject& driver = scene.createObject(name, &turntable.transform());
    driver.transform().setPositionAndRotation({0.0f, 0.155f, 0.0f}, engine::Quaternion::euler(0.0f, 160.0f, 0.0f));
    models::dressPerson(driver, models::driverLook(look++));
    driver.setActive(false);
    menu.manDriver.push_back(&driver);
  }

  auto& clips = scene.engine().services().get<engine::ClipLibrary>();
  SceneObject& music = scene.createObject("Menu Music");
  auto& source = music.addComponent<engine::AudioSource>();
  source.clip = clips.get("menu music");
  source.loop = true;
  source.playOnAwake = true;
  menu.mmAudi = &source;
  SceneObject& jingle = scene.createObject("Reward Sound");
  auto& reward = jingle.addComponent<engine::AudioSource>();
  reward.playOnAwake = false;
  menu.reward_sound = &reward;
  menu.happy = clips.get("jingle");
}

void buildTitle(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& p = b.panel("Title Panel", "Title");
  m.MainMenu = &p;
  auto& logo = b.title(p, "RICKSHAW", 170.0f);
  logo.fontSize = 96.0f;
  logo.bold = true;
  logo.color = kGold;
  m.currency = &b.coins(p);

  auto& play = b.button(p, "Play", layout::kTitlePlay, {300.0f, 100.0f}, "PLAY", [](Handler& h) {
    h.PlayMainMenu();
    h.CarActive();
  }, kButtonGreen);
  auto& rate = b.methodButton(p, "Rate", layout::kTitleRate, {180.0f, 64.0f}, "Rate us", "Rateus");
  auto& more = b.methodButton(p, "More Apps", layout::kTitleMore, {180.0f, 64.0f}, "More apps", "MoreApp");
  auto& privacy = b.methodButton(p, "Privacy", layout::kTitlePrivacy, {180.0f, 64.0f}, "Privacy", "PrivacyPolicy");
  auto& sponsor = b.methodButton(p, "Sponsor", layout::kTitleSponsor, {180.0f, 64.0f}, "Sponsor", "FirstNetworkAds");
  auto& side = b.methodButton(p, "Side Menu Button", layout::kTitleSide, {80.0f, 80.0f}, "", "sideBtns", kDark);
  side.sceneObject().getComponent<engine::UIImage>()->sprite = "arrow_left";
  m.btnside = &side.sceneObject();
  m.arrow1 = {"arrow_left", "arrow_right"};
  auto& exit = b.button(p, "Exit", layout::kTitleExit, {120.0f, 64.0f}, "Exit",
                        [](Handler& h) { h.QuitGame("exit"); }, kButtonRed);

  // The title's buttons play their show animations each time it opens.
  auto& show = p.addComponent<menu::MainPlayAnimation>();
  struct Wire {
    engine::Ref<SceneObject>& field;
    SceneObject& object;
    const char* parameter;
  } wires[] = {{show.play, play.sceneObject(), "play"},     {show.more, more.sceneObject(), "more"},
               {show.rate, rate.sceneObject(), "rate"},     {show.ads, sponsor.sceneObject(), "ads"},
               {show.Privacy, privacy.sceneObject(), "ads"}, {show.setting, side.sceneObject(), "setting"},
               {show.exit, exit.sceneObject(), "exit"},     {show.logo, logo.sceneObject(), "logo"}};
  for (auto& w : wires) {
    w.field = &w.object;
    w.object.addComponent<engine::Animator>().addParameter(w.parameter, engine::AnimatorParameterType::Bool);
  }
  auto& slide = play.sceneObject().addComponent<menu::Tarvo_ButtonSlideAnimation1>();
  slide.slideFrom = menu::SlideFrom::Buttom;
  auto& logoSlide = logo.sceneObject().addComponent<menu::Tarvo_ButtonSlideAnimation1>();
  logoSlide.slideFrom = menu::SlideFrom::Top;

  // The side menu waits off the right edge and slides in on the side button.
  SceneObject& sideMenu = engine::ui::makePanel(p, "Side Menu", at({1090.0f, 320.0f}, {200.0f, 360.0f}), kDark, "rounded");
  auto& rect = *sideMenu.getComponent<engine::UIRect>();
  const Vector2 shown = rect.anchoredPosition;
  const Vector2 hidden{shown.x + 400.0f, shown.y};
  rect.anchoredPosition = hidden;
  auto& animator = sideMenu.addComponent<engine::Animator>();
  animator.useUnscaledTime = true;
  animator.addParameter("return", engine::AnimatorParameterType::Bool, 1.0f);
  animator.addState({"Out", {hidden, std::nullopt, 0.25f}});
  animator.addState({"In", {shown, std::nullopt, 0.25f}});
  animator.addTransition({"Out", "In", {{"return", engine::AnimatorConditionMode::IfNot, 0.0f}}, 0.0f});
  animator.addTransition({"In", "Out", {{"return", engine::AnimatorConditionMode::If, 0.0f}}, 0.0f});
  animator.setEnabled(false);
  m.menuSide = &sideMenu;
  const Vector2 sideSize{180.0f, 64.0f};
  auto sideButton = [&](const char* name, layout::Spot spot, const char* label, std::function<void(Handler&)> act) {
    // Laid out against the side menu's shown place, so the spot is where it is once slid in.
    auto& button = b.button(sideMenu, name, {spot.x - 1090.0f + 640.0f, spot.y - 320.0f + 360.0f}, sideSize, label,
                            std::move(act));
    (void)button;
  };
  sideButton("Options", layout::kSideOptions, "Options", [](Handler& h) { h.EnableMenu(h.optionsMenu.get()); });
  sideButton("Credits", layout::kSideCredits, "Credits", [](Handler& h) { h.EnableMenu(h.creditsMenu.get()); });
  sideButton("Best Scores", layout::kSideScores, "Best scores",
             [](Handler& h) { h.EnableMenu(h.modsSelectionMenu.get()); });
  sideButton("Free Coins", layout::kSideCoins, "Free coins", [from = b.coinsOpenedFrom](Handler& h) {
    *from = h.MainMenu;
    h.EnableMenu(h.coinsMenu.get());
  });
}

// Which of the two faces shows: the driver page, or the mode choice over it.
void showModeChoice(Handler& h, bool modes) {
  if (!h.charcterselection) return;
  engine::Transform& panel = h.charcterselection->transform();
  if (engine::Transform* choice = panel.find("Mode Choice")) choice->sceneObject().setActive(modes);
  if (engine::Transform* page = panel.find("Driver Page")) page->sceneObject().setActive(!modes);
}

void buildShowroom(MenuBuilder& b) {
  Handler& m = b.menu_;
  auto& catalog = b.scene_.engine().services().get<packages::PlayerCarCatalog>();
  // See-through: the rickshaw on its stand shows behind the controls.
  SceneObject& p = b.panel("Showroom Panel", "Showroom", Color::clear());
  p.getComponent<engine::UIImage>()->raycastTarget = false;
  m.carSelectionMenu = &p;
  m.rikshaName = &b.title(p, catalog.cars.empty() ? "" : catalog.cars[0].displayName);
  m.currency1 = &b.coins(p);
  for (const auto& car : catalog.cars) {
    m.rikshaNam.push_back(car.displayName);
    m.watchvideocount.push_back(car.videoTarget);
  }

  m.MyTag = &b.image(p, "My Pick Tag", at({420.0f, 90.0f}, {120.0f, 44.0f}), "tag_star", kGold);
  engine::ui::makeText(*m.MyTag, "Text", Layout::fill(), "TOP PICK", 18.0f, kDark);
  m.MyTag->setActive(false);
  m.NewTag = &b.image(p, "New Tag", at({860.0f, 90.0f}, {100.0f, 44.0f}), "tag", kButtonRed);
  engine::ui::makeText(*m.NewTag, "Text", Layout::fill(), "NEW", 20.0f);
  m.NewTag->setActive(false);

  b.methodButton(p, "Previous", layout::kPrevious, {110.0f, 110.0f}, "<", "NegativeCarIndex", kDark);
  b.methodButton(p, "Next", layout::kNext, {110.0f, 110.0f}, ">", "PositiveCarIndex", kDark);

  // Price tag: a coin-coloured plate, a lock and the price or "Owned".
  m.CarCashBg = &b.image(p, "Price Plate", at({640.0f, 520.0f}, {240.0f, 60.0f}), "rounded", kDark);
  // Its own light backing keeps "Owned" readable on the stand once the price plate goes.
  SceneObject& price = engine::ui::makePanel(p, "Price", at({640.0f, 520.0f}, {240.0f, 60.0f}), Color{0.0f, 0.0f, 0.0f, 0.45f},
                                             "rounded");
  price.getComponent<engine::UIImage>()->raycastTarget = false;
  engine::ui::makeText(price, "Text", Layout::fill(), "", 32.0f, kGold);
  m.CarLock = &b.image(p, "Lock", at({560.0f, 520.0f}, {44.0f, 44.0f}), "lock", kGold);
  m.CarPrice = &price;

  m.buyCarButton = &b.methodButton(p, "Buy", layout::kPrimary, {260.0f, 84.0f}, "BUY", "BuyCar", kButtonGreen).sceneObject();
  m.selectCarButton = &b.button(p, "Select", layout::kPrimary, {260.0f, 84.0f}, "SELECT", [](Handler& h) {
                         h.SelectCar();
                         h.RikshawSelect();
                         h.EnableMenu(h.charcterselection.get());
                         showModeChoice(h, false);  // a new visit starts on the driver, not on last visit's modes
                         if (h.carParent) h.carParent->setActive(false);
                         if (!h.manDriver.empty() && h.manDriver[0]) h.manDriver[static_cast<std::size_t>(h.driverPage())]->setActive(true);
                       }, kButtonGreen).sceneObject();
  auto& watch = b.methodButton(p, "Watch Video", layout::kShowroomWatch, {200.0f, 84.0f}, "", "Rewarded_Video_Vehicle",
                               kButtonBlue);
  engine::ui::makeText(watch.sceneObject(), "Caption", Layout::stretch({0.0f, 0.5f}, {1.0f, 1.0f}), "Watch to unlock", 18.0f);
  m.Watchedvideo_text = &engine::ui::makeText(watch.sceneObject(), "Watched",
                                              Layout::anchored({0.5f, 0.0f}, {60.0f, 40.0f}, {-35.0f, 4.0f}), "0", 24.0f);
  engine::ui::makeText(watch.sceneObject(), "Of", Layout::anchored({0.5f, 0.0f}, {20.0f, 40.0f}, {0.0f, 4.0f}), "/", 24.0f);
  m.totalwatch_vide0txt = &engine::ui::makeText(watch.sceneObject(), "Needed",
                                                Layout::anchored({0.5f, 0.0f}, {60.0f, 40.0f}, {35.0f, 4.0f}), "0", 24.0f);

  m.modCarPanel = &b.image(p, "Owned Panel", at({1080.0f, 470.0f}, {260.0f, 90.0f}), "rounded", kCard);
  engine::ui::makeText(*m.modCarPanel, "Text", Layout::fill(6.0f), "In your garage", 22.0f, kDark);
  m.modCarPanel->setActive(false);

  b.button(p, "Controls", layout::kShowroomControls, {200.0f, 70.0f}, "Controls",
           [](Handler& h) { h.EnableMenu(h.controlSelection.get()); }, kDark);
  b.button(p, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { h.EnableMenu(h.MainMenu.get()); }, kDark);

  // A strip of every rickshaw; its scroll position lights one of three dots.
  const auto count = static_cast<float>(catalog.cars.size());
  auto& strip = engine::ui::makeScrollView(p, "Rickshaw Strip",
                                           at({layout::kThumbnailsX, layout::kThumbnailsY},
                                              {layout::kThumbnailsWidth, 70.0f}),
                                           {count * layout::kThumbnailWidth, 70.0f});
  m.scroll = &strip;
  SceneObject& content = strip.content->sceneObject();
  for (std::size_t i = 0; i < catalog.cars.size(); ++i) {
    const auto& car = catalog.cars[i];
    engine::Ref<Handler> menu = b.handler_;
    const int vehicle = static_cast<int>(i);
    engine::ui::makeButton(content, "Thumbnail " + std::to_string(i),
                           Layout::anchored({0.0f, 1.0f}, {layout::kThumbnailWidth - 6.0f, 60.0f},
                                            {static_cast<float>(i) * layout::kThumbnailWidth + 3.0f, -5.0f}),
                           car.displayName,
                           [menu, vehicle] {
                             if (Handler* h = menu.get()) h->Select_Rikshaw(vehicle);
                           },
                           "rickshaw_icon", car.paint);
  }
  // Three dim dots under the lit one, so a single lit dot reads as a place in the strip.
  for (int d = 0; d < 3; ++d) {
    const Layout spot = at({600.0f + 40.0f * static_cast<float>(d), kStripDotsY}, {16.0f, 16.0f});
    b.image(p, "Dot Track " + std::to_string(d), spot, "dot", Color{1.0f, 1.0f, 1.0f, 0.45f});
    m.Dot.push_back(&b.image(p, "Dot " + std::to_string(d), spot, "dot", kGold));
  }

  // Popups of the purchase.
  SceneObject& shortPop = b.popup("Not Enough Coins", "Not enough coins", "Not enough coins for this rickshaw");
  m.buyCarPop = &shortPop;
  b.button(shortPop, "Get Coins", layout::kPopupYes, {180.0f, 70.0f}, "Get coins", [from = b.coinsOpenedFrom](Handler& h) {
    h.NotBuy();
    *from = h.carSelectionMenu;
    h.EnableMenu(h.coinsMenu.get());
  }, kButtonGreen);
  b.methodButton(shortPop, "Close", layout::kPopupNo, {180.0f, 70.0f}, "Close", "NotBuy", kDark);
  SceneObject& confirm = b.popup("Confirm Purchase", "Buy rickshaw", "Buy this rickshaw with your coins?");
  m.NotCashPop = &confirm;
  b.methodButton(confirm, "Yes", layout::kPopupYes, {180.0f, 70.0f}, "Yes", "YesBuy", kButtonGreen);
  b.methodButton(confirm, "No", layout::kPopupNo, {180.0f, 70.0f}, "No", "NotBuy", kDark);
  SceneObject& party = b.panel("Unlocked", "Unlocked", Color::clear());
  party.getComponent<engine::UIImage>()->raycastTarget = false;
  engine::ui::makeText(party, "Text", at({640.0f, 300.0f}, {800.0f, 120.0f}), "UNLOCKED!", 72.0f, kGold).bold = true;
  m.openingPart = &party;
}

void buildDriverAndMode(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& p = b.panel("Driver Panel", "Driver choice", Color::clear());
  p.getComponent<engine::UIImage>()->raycastTarget = false;
  m.charcterselection = &p;
  // The driver's own controls, hidden while the mode choice lies over them.
  SceneObject& page = engine::ui::makePanel(p, "Driver Page", Layout::fill(), Color::clear());
  page.getComponent<engine::UIImage>()->raycastTarget = false;
  b.title(page, "Choose your driver");
  auto& name = engine::ui::makeText(page, "Driver Name", at({640.0f, 525.0f}, {400.0f, 56.0f}), kDriverNames[0], 40.0f,
                                    kGold);
  name.bold = true;
  engine::Ref<engine::UIText> nameRef(&name);
  auto nameShown = [nameRef](Handler& h) {
    if (nameRef) nameRef->text = kDriverNames[h.driverPage() == 1 ? 1 : 0];
  };
  auto& previous = b.button(page, "Previous Driver", layout::kPrevious, {110.0f, 110.0f}, "<", [nameShown](Handler& h) {
    h.PreviousBtnDriver();
    nameShown(h);
  }, kDark);
  auto& next = b.button(page, "Next Driver", layout::kNext, {110.0f, 110.0f}, ">", [nameShown](Handler& h) {
    h.NxtbtnDriver();
    nameShown(h);
  }, kDark);
  previous.sceneObject().setActive(false);
  m.btnsDriver = {&previous.sceneObject(), &next.sceneObject()};

  // The mode choice opens over the driver choice once a driver is picked.
  b.button(page, "Select Driver", layout::kPrimary, {260.0f, 84.0f}, "SELECT", [](Handler& h) {
    h.CharacterSelect();
    showModeChoice(h, true);
  }, kButtonGreen);
  b.button(page, "Drive As Zuvan", layout::kDriverThird, {220.0f, 70.0f}, std::string("Drive as ") + kDriverNames[2],
           [](Handler& h) {
             h.driverSelect(2);
             showModeChoice(h, true);
           }, kButtonBlue);
  b.button(page, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) {
    h.EnableMenu(h.carSelectionMenu.get());
    h.CarActive();
  }, kDark);

  // Last under the driver panel, so it lies on top of the driver buttons.
  SceneObject& modes = b.panel("Mode Choice", "Mode choice");
  modes.transform().setParent(&p.transform(), false);

  b.title(modes, "Choose a mode");
  const layout::Spot spots[] = {layout::kModeEnvironment, layout::kModeRacing, layout::kModeCarrier};
  const char* labels[] = {"Highway", "Racing", "Carrier"};
  for (int mode = 1; mode <= 3; ++mode) {
    auto& button = b.button(modes, std::string(labels[mode - 1]) + " Mode", spots[mode - 1], {240.0f, 160.0f},
                            labels[mode - 1], [mode](Handler& h) { h.modeSelection(mode); }, kButtonBlue);
    SceneObject& highlight = b.image(button.sceneObject(), "Highlight", Layout::fill(-8.0f), "frame", kGold);
    highlight.setActive(false);
    m.selectMode.push_back(&highlight);
  }
  // A player coming back finds the mode that Next would open already marked.
  auto& modeMarks = modes.addComponent<MenuChoiceMarks>();
  modeMarks.marks.assign(m.selectMode.begin(), m.selectMode.end());
  modeMarks.chosen = [](const MenuChoiceMarks& self) { return self.store().getInt(progress::keys::kModeNo) - 1; };
  b.methodButton(modes, "Next", layout::kPrimary, {260.0f, 84.0f}, "NEXT", "ModeNxtBtn", kButtonGreen);
  b.button(modes, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { showModeChoice(h, false); }, kDark);
}

void buildLevels(MenuBuilder& b, int levelCount) {
  Handler& m = b.menu_;
  SceneObject& p = b.panel("Level Panel", "Level list");
  m.levelSelection = &p;
  b.title(p, "Choose a level");
  for (int page = 0; page < layout::kLevelPages; ++page) {
    SceneObject& group = engine::ui::makePanel(p, "Page " + std::to_string(page + 1), Layout::fill());
    group.setActive(page == 0);
    m.lvlgrp.push_back(&group);
  }
  auto& waits = p.addComponent<PlayWaitsForALevel>();
  engine::Ref<PlayWaitsForALevel> waitsRef(&waits);
  for (int level = 0; level < levelCount; ++level) {
    SceneObject& group = *m.lvlgrp[static_cast<std::size_t>(level / layout::kLevelsPerPage)];
    const int onPage = level % layout::kLevelsPerPage;
    const float x = layout::kLevelFirstX + layout::kLevelStepX * static_cast<float>(onPage % layout::kLevelsPerRow);
    const float y = layout::kLevelFirstRowY + layout::kLevelRowStepY * static_cast<float>(onPage / layout::kLevelsPerRow);
    auto& button = b.button(group, "Level " + std::to_string(level + 1), {x, y}, {layout::kLevelSize, layout::kLevelSize},
                            "", [level, waitsRef](Handler& h) {
                              h.LevelSelection(level);
                              if (waitsRef && waitsRef->play) waitsRef->play->setInteractable(true);
                            });
    SceneObject& object = button.sceneObject();
    // Child 0 the lock (with the watch button on it), child 1 the selection marker.
    SceneObject& lock = b.image(object, "Lock", Layout::fill(), "lock", Color{0.0f, 0.0f, 0.0f, 0.55f});
    b.button(lock, "Watch", {640.0f, 360.0f + layout::kLevelWatchBelow}, {130.0f, 44.0f}, "Watch",
             [level](Handler& h) { h.LevelWtachVideo_Button(level); }, kButtonBlue);
    SceneObject& marker = b.image(object, "Selected", Layout::fill(-6.0f), "frame", kGold);
    marker.setActive(false);
    // On a plate of its own over the lock, so a locked level's number reads as clearly as an open one's.
    SceneObject& plate = b.image(object, "Number Plate", Layout::anchored({0.5f, 1.0f}, {70.0f, 42.0f}, {0.0f, -6.0f}),
                                 "rounded", kCard);
    engine::ui::makeText(plate, "Number", Layout::fill(), std::to_string(level + 1), 30.0f, kDark).bold = true;
    object.addComponent<engine::Animator>().addParameter("unlock", engine::AnimatorParameterType::Bool);
    m.btns.push_back(&object);
    m.rewardBtn_anim.push_back(object.getComponent<engine::Animator>());
  }
  auto& previous = b.methodButton(p, "Previous Page", layout::kPrevious, {110.0f, 110.0f}, "<", "PreviousBtnLvl", kDark);
  auto& next = b.methodButton(p, "Next Page", layout::kNext, {110.0f, 110.0f}, ">", "NxtbtnLvl", kDark);
  previous.sceneObject().setActive(false);
  m.btnslvl = {&previous.sceneObject(), &next.sceneObject()};
  waits.play = &b.methodButton(p, "Play", layout::kPrimary, {260.0f, 84.0f}, "PLAY", "LoadingBtn", kButtonGreen);
  b.button(p, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) {
    h.BackLvlTO();
    h.EnableMenu(h.charcterselection.get());
  }, kDark);
}

void buildEnvironments(MenuBuilder& b, const MenuSettings& settings) {
  Handler& m = b.menu_;
  SceneObject& p = b.panel("Environment Panel", "Environment list");
  m.sceneSelectionMenu = &p;
  b.title(p, "Choose where to drive");
  for (std::size_t i = 0; i < settings.environments.size(); ++i) {
    const auto& env = settings.environments[i];
    const int n = static_cast<int>(i);
    const float x = layout::kEnvironmentFirstX + layout::kEnvironmentStepX * static_cast<float>(i);
    auto& entry = b.button(p, "Environment " + env.name, {x, layout::kEnvironmentRowY}, {220.0f, 200.0f}, "",
                           [n](Handler& h) {
                             h.SelectSceneEnv(n);
                             h.SelectScene(n);
                           }, kButtonBlue);
    SceneObject& object = entry.sceneObject();
    SceneObject& highlight = b.image(object, "Highlight", Layout::fill(-8.0f), "frame", kGold);
    highlight.setActive(false);
    m.selectscn.push_back(&highlight);
    engine::ui::makeText(object, "Name", Layout::anchored({0.5f, 1.0f}, {200.0f, 50.0f}, {0.0f, -10.0f}), env.name, 30.0f);
    // The lock takes every press on the entry except its buy button's.
    SceneObject& lock = engine::ui::makePanel(object, "Lock", Layout::fill(), Color{0.0f, 0.0f, 0.0f, 0.6f}, "lock");
    // The price rides on the buy button, clear of the padlock.
    b.button(lock, "Buy", {640.0f, 360.0f + layout::kEnvironmentBuyY - layout::kEnvironmentRowY}, {180.0f, 48.0f},
             "Buy " + std::to_string(env.price), [n, from = b.coinsOpenedFrom](Handler& h) {
               h.BuyLevel(n);
               if (h.coinsMenu && h.coinsMenu->activeSelf()) *from = h.sceneSelectionMenu;
             }, kButtonGreen);
    m.LevelLock.push_back(&lock);
    m.LevelsPrice.push_back(env.price);
  }
  const char* playModes[] = {"One way", "Two way", "Time attack", "Bomb"};
  auto& playModeMarks = p.addComponent<MenuChoiceMarks>();
  playModeMarks.chosen = [](const MenuChoiceMarks& self) { return self.store().getInt(progress::keys::kSelectedModeIndex); };
  for (int k = 0; k < 4; ++k) {
    auto& button = b.button(p, playModes[k],
                            {layout::kPlayModeFirstX + layout::kPlayModeStepX * static_cast<float>(k), layout::kPlayModeRowY},
                            {180.0f, 60.0f}, playModes[k], [k](Handler& h) { h.SelectMode(k); }, kDark);
    playModeMarks.marks.push_back(&b.image(button.sceneObject(), "Highlight", Layout::fill(-6.0f), "frame", kGold));
  }
  b.methodButton(p, "Play", layout::kPrimary, {260.0f, 84.0f}, "PLAY", "Play", kButtonGreen);
  b.button(p, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { h.EnableMenu(h.charcterselection.get()); },
           kDark);
}

void buildSettings(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& controls = b.panel("Controls Panel", "Controls");
  m.controlSelection = &controls;
  b.title(controls, "Controls");
  b.card(controls, {640.0f, 375.0f}, {800.0f, 370.0f});
  auto& throttle = controls.addComponent<MenuChoiceMarks>();
  throttle.chosen = [](const MenuChoiceMarks& self) { return self.store().getInt(progress::keys::kControlModeNo); };
  auto& steering = controls.addComponent<MenuChoiceMarks>();
  steering.chosen = [](const MenuChoiceMarks& self) {
    return self.service<packages::VehicleSettings>().mobileController == packages::MobileController::Gyro ? 0 : 1;
  };
  auto mark = [&b](engine::UIButton& button) {
    return engine::Ref<SceneObject>(&b.image(button.sceneObject(), "Highlight", Layout::fill(-6.0f), "frame", kGold));
  };
  throttle.marks.push_back(mark(b.button(controls, "Automatic Throttle", layout::kControlAuto, {300.0f, 90.0f},
                                         "Auto throttle", [](Handler& h) { h.SelectControl(0); }, kButtonBlue)));
  throttle.marks.push_back(mark(b.button(controls, "Manual Throttle", layout::kControlManual, {300.0f, 90.0f},
                                         "Manual throttle", [](Handler& h) { h.SelectControl(1); }, kButtonBlue)));
  steering.marks.push_back(
      mark(b.methodButton(controls, "Tilt", layout::kControlTilt, {300.0f, 90.0f}, "Tilt steering", "TiltBtn", kDark)));
  steering.marks.push_back(
      mark(b.methodButton(controls, "Touch", layout::kControlTouch, {300.0f, 90.0f}, "Touch buttons", "TouchBtns", kDark)));
  engine::ui::makeText(controls, "Throttle Label", at({640.0f, 215.0f}, {600.0f, 40.0f}), "Throttle", 28.0f, kGold);
  engine::ui::makeText(controls, "Steering Label", at({640.0f, 395.0f}, {600.0f, 40.0f}), "Steering", 28.0f, kGold);
  b.button(controls, "Back", layout::kBack, {110.0f, 70.0f}, "Back",
           [](Handler& h) { h.EnableMenu(h.carSelectionMenu.get()); }, kDark);

  SceneObject& options = b.panel("Options Panel", "Options");
  m.optionsMenu = &options;
  b.title(options, "Options");
  b.card(options, {640.0f, 375.0f}, {760.0f, 370.0f});
  auto& music = b.methodButton(options, "Music", layout::kOptionsMusic, {120.0f, 120.0f}, "", "MusicOnOff", kDark);
  music.sceneObject().getComponent<engine::UIImage>()->sprite = "music_on";
  m.music1 = music.sceneObject().getComponent<engine::UIImage>();
  auto& sound = b.methodButton(options, "Sound", layout::kOptionsSound, {120.0f, 120.0f}, "", "SoundOnOff", kDark);
  sound.sceneObject().getComponent<engine::UIImage>()->sprite = "sound_on";
  m.sound1 = sound.sceneObject().getComponent<engine::UIImage>();
  m.onmusic = "music_on";
  m.offmusic = "music_off";
  m.onSnd = "sound_on";
  m.offsnd = "sound_off";
  auto& musicBar = engine::ui::makeSlider(options, "Music Volume", at(layout::kOptionsMusicBar, {layout::kBarWidth, 40.0f}),
                                          0.0f, 1.0f, 1.0f);
  musicBar.onValueChanged.addMethodCall(m, "VolumeChange");
  m.musicbar = &musicBar;
  auto& soundBar = engine::ui::makeSlider(options, "Sound Volume", at(layout::kOptionsSoundBar, {layout::kBarWidth, 40.0f}),
                                          0.0f, 1.0f, 1.0f);
  soundBar.onValueChanged.addMethodCall(m, "SoundChange");
  m.soundbar = &soundBar;
  engine::ui::makeText(options, "Music Volume Label", at({640.0f, 362.0f}, {500.0f, 34.0f}), "Music", 26.0f, kGold);
  engine::ui::makeText(options, "Sound Volume Label", at({640.0f, 462.0f}, {500.0f, 34.0f}), "Effects", 26.0f, kGold);
  b.button(options, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { h.EnableMenu(h.MainMenu.get()); },
           kDark);

  SceneObject& coins = b.panel("Coins Panel", "Coins");
  m.coinsMenu = &coins;
  b.title(coins, "Free coins");
  b.card(coins, {640.0f, 360.0f}, {800.0f, 200.0f});
  m.currency2 = &b.coins(coins);
  b.methodButton(coins, "Watch For 100", layout::kCoinsVideo, {300.0f, 120.0f}, "Watch: +100", "WatchVideo", kButtonBlue);
  b.methodButton(coins, "Watch For 500", layout::kCoinsCash, {300.0f, 120.0f}, "Watch: +500", "GetCash", kButtonGreen);
  b.button(coins, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [from = b.coinsOpenedFrom](Handler& h) {
    SceneObject* back = from->get() ? from->get() : h.MainMenu.get();
    h.EnableMenu(back);
    if (back == h.carSelectionMenu.get()) h.CarActive();
  }, kDark);

  SceneObject& credits = b.panel("Credits Panel", "Credits");
  m.creditsMenu = &credits;
  b.title(credits, "Credits");
  b.card(credits, {640.0f, 360.0f}, {960.0f, 280.0f});
  engine::ui::makeText(credits, "Text", at({640.0f, 360.0f}, {900.0f, 300.0f}),
                       "Rickshaw\nA driving game made with love for three-wheelers.\nCode, art and sound by the Rickshaw team.",
                       28.0f);
  b.button(credits, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { h.EnableMenu(h.MainMenu.get()); },
           kDark);

  SceneObject& scores = b.panel("Best Scores Panel", "Best scores");
  m.modsSelectionMenu = &scores;
  b.title(scores, "Last runs");
  b.card(scores, {640.0f, 355.0f}, {640.0f, 400.0f});
  const char* names[] = {"One way", "Two way", "Time attack", "Bomb"};
  engine::Ref<engine::UIText>* fields[] = {&m.bestScoreOneWay, &m.bestScoreTwoWay, &m.bestScoreTimeLeft, &m.bestScoreBomb};
  for (int i = 0; i < 4; ++i) {
    const float y = 220.0f + 90.0f * static_cast<float>(i);
    engine::ui::makeText(scores, std::string(names[i]) + " Label", at({520.0f, y}, {300.0f, 60.0f}), names[i], 30.0f);
    *fields[i] = &engine::ui::makeText(scores, std::string(names[i]) + " Score", at({800.0f, y}, {200.0f, 60.0f}), "0",
                                       34.0f, kGold);
  }
  b.button(scores, "Back", layout::kBack, {110.0f, 70.0f}, "Back", [](Handler& h) { h.EnableMenu(h.MainMenu.get()); },
           kDark);
}

void buildLoadingAndQuit(MenuBuilder& b) {
  Handler& m = b.menu_;
  SceneObject& screen = b.panel("Loading Screen", "Loading", Color::fromHex(0x1B2A5C));
  m.loadingScreen = &screen;
  b.title(screen, "Loading...", 300.0f);
  auto& bar = engine::ui::makeSlider(screen, "Loading Bar", at({640.0f, 480.0f}, {700.0f, 30.0f}), 0.0f, 1.0f, 0.0f);
  bar.setInteractable(false);
  m.loadingBar = &bar;

  SceneObject& panel = b.panel("Loading Panel", "Loading", Color::fromHex(0x1B2A5C));
  m.loadingPnl = &panel;
  b.title(panel, "Loading...", 300.0f);
  engine::ui::makeText(panel, "Tip", at({640.0f, 400.0f}, {1000.0f, 40.0f}),
                       "Tip: every win pays coins and opens the next level", 26.0f, kGold);
  auto& tap = b.methodButton(panel, "Tap To Continue", layout::kTapToContinue, {400.0f, 90.0f}, "Tap to continue",
                             "TabToContinue", kButtonGreen);
  tap.sceneObject().addComponent<menu::PanelAnnouncer>("Tap to continue");
  tap.sceneObject().setActive(false);
  m.tapToContinueBtn = &tap.sceneObject();

  SceneObject& quit = b.popup("Quit Popup", "Quit", "Leave the game?");
  m.ExitPop = &quit;
  b.button(quit, "Yes", layout::kPopupYes, {180.0f, 70.0f}, "Yes", [](Handler& h) { h.QuitGame("yes"); }, kButtonRed);
  b.button(quit, "No", layout::kPopupNo, {180.0f, 70.0f}, "No", [](Handler& h) { h.QuitGame("no"); }, kDark);
}

}  // namespace

void buildMainMenuScene(engine::Scene& scene) {
  loadGameRecords(scene.engine());
  const auto& links = scene.engine().services().get<packages::OutwardLinks>();
  const auto& settings = scene.engine().services().get<MenuSettings>();

  scene.createObject("Ads").addComponent<menu::AdStartup>();
  SceneObject& canvasObject = engine::ui::makeCanvas(scene, "Menu Canvas").sceneObject();
  SceneObject& controller = scene.createObject("MainMenuHandler");
  auto& handler = controller.addComponent<Handler>();
  handler.links.assign(links.otherApps.begin(), links.otherApps.end());

  buildWorld(scene, handler);
  MenuBuilder builder(scene, handler, canvasObject);
  buildTitle(builder);
  buildShowroom(builder);
  buildDriverAndMode(builder);
  buildLevels(builder, settings.levelsPerMode);
  buildEnvironments(builder, settings);
  buildSettings(builder);
  buildLoadingAndQuit(builder);
}

}  // namespace content
