#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "play/LevelAudioChannel.h"
#include "play/ModeHandler.h"

namespace play {

class Tarvo_PlayerHandler;

// Runs a drive of the environment mode: fades the game audio in, starts the
// soundtrack, spawns the chosen rickshaw already rolling, holds the controls
// for the first seconds, pauses and resumes, restarts or leaves, and when
// the player dies stores the run and shows the result screen.
class Tarvo_GamePlayHandler : public ModeHandler {
 public:
  enum class DayOrNight { Day = 0, Night = 1, Rainy = 2, Snowy = 3 };
  enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };

  Tarvo_GamePlayHandler();

  static engine::Ref<Tarvo_GamePlayHandler> instance;
  static engine::Notification<> OnPaused;
  static engine::Notification<> OnResumed;

  DayOrNight dayOrNight = DayOrNight::Day;
  Mode mode = Mode::OneWay;
  engine::Ref<engine::SceneObject> gameplayCanvas;
  engine::Ref<engine::SceneObject> gameoverCanvas;
  engine::Ref<engine::SceneObject> spawnLocation;
  engine::Ref<engine::SceneObject> player;
  std::int32_t selectedCarIndex = 0;
  std::int32_t selectedModeIndex = 0;
  float minimumSpeed = 21.0f;  // the rickshaw spawns rolling at this / 1.75 m/s
  bool gameStarted = false;
  bool paused = false;
  std::int32_t totalPlayedCount = 0;
  engine::Ref<engine::AudioSource> gameplaySoundtrack;
  LevelAudioChannel audi;
  std::string coinClip;
  engine::Ref<engine::SceneObject> coinAnim;
  engine::Ref<engine::UIText> coinShow;
  std::int32_t coinsVal = 0;
  // The models the scene built for the drive: the chosen rickshaw and the
  // bomb drive's own vehicle, both inactive; a spawn copies one.
  engine::Ref<engine::SceneObject> carModel;
  engine::Ref<engine::SceneObject> bombModel;

  // Seconds a drive is held before the controls answer.
  static constexpr float kStartDelay = 4.0f;
  static constexpr float kCoinCreditDelay = 0.4f;  // seconds
  static constexpr std::int32_t kCoinValue = 10;
  static constexpr float kGameOverDelay = 1.0f;    // real seconds
  static constexpr float kSoundtrackVolume = 0.35f;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

  void Paused();
  void RestartGame();
  void MainMenu();
  void ChangeCam();
  void coinsSound();
  void OnGameOver(float delayTime);

  engine::SceneObject* currentVehicle() const override { return player.get(); }
  bool nightDrive() const;
  // The run ended and the result screen is up.
  bool runStored() const { return runStored_; }

 private:
  void createSoundtrack();
  void SpawnCar();
  void followSpawnedCar(engine::SceneObject& copy);
  void onPlayerSpawned();
  engine::Routine startDelay();
  engine::Routine gameOver(float delay);
  void coinDisable();
  void setControl(bool on);

  engine::SubscriptionToken sceneLoaded_;
  engine::SubscriptionToken spawned_;
  engine::SubscriptionToken died_;
  float loadedAt_ = 0.0f;  // real seconds
  bool runStored_ = false;
};

}  // namespace play
