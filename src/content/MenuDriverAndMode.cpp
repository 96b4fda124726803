/*
 * Builds the driver panel in two layers: a page for picking a driver and, over it, a choice of
 * three modes. The page comes first, and its pick buttons tell the handler the driver and then
 * open the mode choice. That choice hands each mode number to the handler and lights the stored
 * mode through MenuChoiceMarks. The handler is given the arrows and highlights it has to switch.
 */
#include <string>

#include "content/DriverNames.h"
#include "content/MenuBuilder.h"
#include "content/MenuChoiceMarks.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"
#include "progress/StoredCounter.h"

namespace content::main_menu {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;

namespace {

constexpr Vector2 kModeButtonSize{240.0f, 160.0f};
constexpr int kModeCount = 3;  // highway, racing, carrier: "ModeNo" 1 to 3

// The driver's own controls, hidden while the mode choice lies over them.
void buildDriverPage(MenuBuilder& b, SceneObject& p) {
  Handler& m = b.menu_;
  SceneObject& page = engine::ui::makePanel(p, "Driver Page", Layout::fill(), Color::clear());
  page.getComponent<engine::UIImage>()->raycastTarget = false;
  b.title(page, "Choose your driver");
  auto& name = engine::ui::makeText(page, "Driver Name", at({640.0f, 525.0f}, {400.0f, 56.0f}), kDriverNames[0], 40.0f,
                                    kGold);
  name.bold = true;
  engine::Ref<engine::UIText> nameRef(&name);
  // Reads the handler's page, so the arrows call it after the handler has moved. A page of 1 shows
  // the second name and any other value the first.
  auto nameShown = [nameRef](Handler& h) {
    if (nameRef) nameRef->text = kDriverNames[h.driverPage() == 1 ? 1 : 0];
  };
  auto& previous = b.button(page, "Previous Driver", layout::kPrevious, kArrowSize, "<", [nameShown](Handler& h) {
    h.PreviousBtnDriver();
    nameShown(h);
  }, kDark);
  auto& next = b.button(page, "Next Driver", layout::kNext, kArrowSize, ">", [nameShown](Handler& h) {
    h.NxtbtnDriver();
    nameShown(h);
  }, kDark);
  // The page opens on the first name, with nothing before it. btnsDriver keeps previous at 0 and
  // next at 1.
  previous.sceneObject().setActive(false);
  m.btnsDriver = {&previous.sceneObject(), &next.sceneObject()};

  // The mode choice opens over the driver choice once a driver is picked.
  b.button(page, "Select Driver", layout::kPrimary, kPrimarySize, "SELECT", [](Handler& h) {
    h.CharacterSelect();
    showModeChoice(h, true);
  }, kButtonGreen);
  // The arrows show only names 0 and 1, so the third driver is picked here directly by index 2.
  b.button(page, "Drive As Zuvan", layout::kDriverThird, {220.0f, 70.0f}, std::string("Drive as ") + kDriverNames[2],
           [](Handler& h) {
             h.driverSelect(2);
             showModeChoice(h, true);
           }, kButtonBlue);
  b.back(page, [](Handler& h) {
    h.EnableMenu(h.carSelectionMenu.get());
    h.CarActive();
  });
}

// Last under the driver panel, so it lies on top of the driver buttons.
void buildModeChoice(MenuBuilder& b, SceneObject& p) {
  Handler& m = b.menu_;
  SceneObject& modes = b.panel("Mode Choice", "Mode choice");
  modes.transform().setParent(&p.transform(), false);

  b.title(modes, "Choose a mode");
  const layout::Spot spots[kModeCount] = {layout::kModeEnvironment, layout::kModeRacing, layout::kModeCarrier};
  const char* labels[kModeCount] = {"Highway", "Racing", "Carrier"};
  // Modes count from 1 but the arrays and selectMode from 0: Racing is mode 2 at index 1.
  for (int mode = 1; mode <= kModeCount; ++mode) {
    auto& button = b.button(modes, std::string(labels[mode - 1]) + " Mode", spots[mode - 1], kModeButtonSize,
                            labels[mode - 1], [mode](Handler& h) { h.modeSelection(mode); }, kButtonBlue);
    SceneObject& highlight = b.image(button.sceneObject(), "Highlight", Layout::fill(-8.0f), "frame", kGold);
    highlight.setActive(false);
    m.selectMode.push_back(&highlight);
  }
  // A player coming back finds the mode that Next would open already marked.
  auto& modeMarks = modes.addComponent<MenuChoiceMarks>();
  // Copies the references, so it must follow the loop that fills selectMode.
  modeMarks.marks.assign(m.selectMode.begin(), m.selectMode.end());
  // The stored mode also counts from 1, so previousOf turns it into a mark's index.
  modeMarks.chosen = [](const MenuChoiceMarks& self) { return progress::previousOf(self.store().getInt(progress::keys::kModeNo)); };
  b.methodButton(modes, "Next", layout::kPrimary, kPrimarySize, "NEXT", "ModeNxtBtn", kButtonGreen);
  b.back(modes, [](Handler& h) { showModeChoice(h, false); });
}

}  // namespace

void buildDriverAndMode(MenuBuilder& b) {
  SceneObject& p = b.clearPanel("Driver Panel", "Driver choice");
  b.menu_.charcterselection = &p;
  buildDriverPage(b, p);
  buildModeChoice(b, p);
}

}  // namespace content::main_menu
