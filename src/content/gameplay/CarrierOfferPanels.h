#pragma once

namespace engine {
class SceneObject;
class UIImage;
class UIText;
}  // namespace engine

namespace play {
class GameController;
}

namespace content {

struct GameplayHud;

// The carrier run's fuel and hit pieces of the HUD.
struct CarrierOfferPanels {
  engine::SceneObject* fuelGauge = nullptr;    // the whole gauge, hidden until the driver boards
  engine::UIImage* fuelFill = nullptr;         // its bar, filled as the tank is
  engine::UIText* hitsLeft = nullptr;          // the hits still allowed, as a number
  engine::SceneObject* hitWarning = nullptr;   // "careful" after a counted hit
  engine::SceneObject* refillOffer = nullptr;  // pay for fuel, or lose
  engine::SceneObject* repairOffer = nullptr;  // pay for a repair, or lose
  engine::SceneObject* fuelLoss = nullptr;     // on the loss panel: the tank ran dry
  engine::SceneObject* repairLoss = nullptr;   // on the loss panel: the rickshaw was not repaired
};

// Hangs the fuel gauge, the hits counter, the hit warning and both offers
// under the gameplay HUD's canvas, and the two loss messages in its loss
// panel; wires them, and the offers' Yes and No buttons, into the level
// controller. Build the HUD first. Everything but the counter starts hidden.
CarrierOfferPanels buildCarrierOfferPanels(const GameplayHud& hud, play::GameController& controller);

}  // namespace content
