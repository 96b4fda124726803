#pragma once

#include <string>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace play_test {

namespace keys = progress::keys;

// A level scene with a GameController and the HUD pieces it writes, between
// a main menu and itself as "GamePlay1", so Next, Restart and Home can load.
class LevelSceneFixture : public testing_support::EngineFixture {
 protected:
  play::GameController* controller = nullptr;
  engine::SceneObject* winPanel = nullptr;
  engine::SceneObject* loosePanel = nullptr;
  engine::SceneObject* pausePanel = nullptr;
  engine::SceneObject* backgroundSound = nullptr;
  int menuIndex = -1;
  int levelIndex = -1;

  engine::ProgressStore& progressStore() { return engine.store(); }

  static engine::UIText* text(engine::Scene& s, const std::string& name) {
    return &s.createObject(name).addComponent<engine::UIText>();
  }

  // Extra wiring a test adds to the level (a racing handler, say).
  std::function<void(engine::Scene&, play::GameController&)> extra;

  void buildLevel(engine::Scene& s) {
    auto& c = s.createObject("GameController").addComponent<play::GameController>();
    controller = &c;
    winPanel = &s.createObject("RaceWinPanel");
    winPanel->setActive(false);
    loosePanel = &s.createObject("RaceLoosePanel");
    loosePanel->setActive(false);
    pausePanel = &s.createObject("PausePanel");
    pausePanel->setActive(false);
    backgroundSound = &s.createObject("BgSound");
    c.racewinPanel = winPanel;
    c.raceloosePanel = loosePanel;
    c.pausePanel = pausePanel;
    c.bgSnd = backgroundSound;
    c.wintxtReward = text(s, "WinLevelReward");
    c.wintimeReward = text(s, "WinTimeReward");
    c.totalEarnwin = text(s, "WinTotal");
    c.totalCoins = text(s, "Coins");
    c.hitTxt = text(s, "Hits");
    c.Soundbar = &s.createObject("SoundBar").addComponent<engine::UISlider>();
    c.musicbar = &s.createObject("MusicBar").addComponent<engine::UISlider>();
    c.timeReward.assign(20, 0);
    c.levelReward.assign(20, 0);
    c.Noofhits.assign(20, 3);
    c.levelCount = 20;
    if (extra) extra(s, c);
  }

  // Registers the menu and the level and starts on the level.
  void startLevel() {
    menuIndex = addScene({"MainMenu"}, [](engine::Scene&) {});
    levelIndex = addScene({"Gameplay1", "GamePlay1"}, [this](engine::Scene& s) { buildLevel(s); });
    engine.scenes().startWith(levelIndex);
    frames(1);
  }

  int activeSceneIndex() { return engine.scenes().activeScene()->buildIndex(); }
};

}  // namespace play_test
