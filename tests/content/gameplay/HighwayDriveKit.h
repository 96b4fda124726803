/*
 * Starts the gameplay scene on stored choices and gives tests short ways to the handlers, the car
 * and the log. A test constructs a drive, moves time on through taps, then reads state through the
 * accessors. The handlers are static instances, so one drive should end before the next begins.
 */
#pragma once

#include <string>

#include "ScreenTaps.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "play/AutopilotSetting.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_OptionsHandler.h"
#include "play/Tarvo_PlayerHandler.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace gameplay_testing {

// A drive of the environment mode in the game's own gameplay scene, reached
// from the menu the way the menu's keys lead there.
class HighwayDrive {
 public:
  // Keep this order: engine is built on log and taps on engine, and destruction runs in reverse.
  engine::Log log;
  engine::Engine engine{log};
  ScreenTaps taps{engine};

  struct Choice {
    int playMode = 0;     // "SelectedModeIndex"
    int environment = 0;  // "Level_Number"
    bool autopilot = false;
  };

  explicit HighwayDrive(const Choice& choice) {
    namespace keys = progress::keys;
    // The keys and the autopilot setting are written before startWith, so the scene finds them
    // when it loads.
    auto& s = engine.store();
    s.setInt(keys::kModeNo, progress::values::kModeEnvironment);
    s.setInt(keys::kSelectedModeIndex, choice.playMode);
    s.setInt(keys::kLevelNumber, choice.environment);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = choice.autopilot;
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kGameplayScene);
  }
  // Members are destroyed after this body, so the scene unloads while log and engine still exist.
  ~HighwayDrive() { engine.scenes().unloadAll(); }

  play::Tarvo_GamePlayHandler* play() const { return play::Tarvo_GamePlayHandler::instance.get(); }
  play::Tarvo_OptionsHandler* options() const { return play::Tarvo_OptionsHandler::instance.get(); }
  play::Tarvo_PlayerHandler* driver() const { return play::Tarvo_PlayerHandler::instance.get(); }
  vehicle::Kestro_CarControllerV3* car() const {
    // Null until the handler exists and has its player, so tests run some time first and then
    // assert.
    engine::SceneObject* player = play() ? play()->player.get() : nullptr;
    return player ? player->getComponent<vehicle::Kestro_CarControllerV3>() : nullptr;
  }
  // A switched-off parent hides its children here, and a missing object counts as not shown.
  static bool shown(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInHierarchy(); }
  std::string healthNumber() const { return options() && options()->hitTxt ? options()->hitTxt->text : ""; }
  bool logged(const std::string& line) const {
    for (const auto& entry : log.lines())
      if (entry.text == line) return true;
    return false;
  }
};

}  // namespace gameplay_testing
