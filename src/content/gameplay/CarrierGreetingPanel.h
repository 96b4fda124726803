#pragma once

namespace engine {
class Behaviour;
class Scene;
class SceneObject;
}  // namespace engine

namespace menu {
class TextTyper1;
}

namespace content {

struct GameplayHud;

struct CarrierGreetingPanel {
  engine::SceneObject* canvas = nullptr;          // the greeting's own canvas, hidden once it has been read
  menu::TextTyper1* greeting = nullptr;           // types the hello to the chosen driver
  engine::SceneObject* objectivePanel = nullptr;  // the pick-up objective, with its OK button
  engine::SceneObject* objectiveDrop = nullptr;   // the drop-off objective, a line that leaves the road in view
};

// The carrier run's words to the player. The greeting sits on a canvas of its
// own over the HUD and types itself as soon as that canvas is shown (at once,
// as built); the objective panels hang under the HUD's canvas, hidden, and
// the pick-up objective's OK button calls `okTarget`'s "okBtn" by name, as
// the scene's buttons do.
CarrierGreetingPanel buildCarrierGreetingPanel(engine::Scene& scene, const GameplayHud& hud,
                                               engine::Behaviour& okTarget);

}  // namespace content
