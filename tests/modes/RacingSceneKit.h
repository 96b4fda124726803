/*
 * Builds a complete racing level in code and starts it, as a base for the racing tests. startRace
 * stores the chosen level and vehicle, registers a scene whose builder is build, starts it and
 * runs one frame. While building, each object is both wired into the handler and kept in a member,
 * so a test can change the scene and compare it with what the handler did. What the handler is
 * expected to switch on starts inactive, so a change of state is visible.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIText.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "modes/checkDistancewaypoint.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/camera/FollowCamera.h"
#include "play/GameController.h"
#include "play/PlayerRaceEnd.h"
#include "progress/ProgressKeys.h"

namespace racing_test {

namespace keys = progress::keys;

// A racing level as the scene would hold it, without vehicles that drive:
// the racers are plain objects the test moves about. The finish of every
// level is at the origin; the grid lies along -Z.
class RacingSceneFixture : public testing_support::EngineFixture {
 protected:
  // Finishes, arrows, grids and routes are made once per level, and the reward lists and
  // opponentsPerLevel carry one entry for each, so a change here has to reach them too.
  static constexpr int kLevels = 3;
  // The pointers are filled in by build and stay null before startRace. The scene owns the
  // objects, so they hold only while it is loaded.
  play::GameController* controller = nullptr;
  modes::GameplayHandlerRacing* racing = nullptr;
  engine::SceneObject* playerCar = nullptr;
  std::vector<engine::SceneObject*> opponents;  // all five, whatever the level uses
  std::vector<engine::SceneObject*> finishes;
  std::vector<engine::SceneObject*> arrows;
  std::vector<engine::SceneObject*> countdown;
  std::vector<engine::SceneObject*> shots;
  // Rows and their parents share an index: boardRows[2] is the text inside boardRowParents[2].
  std::vector<engine::UIText*> boardRows;
  std::vector<engine::SceneObject*> boardRowParents;
  engine::SceneObject* mobileControls = nullptr;
  engine::SceneObject* positionBoard = nullptr;
  engine::SceneObject* raceMusic = nullptr;
  engine::SceneObject* coinPop = nullptr;
  engine::SceneObject* winPanel = nullptr;
  engine::SceneObject* loosePanel = nullptr;
  packages::FollowCamera* camera = nullptr;
  play::PlayerRaceEnd* finishLine = nullptr;
  // Opponents for levels 0, 1 and 2. A test that wants other numbers changes this before
  // startRace, since build copies it into the handler.
  std::vector<int> opponentsPerLevel{1, 3, 4};

  engine::ProgressStore& progressStore() { return engine.store(); }

  engine::SceneObject& racer(engine::Scene& s, const std::string& name, const std::string& tag) {
    auto& car = s.createObject(name);
    car.setTag(tag);
    car.addComponent<modes::checkDistancewaypoint>();
    car.addComponent<modes::DriverName>().name = name;
    // Found by this name below the racer when the finish test checks that its sounds are switched
    // off.
    s.createObject("All Audio Sources", &car.transform());
    car.addComponent<engine::BoxCollider>();
    return car;
  }

  // The rickshaw the player races, inactive until the handler wakes it.
  virtual engine::SceneObject& makePlayerCar(engine::Scene& s) { return racer(s, "Player Rickshaw", "Player"); }

  // Meant to run once per fixture: the lists are appended to, so a second run would leave the
  // first scene's objects at the front.
  void build(engine::Scene& s) {
    controller = &s.createObject("GameController").addComponent<play::GameController>();
    controller->timeReward = {20, 30, 40};
    controller->levelReward = {100, 150, 200};
    controller->Noofhits = {3, 3, 3};
    controller->levelCount = kLevels;
    winPanel = &s.createObject("WinPanel");
    winPanel->setActive(false);
    loosePanel = &s.createObject("LoosePanel");
    loosePanel->setActive(false);
    controller->racewinPanel = winPanel;
    controller->raceloosePanel = loosePanel;

    auto& handlerObject = s.createObject("RacingHandler");
    racing = &handlerObject.addComponent<modes::GameplayHandlerRacing>();
    racing->levelPlayers = opponentsPerLevel;

    // A derived fixture may supply a full rickshaw here. Whatever it returns is switched off
    // below, and gets the start camera and PlayerRaceEnd added.
    auto& chosen = makePlayerCar(s);
    playerCar = &chosen;
    chosen.setActive(false);
    // The shots hang below the player's car, so waking the car is not enough to show one: each
    // also has its own flag, which the countdown tests read.
    auto& startCam = s.createObject("StartCam", &chosen.transform());
    for (int i = 0; i < 3; ++i) {
      auto& shot = s.createObject("Shot" + std::to_string(i), &startCam.transform());
      shot.setActive(false);
      shots.push_back(&shot);
    }
    finishLine = &chosen.addComponent<play::PlayerRaceEnd>();
    finishLine->posTxtcomplete = &s.createObject("PosWin").addComponent<engine::UIText>();
    finishLine->posTxtFail = &s.createObject("PosFail").addComponent<engine::UIText>();
    camera = &s.createObject("Camera").addComponent<packages::FollowCamera>();
    camera->playerCar = &chosen;
    finishLine->cam = camera;
    // The only vehicle in the list, which is why startRace stores vehicle number 0.
    racing->playerRikshaw = {&chosen};

    // Names count from 1 and the list from 0, so "Opponent 1" is opponents[0].
    for (int k = 1; k <= 5; ++k) {
      auto& opponent = racer(s, "Opponent " + std::to_string(k), "Ai");
      opponent.setActive(false);
      // Off from the start, so that a test can tell when the race releases the driver.
      opponent.addComponent<packages::AiDriver>().setEnabled(false);
      opponents.push_back(&opponent);
      racing->aiRikshaw.emplace_back(&opponent);
    }
    racing->enemy1obj = opponents[0];
    racing->enemy2obj = opponents[1];
    racing->enemy3obj = opponents[2];
    racing->enemy4obj = opponents[3];
    racing->enemy5obj = opponents[4];

    for (int level = 0; level < kLevels; ++level) {
      auto& finish = s.createObject("Finish" + std::to_string(level));
      finish.setTag("finish");
      finish.addComponent<engine::BoxCollider>().setIsTrigger(true);
      finish.setActive(false);
      finishes.push_back(&finish);
      racing->endpointRace.emplace_back(&finish);
      auto& arrowGroup = s.createObject("Arrows" + std::to_string(level));
      arrowGroup.setActive(false);
      arrows.push_back(&arrowGroup);
      racing->arrowsRace.emplace_back(&arrowGroup);
      auto& grid = s.createObject("Grid" + std::to_string(level));
      for (int spot = 0; spot <= 5; ++spot) {
        auto& place = s.createObject("Spot" + std::to_string(spot), &grid.transform());
        // Six spots hold the player and up to five opponents, in two columns 4 m apart and 6 m
        // further back each time: spot 0 is at (-2, 0, -200) and spot 3 at (2, 0, -218).
        place.transform().setPosition({spot % 2 == 0 ? -2.0f : 2.0f, 0.0f, -200.0f - 6.0f * static_cast<float>(spot)});
      }
      racing->startPoint.emplace_back(&grid);
      auto& route = s.createObject("Route" + std::to_string(level));
      // Runs from the depth of the last spot, -200 - 6 * 5 = -230, to 10 m beyond the finish at
      // the origin.
      route.addComponent<packages::AiRoute>().setPoints({{0.0f, 0.0f, -230.0f}, {0.0f, 0.0f, 10.0f}});
      route.setActive(false);
      racing->waypointrace.emplace_back(&route);
    }
    // One text for each of the three shots and a fourth, at index 3, for GO.
    for (int i = 0; i < 4; ++i) {
      auto& t = s.createObject("Countdown" + std::to_string(i));
      t.setActive(false);
      countdown.push_back(&t);
      racing->startTxt.emplace_back(&t);
    }
    auto& board = s.createObject("PositionBoard");
    positionBoard = &board;
    board.setActive(false);
    racing->positioncontrol = &board;
    for (int i = 0; i < 6; ++i) {
      auto& rowParent = s.createObject("Row" + std::to_string(i), &board.transform());
      rowParent.setActive(false);
      auto& row = s.createObject("Text", &rowParent.transform());
      // Text and parent are switched off separately, so a test notices if only one of them is
      // activated.
      row.setActive(false);
      boardRowParents.push_back(&rowParent);
      boardRows.push_back(&row.addComponent<engine::UIText>());
      racing->positonsTxt.emplace_back(boardRows.back());
    }
    mobileControls = &s.createObject("MobileControls");
    mobileControls->setActive(false);
    racing->mobileCOntrol = mobileControls;
    raceMusic = &s.createObject("RaceMusic");
    raceMusic->setActive(false);
    racing->bgSound = raceMusic;
    coinPop = &s.createObject("CoinAnimation");
    coinPop->setActive(false);
    racing->coinsAnim = coinPop;
  }

  void startRace(int level) {
    // The choices are stored before the scene starts, so that they are there when the handler
    // first looks.
    progressStore().setInt(keys::kModeNo, 2);
    progressStore().setInt(keys::kLevelNo, level);
    progressStore().setInt(keys::kVehNo, 0);
    addScene({"MainMenu"}, [](engine::Scene&) {});
    const int index = addScene({"Gameplay1", "GamePlay1"}, [this](engine::Scene& s) { build(s); });
    engine.scenes().startWith(index);
    // Every test therefore begins one frame into the race, with the grid already set up.
    frames(1);
  }

  // Puts a racer this far from the finish (along -Z).
  static void placeAt(engine::SceneObject& car, float distance) {
    // The finish is at the origin and the other coordinates are zero, so the straight-line
    // distance is exactly the number given: 80 puts the car at (0, 0, -80).
    car.transform().setPosition({0.0f, 0.0f, -distance});
  }

  void touch(engine::SceneObject& other) {
    // Calls the player's trigger handler directly, so nothing has to overlap and no physics step
    // is needed. The object must have a BoxCollider, as the pointer is used unchecked.
    finishLine->onTriggerEnter(*other.getComponent<engine::BoxCollider>());
  }
};

}  // namespace racing_test
