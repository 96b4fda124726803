#pragma once

#include <cstddef>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerCarrier.h"
#include "play/AutopilotSetting.h"
#include "progress/ProgressKeys.h"

namespace carrier_testing {

// A carrier level of the real game: the town, the level file, the HUD.
class CarrierSceneTest : public testing_support::EngineFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void startCarrier(int level, bool autopilot, int driver = 0) {
    namespace keys = progress::keys;
    engine.store().setInt(keys::kModeNo, progress::values::kModeCarrier);
    engine.store().setInt(keys::kLevelNo, level);
    engine.store().setInt(keys::kVehNo, 0);
    engine.store().setInt(keys::kCharacterNo, driver);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = autopilot;
    addScene({"MainMenu"}, [](engine::Scene&) {});
    engine.scenes().startWith(addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene));
    // The level controller wakes the carrier's objects, whose handler starts a frame later.
    frames(3, kFrame);
  }
  modes::GameplayHandlerCarrier& handler() { return *modes::GameplayHandlerCarrier::instance; }
  engine::SceneObject& rickshaw() { return *handler().currentVehicle(); }
  // Shown children of one of the rickshaw's figure groups ("Character", "Character1").
  std::size_t shownIn(const char* group) {
    engine::Transform* seats = rickshaw().transform().findDeep(group);
    std::size_t shown = 0;
    for (std::size_t i = 0; seats && i < seats->childCount(); ++i) shown += seats->child(i)->sceneObject().activeSelf();
    return shown;
  }
};

}  // namespace carrier_testing
