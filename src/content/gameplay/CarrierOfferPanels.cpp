/*
 * Builds the fuel gauge, hits counter, hit warning, the two pay-or-lose offers and the two loss
 * messages. Each widget is created once, and its pointer goes both into the returned struct and
 * into the controller's matching field, so the two always name the same object. The offers and the
 * warning hang under the HUD's canvas, while the loss messages hang in the loss panel the
 * controller already holds, which is why the HUD has to exist first.
 */
#include "content/gameplay/CarrierOfferPanels.h"

#include <string>

#include "content/gameplay/HudKit.h"
#include "content/gameplay/GameplayHud.h"
#include "engine/core/Assert.h"
#include "engine/ui/UIBuilders.h"
#include "play/FuelTank.h"
#include "play/GameController.h"
#include "play/HitAllowance.h"

namespace content {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

const Color kGaugeBack{0.12f, 0.16f, 0.27f, 0.75f};
const Color kFuel = Color::fromHex(0x4CAF50);
const Color kFuelCan = Color::fromHex(0xE53935);
const Color kYes = Color::fromHex(0xF4B400);
const Color kNo = Color::fromHex(0x9AA5B8);
const Color kWarning = Color::fromHex(0xFF6B5B);
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

constexpr float kTitleSize = 46.0f;
constexpr float kBodySize = 30.0f;
constexpr float kLabelSize = 22.0f;

// A button that calls the controller by name, as the scene's buttons do.
void button(SceneObject& parent, const std::string& label, float x, play::GameController& controller,
            const char* method, Color colour) {
  // Buttons are 200 pixels wide and placed at x of 120 or -120, which leaves a 40 pixel gap
  // between a pair. The method travels as a plain string, so renaming it in the controller means
  // changing it here too.
  methodButton(parent, label, ui::Layout::centered({200.0f, 64.0f}, {x, -110.0f}), controller, method, "rounded",
               colour);
}

// Top left, where the racing board would be: the tank's bar over the hits counter.
void addGaugeAndCounter(SceneObject& canvas, play::GameController& c, CarrierOfferPanels& built) {
  // The gauge starts hidden as one object. Its icon, label and bar are children, so switching the
  // gauge switches them all.
  SceneObject& gauge = hidden(ui::makePanel(canvas, "Fuel Gauge",
                                            ui::Layout::anchored({0.0f, 1.0f}, {300.0f, 56.0f}, {16.0f, -16.0f}),
                                            kGaugeBack, "rounded"));
  ui::makeImage(gauge, "Icon", ui::Layout::anchored({0.0f, 0.5f}, {34.0f, 34.0f}, {12.0f, 0.0f}), "fuel", kFuelCan)
      .raycastTarget = false;
  ui::makeText(gauge, "Label", ui::Layout::anchored({0.0f, 0.5f}, {70.0f, 40.0f}, {54.0f, 0.0f}), "FUEL", kLabelSize,
               kHudGold, engine::TextAlignment::MiddleLeft)
      .bold = true;
  // This dark track has the same size and position as the fill made next, so it shows through
  // wherever the fill has drained.
  ui::makeImage(gauge, "Empty", ui::Layout::anchored({1.0f, 0.5f}, {164.0f, 26.0f}, {-14.0f, 0.0f}), "",
                Color{0.0f, 0.0f, 0.0f, 0.5f});
  // The fill starts at 1, a full tank.
  built.fuelFill = &ui::makeFilledImage(gauge, "Fill", ui::Layout::anchored({1.0f, 0.5f}, {164.0f, 26.0f}, {-14.0f, 0.0f}),
                                        "", engine::FillMethod::Horizontal, 1.0f, kFuel);
  built.fuelGauge = &gauge;
  c.fuelImgMain = &gauge;
  c.fuelImg = built.fuelFill;

  // Unlike the gauge, the counter is visible from the start. The gauge takes the 56 pixels below a
  // 16 pixel margin, down to 72, so starting at 80 leaves 8 pixels between them.
  SceneObject& counter = ui::makePanel(canvas, "Hits Counter",
                                       ui::Layout::anchored({0.0f, 1.0f}, {300.0f, 50.0f}, {16.0f, -80.0f}), kGaugeBack,
                                       "rounded");
  ui::makeText(counter, "Label", ui::Layout::anchored({0.0f, 0.5f}, {200.0f, 40.0f}, {10.0f, 0.0f}), "HITS LEFT",
               kLabelSize, kHudGold, engine::TextAlignment::MiddleLeft)
      .bold = true;
  // The "0" is only a starting text; the controller gets the pointer so that it can write the real
  // number.
  built.hitsLeft = &ui::makeText(counter, "Count", ui::Layout::anchored({1.0f, 0.5f}, {80.0f, 40.0f}, {-14.0f, 0.0f}),
                                 "0", kBodySize, Color::white(), engine::TextAlignment::MiddleRight);
  c.hitTxt = built.hitsLeft;
}

// Pairs the two objects an offer's caller needs. The card is a child of the shade, so switching
// the shade shows or hides the text and buttons with it.
struct Offer {
  SceneObject* shade = nullptr;  // the panel the controller switches
  SceneObject* card = nullptr;   // where its buttons go
};

// A card over a shade that stops the taps reaching the paused HUD beneath.
Offer addOffer(SceneObject& canvas, const std::string& name, const std::string& title, const std::string& text) {
  Offer offer;
  // Only the shade is hidden. The card inside stays active and appears as soon as the shade is
  // switched on.
  offer.shade = &hidden(ui::makePanel(canvas, name, ui::Layout::fill(), kShade));
  offer.card = &ui::makePanel(*offer.shade, "Card", ui::Layout::centered({640.0f, 360.0f}), kHudPanel, "rounded");
  ui::makeText(*offer.card, "Title", ui::Layout::anchored({0.5f, 1.0f}, {580.0f, 70.0f}, {0.0f, -20.0f}), title,
               kTitleSize, kHudGold)
      .bold = true;
  ui::makeText(*offer.card, "Text", ui::Layout::centered({580.0f, 110.0f}, {0.0f, 30.0f}), text, kBodySize);
  return offer;
}

void addOffers(SceneObject& canvas, play::GameController& c, CarrierOfferPanels& built) {
  // The price in the text comes from the offer constant itself, so a change to that constant
  // reaches the wording without an edit here. The repair text below does the same.
  const std::string refillPrice = std::to_string(play::FuelTank::kRefillOffer.priceCoins());
  const Offer refill = addOffer(canvas, "Fuel Panel", "LOW ON FUEL!", "Fill the tank for " + refillPrice + " coins?");
  button(*refill.card, "Yes", 120.0f, c, "fuelPanelYes", kYes);
  button(*refill.card, "No", -120.0f, c, "fuelPanelNo", kNo);
  built.refillOffer = refill.shade;

  const std::string repairPrice = std::to_string(play::HitAllowance::kRepairOffer.priceCoins());
  const Offer repair =
      addOffer(canvas, "Repair Panel", "RICKSHAW DAMAGED!", "Repair it for " + repairPrice + " coins and drive on?");
  button(*repair.card, "Yes", 120.0f, c, "HitPanelYes", kYes);
  button(*repair.card, "No", -120.0f, c, "HitPanelNo", kNo);
  built.repairOffer = repair.shade;
  // The controller is given the shades, not the cards, so that switching an offer also switches
  // the layer that blocks taps.
  c.fuelPanel = built.refillOffer;
  c.hitPanel = built.repairOffer;
}

void addWarningAndLosses(SceneObject& canvas, play::GameController& c, CarrierOfferPanels& built) {
  engine::UIText& warning = ui::makeText(canvas, "Hit Warning", ui::Layout::centered({760.0f, 70.0f}, {0.0f, 170.0f}),
                                         "CAREFUL! EVERY HIT COUNTS", kTitleSize, kWarning);
  warning.bold = true;
  built.hitWarning = &hidden(warning.sceneObject());
  c.hitprecaution = built.hitWarning;

  // The loss panel says why: a message each, where the racing loss says "TIME UP!".
  SceneObject* loss = c.raceloosePanel.get();
  RICKSHAW_ASSERT(loss, "the carrier's loss messages hang in the HUD's loss panel: build the HUD first");
  // Without a loss panel the two loss messages stay null in the result and unset in the
  // controller; the hit warning above is already wired by then.
  if (!loss) return;
  // Both messages use the same rectangle, so at most one should be active at a time. Each is
  // hidden separately, which lets the loss panel open without either.
  const auto message = [loss](const char* name, const char* text) -> SceneObject& {
    return hidden(ui::makeText(*loss, name, ui::Layout::centered({560.0f, 60.0f}, {0.0f, 10.0f}), text, 38.0f, kHudGold)
                      .sceneObject());
  };
  built.fuelLoss = &message("Out Of Fuel", "OUT OF FUEL!");
  built.repairLoss = &message("Not Repaired", "RICKSHAW NOT REPAIRED!");
  c.raceloosFuel = built.fuelLoss;
  c.riksharepairloose = built.repairLoss;
}

}  // namespace

CarrierOfferPanels buildCarrierOfferPanels(const GameplayHud& hud, play::GameController& controller) {
  RICKSHAW_ASSERT(hud.canvas, "the carrier's panels hang under the gameplay HUD's canvas");
  CarrierOfferPanels built;
  // With no canvas the result holds only null pointers and the controller is left untouched.
  if (!hud.canvas) return built;
  addGaugeAndCounter(*hud.canvas, controller, built);
  addOffers(*hud.canvas, controller, built);
  addWarningAndLosses(*hud.canvas, controller, built);
  return built;
}

}  // namespace content
