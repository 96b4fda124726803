#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace packages {
class FollowCamera;
}

namespace play {
class GameController;
struct AutopilotSetting;
}

namespace content {

struct GameplayHud;
struct GameplayRecords;

// What a mode's scene builder is handed: the parts of the gameplay scene
// every mode shares, already built, and the player's saved choices.
struct GameplayContext {
  engine::Scene& scene;
  const GameplayRecords& records;
  play::GameController& controller;
  const GameplayHud& hud;
  engine::SceneObject& cameraObject;
  packages::FollowCamera& camera;
  int mode = 0;
  int level = 0;
  int vehicle = 0;
  // Who drives the player's rickshaw: a person, or the computer at these shares.
  const play::AutopilotSetting& autopilot;
};

}  // namespace content
