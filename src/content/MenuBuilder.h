#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/MenuLayout.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIBuilders.h"
#include "menu/Tarvo_MainMenuHandler.h"

namespace engine {
class Scene;
class SceneObject;
class UIButton;
class UIText;
}  // namespace engine

namespace content {

struct MenuSettings;

// The pieces the main menu's panels are built from, and the builders of its
// areas, one file each.
namespace main_menu {

namespace layout = menu_layout;
using Handler = menu::Tarvo_MainMenuHandler;

// Warm, chunky phone-game colours.
inline constexpr engine::Color kPanelShade{0.10f, 0.08f, 0.06f, 0.55f};
inline constexpr engine::Color kPopupShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kCardShade{0.12f, 0.10f, 0.08f, 0.8f};
inline constexpr engine::Color kCard = engine::Color::fromHex(0xFFF4DC);
inline constexpr engine::Color kButton = engine::Color::fromHex(0xF2A516);
inline constexpr engine::Color kButtonGreen = engine::Color::fromHex(0x2E9E4F);
inline constexpr engine::Color kButtonBlue = engine::Color::fromHex(0x3B8ED0);
inline constexpr engine::Color kButtonRed = engine::Color::fromHex(0xC62828);
inline constexpr engine::Color kDark = engine::Color::fromHex(0x2B2B2B);
inline constexpr engine::Color kGold = engine::Color::fromHex(0xFFD54F);

// Button sizes several panels share.
inline constexpr engine::Vector2 kArrowSize{110.0f, 110.0f};   // previous and next
inline constexpr engine::Vector2 kPrimarySize{260.0f, 84.0f};  // the panel's main button
inline constexpr engine::Vector2 kPopupButtonSize{180.0f, 70.0f};

// The highway's play modes, by "SelectedModeIndex".
inline constexpr int kPlayModeCount = 4;
inline constexpr const char* kPlayModeNames[kPlayModeCount] = {"One way", "Two way", "Time attack", "Bomb"};

// A control of the given size centred on a spot of the 1280x720 screen,
// keeping its distance to the spot's pin in a window of another shape.
engine::ui::Layout at(layout::Spot spot, engine::Vector2 size);

class MenuBuilder {
 public:
  using Action = std::function<void(Handler&)>;

  MenuBuilder(engine::Scene& scene, Handler& handler, engine::SceneObject& canvas)
      : scene_(scene), handler_(&handler), menu_(handler), canvas_(canvas) {}

  // A full-screen panel, hidden until the menu shows it; it says when it opens.
  engine::SceneObject& panel(const std::string& name, const std::string& title, engine::Color shade = kPanelShade);
  engine::SceneObject& popup(const std::string& name, const std::string& title, const std::string& message);
  engine::UIButton& button(engine::SceneObject& parent, const std::string& name, layout::Spot spot,
                           engine::Vector2 size, const std::string& label, Action action, engine::Color color = kButton);
  // Wired by method name, the way a scene wires a button to an operation.
  engine::UIButton& methodButton(engine::SceneObject& parent, const std::string& name, layout::Spot spot,
                                 engine::Vector2 size, const std::string& label, const std::string& method,
                                 engine::Color color = kButton);
  // The panel's Back button, low on the left.
  engine::UIButton& back(engine::SceneObject& parent, Action action);
  // A Back button that returns to the title menu.
  engine::UIButton& backToTitle(engine::SceneObject& parent);
  engine::UIText& coins(engine::SceneObject& parent);
  // A rounded backing under a panel's controls, so they read over the showroom behind.
  engine::SceneObject& card(engine::SceneObject& parent, layout::Spot centre, engine::Vector2 size);
  engine::UIText& title(engine::SceneObject& parent, const std::string& text, float y = 90.0f);
  engine::SceneObject& image(engine::SceneObject& parent, const std::string& name, const engine::ui::Layout& l,
                             const std::string& sprite, engine::Color color = engine::Color::white());
  // A see-through panel: the rickshaw on its stand shows behind its controls.
  engine::SceneObject& clearPanel(const std::string& name, const std::string& title);

  engine::Scene& scene_;
  engine::Ref<Handler> handler_;
  Handler& menu_;
  engine::SceneObject& canvas_;
  // The panel the coins panel was opened from: its Back returns there, so a
  // player sent for coins in the middle of a purchase comes back to it.
  std::shared_ptr<engine::Ref<engine::SceneObject>> coinsOpenedFrom =
      std::make_shared<engine::Ref<engine::SceneObject>>();
};

// Which of the driver panel's two faces shows: the driver page, or the mode
// choice over it.
void showModeChoice(Handler& h, bool modes);

// The menu's areas, in the order the scene builds them.
void buildWorld(engine::Scene& scene, Handler& menu);
void buildTitle(MenuBuilder& b);
void buildShowroom(MenuBuilder& b);
void buildDriverAndMode(MenuBuilder& b);
void buildLevels(MenuBuilder& b, int levelCount);
void buildEnvironments(MenuBuilder& b, const MenuSettings& settings);
void buildOptionPanels(MenuBuilder& b);
// The keyboard and pad layout with remapping, opened from the Controls panel.
void buildKeyBindings(MenuBuilder& b, engine::SceneObject& controls);
void buildLoadingAndQuit(MenuBuilder& b);

}  // namespace main_menu
}  // namespace content
