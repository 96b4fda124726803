#include <functional>
#include <string>

#include "content/MenuBuilder.h"
#include "content/MenuChoiceMarks.h"
#include "content/MenuLiveText.h"
#include "content/MenuShownWhen.h"
#include "engine/Engine.h"
#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/store/ProgressStore.h"
#include "packages/racingkit/PlayerCarCatalog.h"

namespace content::main_menu {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;

namespace {

// The price tag sits under the rickshaw.
constexpr layout::Spot kPriceSpot{640.0f, 520.0f};
constexpr Vector2 kPriceSize{240.0f, 60.0f};
constexpr float kThumbnailHeight = 70.0f;
// The gold frame round the chip of the rickshaw on the stand reaches this far
// past the chip, inside the strip's height.
constexpr float kChipMarkOutset = 3.0f;
// Three page dots sit under the stand, between the price and the main button,
// where the rickshaw's canopy never turns into them.
constexpr int kStripDots = 3;
constexpr float kStripDotsY = 559.0f;
constexpr float kStripDotsFirstX = 600.0f;
constexpr float kStripDotsStepX = 40.0f;

// The rickshaw's name, the coins, and the tags that mark a top pick or a new one.
void buildHeader(MenuBuilder& b, SceneObject& p, const packages::PlayerCarCatalog& catalog) {
  Handler& m = b.menu_;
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

  b.methodButton(p, "Previous", layout::kPrevious, kArrowSize, "<", "NegativeCarIndex", kDark);
  b.methodButton(p, "Next", layout::kNext, kArrowSize, ">", "PositiveCarIndex", kDark);
}

// Price tag: a coin-coloured plate, a lock and the price or "Owned".
void buildPriceTag(MenuBuilder& b, SceneObject& p) {
  Handler& m = b.menu_;
  m.CarCashBg = &b.image(p, "Price Plate", at(kPriceSpot, kPriceSize), "rounded", kDark);
  // Its own light backing keeps "Owned" readable on the stand once the price plate goes.
  SceneObject& price = engine::ui::makePanel(p, "Price", at(kPriceSpot, kPriceSize), Color{0.0f, 0.0f, 0.0f, 0.45f},
                                             "rounded");
  price.getComponent<engine::UIImage>()->raycastTarget = false;
  engine::ui::makeText(price, "Text", Layout::fill(), "", 32.0f, kGold);
  m.CarLock = &b.image(p, "Lock", at({560.0f, 520.0f}, {44.0f, 44.0f}), "lock", kGold);
  m.CarPrice = &price;
}

// Buy, Select, or watch videos to unlock: the menu shows the one that fits.
void buildChoiceButtons(MenuBuilder& b, SceneObject& p) {
  Handler& m = b.menu_;
  m.buyCarButton = &b.methodButton(p, "Buy", layout::kPrimary, kPrimarySize, "BUY", "BuyCar", kButtonGreen).sceneObject();
  m.selectCarButton = &b.button(p, "Select", layout::kPrimary, kPrimarySize, "SELECT", [](Handler& h) {
                         // The stand's choice and the driven rickshaw are saved as one.
                         const auto choice = h.store().batch();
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

  // Offered only for a rickshaw still to unlock that videos can unlock: the
  // Buy button shows exactly while the rickshaw on the stand is not owned.
  auto& watchShown = p.addComponent<MenuShownWhen>();
  watchShown.target = &watch.sceneObject();
  watchShown.when = [menu = b.handler_](const MenuShownWhen&) {
    const Handler* h = menu.get();
    if (!h || !h->buyCarButton || !h->buyCarButton->activeSelf()) return false;
    const auto shown = static_cast<std::size_t>(h->carIndex);
    return shown < h->watchvideocount.size() && h->watchvideocount[shown] > 0;
  };

  m.modCarPanel = &b.image(p, "Owned Panel", at(layout::kShowroomOwned, {260.0f, 90.0f}), "rounded", kCard);
  engine::ui::makeText(*m.modCarPanel, "Text", Layout::fill(6.0f), "In your garage", 22.0f, kDark);
  m.modCarPanel->setActive(false);

  b.button(p, "Controls", layout::kShowroomControls, {200.0f, 70.0f}, "Controls",
           [](Handler& h) { h.EnableMenu(h.controlSelection.get()); }, kDark);
  b.backToTitle(p);
}

// A strip of every rickshaw; its scroll position lights one of three dots.
void buildThumbnailStrip(MenuBuilder& b, SceneObject& p, const packages::PlayerCarCatalog& catalog) {
  Handler& m = b.menu_;
  const auto count = static_cast<float>(catalog.cars.size());
  auto& strip = engine::ui::makeScrollView(p, "Rickshaw Strip",
                                           at({layout::kThumbnailsX, layout::kThumbnailsY},
                                              {layout::kThumbnailsWidth, kThumbnailHeight}),
                                           {count * layout::kThumbnailWidth, kThumbnailHeight});
  m.scroll = &strip;
  SceneObject& content = strip.content->sceneObject();
  auto& chipMarks = p.addComponent<MenuChoiceMarks>();
  chipMarks.chosen = [menu = b.handler_](const MenuChoiceMarks&) { return menu ? menu->carIndex : -1; };
  for (std::size_t i = 0; i < catalog.cars.size(); ++i) {
    const auto& car = catalog.cars[i];
    engine::Ref<Handler> menu = b.handler_;
    const int vehicle = static_cast<int>(i);
    auto& chip = engine::ui::makeButton(content, "Thumbnail " + std::to_string(i),
                           Layout::anchored({0.0f, 1.0f}, {layout::kThumbnailWidth - 6.0f, 60.0f},
                                            {static_cast<float>(i) * layout::kThumbnailWidth + 3.0f, -5.0f}),
                           car.displayName,
                           [menu, vehicle] {
                             if (Handler* h = menu.get()) h->Select_Rikshaw(vehicle);
                           },
                           "rickshaw_icon", car.paint);
    SceneObject& mark = b.image(chip.sceneObject(), "Chosen", Layout::fill(-kChipMarkOutset), "frame", kGold);
    b.image(mark, "Inner Frame", Layout::fill(kChipMarkOutset), "frame", kGold);  // twice as thick, to read at a glance
    mark.setActive(false);
    chipMarks.marks.push_back(&mark);
  }
  // Three dim dots under the lit one, so a single lit dot reads as a place in the strip.
  for (int d = 0; d < kStripDots; ++d) {
    const Layout spot = at({kStripDotsFirstX + kStripDotsStepX * static_cast<float>(d), kStripDotsY}, {16.0f, 16.0f});
    b.image(p, "Dot Track " + std::to_string(d), spot, "dot", Color{1.0f, 1.0f, 1.0f, 0.45f});
    m.Dot.push_back(&b.image(p, "Dot " + std::to_string(d), spot, "dot", kGold));
  }
}

// The popup's question, kept naming the rickshaw on the stand and its price.
void askAboutShownRickshaw(SceneObject& popup, std::function<std::string(const packages::PlayerCar&)> question,
                           engine::Ref<Handler> menu) {
  engine::Transform* message = popup.transform().find("Card/Message");
  RICKSHAW_ASSERT(message, "a popup has a card with a message");
  auto& live = popup.addComponent<MenuLiveText>();
  live.target = message->sceneObject().getComponent<engine::UIText>();
  live.text = [question = std::move(question), menu](const MenuLiveText& self) {
    const auto& cars = self.requiredRecord<packages::PlayerCarCatalog>().cars;
    const auto shown = static_cast<std::size_t>(menu ? menu->carIndex : 0);
    return shown < cars.size() ? question(cars[shown]) : std::string();
  };
}

std::string coinsText(int price) { return std::to_string(price) + " coins"; }

// Popups of the purchase, and the cheer once a rickshaw is unlocked.
void buildPurchasePopups(MenuBuilder& b, SceneObject& showroom) {
  Handler& m = b.menu_;
  SceneObject& shortPop = b.popup("Not Enough Coins", "Not enough coins", "Not enough coins for this rickshaw");
  m.buyCarPop = &shortPop;
  b.button(shortPop, "Get Coins", layout::kPopupYes, kPopupButtonSize, "Get coins", [from = b.coinsOpenedFrom](Handler& h) {
    h.NotBuy();
    *from = h.carSelectionMenu;
    h.EnableMenu(h.coinsMenu.get());
  }, kButtonGreen);
  b.methodButton(shortPop, "Close", layout::kPopupNo, kPopupButtonSize, "Close", "NotBuy", kDark);
  askAboutShownRickshaw(shortPop, [](const packages::PlayerCar& car) {
    return "You need " + coinsText(car.price) + " for " + car.displayName;
  }, b.handler_);
  SceneObject& confirm = b.popup("Confirm Purchase", "Buy rickshaw", "Buy this rickshaw with your coins?");
  m.NotCashPop = &confirm;
  b.methodButton(confirm, "Yes", layout::kPopupYes, kPopupButtonSize, "Yes", "YesBuy", kButtonGreen);
  b.methodButton(confirm, "No", layout::kPopupNo, kPopupButtonSize, "No", "NotBuy", kDark);
  askAboutShownRickshaw(confirm, [](const packages::PlayerCar& car) {
    return "Buy " + car.displayName + " for " + coinsText(car.price) + "?";
  }, b.handler_);
  // Part of the showroom, so the cheer leaves with it when the player moves on
  // before it ends instead of hanging over the driver.
  SceneObject& party = b.clearPanel("Unlocked", "Unlocked");
  party.transform().setParent(&showroom.transform(), false);
  engine::ui::makeText(party, "Text", at({640.0f, 300.0f}, {800.0f, 120.0f}), "UNLOCKED!", 72.0f, kGold).bold = true;
  m.openingPart = &party;
}

}  // namespace

void buildShowroom(MenuBuilder& b) {
  const auto& catalog = b.scene_.engine().services().require<packages::PlayerCarCatalog>();
  SceneObject& p = b.clearPanel("Showroom Panel", "Showroom");
  b.menu_.carSelectionMenu = &p;
  buildHeader(b, p, catalog);
  buildPriceTag(b, p);
  buildChoiceButtons(b, p);
  buildThumbnailStrip(b, p, catalog);
  buildPurchasePopups(b, p);
}

}  // namespace content::main_menu
