#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "packages/ads/AdService.h"

namespace menu_testing {

// Leaves the gameplay scene for the menu the way a player does, whichever
// gameplay scene is built: Escape first; if that does not do it, the pause
// button and then Home on the pause panel. Buttons are found by the start of
// their object's name and tapped through the pointer where they sit on screen,
// so a button that moves on the screen still gets its tap.
class GameplayWayHome {
 public:
  // `step` runs one frame; by default a plain frame of frameSeconds.
  explicit GameplayWayHome(engine::Engine& engine, float frameSeconds = 1.0f / 60.0f, std::function<void()> step = {})
      : engine_(engine), frame_(frameSeconds), step_(std::move(step)) {
    if (!step_) step_ = [this] { engine_.frame(frame_); };
  }

  // True once the menu scene is the active one; `steps` tells how it got there.
  bool take() {
    tapKey("escape");
    run(0.5f);
    if (atMenu()) return note("escape");
    if (!tapButton("Pause")) return false;
    // The pause may bring a sponsor spot first; it goes by itself in a few seconds.
    for (int i = 0; i < 600 && adOnScreen(); ++i) run(frame_);
    run(0.2f);
    if (!tapButton("Home")) return false;
    run(0.5f);
    return atMenu() && note("pause, home");
  }

  const std::string& steps() const { return steps_; }

 private:
  engine::Scene& scene() { return *engine_.scenes().activeScene(); }
  bool atMenu() { return scene().name() == "MainMenu"; }
  bool note(const char* how) {
    steps_ = how;
    return true;
  }
  bool adOnScreen() {
    return engine_.services().getOrCreate<packages::AdService>().overlay() != packages::AdService::Overlay::None;
  }
  void run(float seconds) {
    const int n = static_cast<int>(seconds / frame_ + 0.5f);
    for (int i = 0; i < n; ++i) step_();
  }
  void tapKey(std::string_view key) {
    engine_.input().pressKey(key);
    step_();
    engine_.input().releaseKey(key);
    step_();
  }
  // The first button on screen, ready for a press, whose name starts so.
  engine::UIButton* button(std::string_view prefix) {
    for (engine::UIButton* b : scene().findObjectsOfType<engine::UIButton>()) {
      const engine::SceneObject& o = b->sceneObject();
      if (o.name().starts_with(prefix) && o.activeInHierarchy() && b->interactable()) return b;
    }
    return nullptr;
  }
  bool tapButton(std::string_view prefix) {
    engine::UIButton* b = button(prefix);
    auto* rect = b ? b->sceneObject().getComponent<engine::UIRect>() : nullptr;
    if (!rect) {
      steps_ = "no " + std::string(prefix) + " button on screen";
      return false;
    }
    const engine::Vector2 spot = rect->screenRect().center();
    engine_.input().pressPointer(spot);
    step_();
    engine_.input().releasePointer(spot);
    step_();
    return true;
  }

  engine::Engine& engine_;
  float frame_;
  std::function<void()> step_;
  std::string steps_;
};

}  // namespace menu_testing
