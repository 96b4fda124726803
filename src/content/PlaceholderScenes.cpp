/*
 * Fills the gameplay scene with one line of text naming the mode, place, rickshaw and driver held
 * in the progress store. The builder loads the game records, creates the controller and hands it a
 * text to fill. The controller reads the store once, on its first frame, and after that only
 * watches for Escape.
 */
#include "content/PlaceholderScenes.h"

#include <string>

#include "content/GameRecords.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIBuilders.h"
#include "menu/IndexGuard.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "progress/ProgressKeys.h"

namespace content {
namespace {

namespace keys = progress::keys;

class PlaceholderGameplay : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> summary;

  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  void onFirstFrame() override {
    auto& s = store();
    const int mode = s.getInt(keys::kModeNo);
    const auto& cars = service<packages::PlayerCarCatalog>().cars;
    // A stored index outside its table is shown as the entry play would fall back to.
    const int vehicle = menu::checkedIndex(s.getInt(keys::kVehNo), cars.size(), "Stored rickshaw", log());
    // The 3 must match the length of kDrivers, as the 4 below must match kEnvironments, or a
    // checked index could still run past its table.
    const int driver = menu::checkedIndex(s.getInt(keys::kCharacterNo), 3, "Stored driver", log());
    static constexpr const char* kDrivers[] = {"Kelmi", "Ostra", "Zuvan"};
    static constexpr const char* kEnvironments[] = {"day", "night", "desert", "snow"};
    std::string where;
    // Mode 1 takes its place from the environment key. The others use the level key, which counts
    // from zero: mode 2 with a stored 4 reads "racing, level 5".
    if (mode == 1) {
      const int env = menu::checkedIndex(s.getInt(keys::kLevelNumber), 4, "Stored environment", log());
      where = std::string("highway, ") + kEnvironments[env];
    } else {
      where = (mode == 2 ? "racing" : mode == 3 ? "carrier" : "no mode") + std::string(", level ") +
              std::to_string(s.getInt(keys::kLevelNo) + 1);
    }
    const std::string line = "Gameplay: " + where + ", rickshaw " +
                             (vehicle >= 0 ? cars[static_cast<std::size_t>(vehicle)].displayName : std::string("none")) +
                             ", driver " + kDrivers[driver] + "; Escape returns to the menu";
    log().info(line);
    if (summary) summary->text = line;
  }
  void onFrame() override {
    if (input().getKeyDown("escape")) scenes().loadScene("MainMenu");
  }
};

}  // namespace

void buildPlaceholderGameplay(engine::Scene& scene) {
  loadGameRecords(scene.engine());
  auto& controller = scene.createObject("GameController").addComponent<PlaceholderGameplay>();
  engine::SceneObject& canvas = engine::ui::makeCanvas(scene, "Gameplay Canvas").sceneObject();
  // Set after the component is added, which is early enough because the text is first used in
  // onFirstFrame.
  controller.summary = &engine::ui::makeText(canvas, "Summary", engine::ui::Layout::centered({1100.0f, 200.0f}), "", 30.0f);
}

}  // namespace content
