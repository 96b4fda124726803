/*
 * Makes the pieces the menu panels share: hidden panels, popups, buttons, texts and images. popup
 * and clearPanel extend panel, and the Back buttons go through button, so a change to either base
 * reaches them too. Controls given a screen spot are placed by at, which turns it into an anchor
 * and an offset. Coin bars, cards and images give up pointer hits, so they do not block what lies
 * under them.
 */
#include "content/MenuBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menu/PanelAnnouncer.h"

namespace content::main_menu {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;

namespace {

constexpr Vector2 kPopupCardSize{620.0f, 320.0f};
constexpr Vector2 kBackSize{110.0f, 70.0f};
constexpr Vector2 kCoinsBarSize{200.0f, 56.0f};
constexpr Vector2 kTitleSize{900.0f, 70.0f};
constexpr float kTitleFontSize = 44.0f;

}  // namespace

Layout at(layout::Spot spot, Vector2 size) {
  Layout l = Layout::centered(size);
  l.anchorMin = l.anchorMax = {spot.pin.x, 1.0f - spot.pin.y};  // canvas units run y up
  // The offset is measured from the pin, and y is flipped because spots count down from the top. A
  // spot at x 1200, y 50 pinned to the top right {1, 0} gets anchor {1, 1} and offset {-80, -50},
  // so it stays 80 units from the right edge in a wider window.
  l.position = {spot.x - spot.pin.x * layout::kScreenWidth, spot.pin.y * layout::kScreenHeight - spot.y};
  return l;
}

// The title goes to the announcer and is not drawn. A panel that needs a visible heading has to
// call title as well.
SceneObject& MenuBuilder::panel(const std::string& name, const std::string& title, Color shade) {
  SceneObject& p = engine::ui::makePanel(canvas_, name, Layout::fill(), shade);
  p.addComponent<menu::PanelAnnouncer>(title);
  p.setActive(false);
  return p;
}

SceneObject& MenuBuilder::clearPanel(const std::string& name, const std::string& title) {
  SceneObject& p = panel(name, title, Color::clear());
  // A clear image can still take pointer hits, and this one covers the whole screen. Switching
  // that off lets them through to what is behind.
  p.getComponent<engine::UIImage>()->raycastTarget = false;
  return p;
}

// Returns the full-screen panel, not the card, so buttons added to a popup are placed by screen
// spots. The message sits 60 units above the card's centre, which leaves the lower part for those
// buttons.
SceneObject& MenuBuilder::popup(const std::string& name, const std::string& title, const std::string& message) {
  SceneObject& p = panel(name, title, kPopupShade);
  SceneObject& card = engine::ui::makePanel(p, "Card", Layout::centered(kPopupCardSize), kCard, "rounded");
  engine::ui::makeText(card, "Message", Layout::centered({560.0f, 120.0f}, {0.0f, 60.0f}), message, 30.0f, kDark);
  return p;
}

engine::UIButton& MenuBuilder::button(SceneObject& parent, const std::string& name, layout::Spot spot, Vector2 size,
                                      const std::string& label, Action action, Color color) {
  // The callback outlives this call and perhaps the builder, so it captures a copy of the
  // reference and not the builder itself.
  engine::Ref<Handler> menu = handler_;
  return engine::ui::makeButton(
      parent, name, at(spot, size), label,
      [menu, action] {
        // The handler is looked up at each click; once it is gone, the click does nothing.
        if (Handler* h = menu.get()) action(*h);
      },
      "rounded", color);
}

engine::UIButton& MenuBuilder::methodButton(SceneObject& parent, const std::string& name, layout::Spot spot,
                                            Vector2 size, const std::string& label, const std::string& method,
                                            Color color) {
  // The callback is left empty because the click is bound on the next line, by the method's name.
  auto& b = engine::ui::makeButton(parent, name, at(spot, size), label, {}, "rounded", color);
  b.onClick.addMethodCall(menu_, method);
  return b;
}

engine::UIButton& MenuBuilder::back(SceneObject& parent, Action action) {
  return button(parent, "Back", layout::kBack, kBackSize, "Back", std::move(action), kDark);
}

engine::UIButton& MenuBuilder::backToTitle(SceneObject& parent) {
  // MainMenu is read when the button is clicked, not when it is built, so a Back button can be
  // made before the title panel exists.
  return back(parent, [](Handler& h) { h.EnableMenu(h.MainMenu.get()); });
}

// Returns the amount text, which starts at "0", so that the caller can keep it and write the
// balance there.
engine::UIText& MenuBuilder::coins(SceneObject& parent) {
  SceneObject& bar = engine::ui::makePanel(parent, "Coins", at(layout::kCoins, kCoinsBarSize), kDark, "rounded");
  bar.getComponent<engine::UIImage>()->raycastTarget = false;
  engine::ui::makeImage(bar, "Coin Icon", Layout::anchored({0.0f, 0.5f}, {40.0f, 40.0f}, {8.0f, 0.0f}), "coin", kGold)
      .raycastTarget = false;
  return engine::ui::makeText(bar, "Amount", Layout::fill(4.0f), "0", 28.0f, kGold, engine::TextAlignment::MiddleRight);
}

SceneObject& MenuBuilder::card(SceneObject& parent, layout::Spot centre, Vector2 size) {
  return image(parent, "Card", at(centre, size), "rounded", kCardShade);
}

engine::UIText& MenuBuilder::title(SceneObject& parent, const std::string& text, float y) {
  return engine::ui::makeText(parent, "Title", at({640.0f, y}, kTitleSize), text, kTitleFontSize, Color::white());
}

SceneObject& MenuBuilder::image(SceneObject& parent, const std::string& name, const Layout& l,
                                const std::string& sprite, Color color) {
  auto& img = engine::ui::makeImage(parent, name, l, sprite, color);
  // Pictures are decoration here; a caller that wants one to take hits must switch this back on.
  img.raycastTarget = false;
  return img.sceneObject();
}

// Sets the two faces to opposite states, so one call swaps them. Nothing happens while the handler
// has no driver panel.
void showModeChoice(Handler& h, bool modes) {
  if (!h.charcterselection) return;
  engine::Transform& panel = h.charcterselection->transform();
  // The children are found by name, so "Mode Choice" and "Driver Page" must match the names they
  // are built with. A child that is not found is skipped, and the other is still switched.
  if (engine::Transform* choice = panel.find("Mode Choice")) choice->sceneObject().setActive(modes);
  if (engine::Transform* page = panel.find("Driver Page")) page->sceneObject().setActive(!modes);
}

}  // namespace content::main_menu
