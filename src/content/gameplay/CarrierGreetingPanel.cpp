#include "content/gameplay/CarrierGreetingPanel.h"

#include <string>

#include "content/gameplay/HudKit.h"
#include "content/gameplay/GameplayHud.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"
#include "menu/TextTyper.h"

namespace content {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

const Color kBubble{0.12f, 0.16f, 0.27f, 0.85f};

// Under the HUD's canvas, so a pause or an offer covers the hello rather
// than the other way round. It sits low, above the dashboard and clear of
// the on-foot pad, where it hides neither the driver nor the way ahead.
constexpr int kGreetingSortOrder = -1;
// Quick enough that the whole hello is up in about three seconds.
constexpr float kGreetingLetterPauseSeconds = 0.06f;
constexpr float kTickVolume = 0.5f;

void addGreeting(engine::Scene& scene, CarrierGreetingPanel& built) {
  SceneObject& canvas = ui::makeCanvas(scene, "Greeting", kGreetingSortOrder).sceneObject();
  SceneObject& bubble = ui::makePanel(canvas, "Bubble", ui::Layout::anchored({0.5f, 0.0f}, {760.0f, 84.0f}, {0.0f, 172.0f}),
                                      kBubble, "rounded");
  bubble.getComponent<engine::UIImage>()->raycastTarget = false;
  engine::UIText& text = ui::makeText(bubble, "Text", ui::Layout::fill(12.0f), "", 36.0f, kHudGold);
  text.bold = true;
  auto& tick = text.sceneObject().addComponent<engine::AudioSource>();
  tick.clip = scene.engine().services().getOrCreate<engine::ClipLibrary>().get("typing tick");
  tick.playOnAwake = false;
  tick.volume = kTickVolume;
  auto& typer = text.sceneObject().addComponent<menu::TextTyper1>();
  typer.letterPause = kGreetingLetterPauseSeconds;
  typer.canvasWrite = &canvas;
  built.canvas = &canvas;
  built.greeting = &typer;
}

// At the right-hand side, clear of the road ahead, the pick-up's fill bar
// and the driving buttons, so a player who leaves it open can still drive.
void addPickUpObjective(SceneObject& canvas, engine::Behaviour& okTarget, CarrierGreetingPanel& built) {
  SceneObject& card = ui::makePanel(canvas, "Objective Panel",
                                    ui::Layout::anchored({1.0f, 0.5f}, {420.0f, 260.0f}, {-20.0f, 30.0f}), kHudPanel,
                                    "rounded");
  card.setActive(false);
  ui::makeText(card, "Title", ui::Layout::anchored({0.5f, 1.0f}, {380.0f, 56.0f}, {0.0f, -14.0f}), "OBJECTIVE", 38.0f, kHudGold)
      .bold = true;
  ui::makeText(card, "Text", ui::Layout::centered({380.0f, 110.0f}, {0.0f, 8.0f}),
               "Walk to your rickshaw, drive to the pick-up point and stop there for your passengers.", 24.0f);
  methodButton(card, "OK", ui::Layout::centered({180.0f, 56.0f}, {0.0f, -88.0f}), okTarget, "okBtn", "rounded");
  built.objectivePanel = &card;
}

void addDropObjective(SceneObject& canvas, CarrierGreetingPanel& built) {
  SceneObject& line = ui::makePanel(canvas, "Objective Drop", ui::Layout::anchored({0.5f, 1.0f}, {640.0f, 52.0f}, {0.0f, -80.0f}),
                                    kBubble, "rounded");
  line.getComponent<engine::UIImage>()->raycastTarget = false;
  ui::makeText(line, "Text", ui::Layout::fill(8.0f), "Follow the checkpoints and drop your passengers off", 24.0f);
  line.setActive(false);
  built.objectiveDrop = &line;
}

}  // namespace

CarrierGreetingPanel buildCarrierGreetingPanel(engine::Scene& scene, const GameplayHud& hud, engine::Behaviour& okTarget) {
  RICKSHAW_ASSERT(hud.canvas, "the objectives hang under the gameplay HUD's canvas: build the HUD first");
  CarrierGreetingPanel built;
  addGreeting(scene, built);
  if (!hud.canvas) return built;
  addPickUpObjective(*hud.canvas, okTarget, built);
  addDropObjective(*hud.canvas, built);
  return built;
}

}  // namespace content
