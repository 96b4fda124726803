#include "content/PlaceholderScenes.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"

namespace content {
namespace {

namespace keys = progress::keys;

class PlaceholderMenu : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFirstFrame() override {
    mutableTime().setTimeScale(1.0f);
    const bool openShowroom = progress::applyMenuStartRules(store());
    if (openShowroom) log().info("Main menu opens on the showroom");
    log().info("Main menu open: " + std::to_string(store().getInt(keys::kCurrency)) + " coins, press Enter to play");
  }
  void onFrame() override {
    if (input().getKeyDown("return") || input().getKeyDown("enter")) scenes().loadScene("Gameplay1");
  }
};

class PlaceholderGameplay : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFirstFrame() override {
    auto& s = store();
    log().info("Gameplay: mode " + std::to_string(s.getInt(keys::kModeNo)) + ", level " +
               std::to_string(s.getInt(keys::kLevelNo)) + ", rickshaw " + std::to_string(s.getInt(keys::kVehNo)) +
               ", driver " + std::to_string(s.getInt(keys::kCharacterNo)) + "; Escape returns to the menu");
  }
  void onFrame() override {
    if (input().getKeyDown("escape")) scenes().loadScene("MainMenu");
  }
};

}  // namespace

void buildPlaceholderMainMenu(engine::Scene& scene) { scene.createObject("MainMenuHandler").addComponent<PlaceholderMenu>(); }

void buildPlaceholderGameplay(engine::Scene& scene) { scene.createObject("GameController").addComponent<PlaceholderGameplay>(); }

}  // namespace content
