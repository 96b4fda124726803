#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "packages/ads/AdService.h"

namespace gameplay_testing {

// Plays a fixed 1/60 s frame at a time and taps what a player sees.
struct ScreenTaps {
  engine::Engine& engine;
  static constexpr float kFrame = 1.0f / 60.0f;

  void run(float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  bool adOnScreen() {
    return engine.services().getOrCreate<packages::AdService>().overlay() != packages::AdService::Overlay::None;
  }
  // Lets a sponsor spot run out by itself, as a player who waits sees it go.
  void waitOutAd() {
    for (int i = 0; i < 60 * 30 && adOnScreen(); ++i) engine.frame(kFrame);
  }
  // The first button on screen and ready for a press whose object name starts so.
  engine::UIButton* button(std::string_view prefix) {
    for (engine::UIButton* b : engine.scenes().activeScene()->findObjectsOfType<engine::UIButton>()) {
      const engine::SceneObject& o = b->sceneObject();
      if (o.name().starts_with(prefix) && o.activeInHierarchy() && b->interactable()) return b;
    }
    return nullptr;
  }
  // Taps the middle of that button through the pointer; false when none is on screen.
  bool tap(std::string_view prefix) {
    engine::UIButton* b = button(prefix);
    auto* rect = b ? b->sceneObject().getComponent<engine::UIRect>() : nullptr;
    if (!rect) return false;
    const engine::Vector2 spot = rect->screenRect().center();
    engine.input().pressPointer(spot);
    engine.frame(kFrame);
    engine.input().releasePointer(spot);
    engine.frame(kFrame);
    return true;
  }
  std::string sceneName() { return engine.scenes().activeScene()->name(); }
};

}  // namespace gameplay_testing
