#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "play/LevelAudioChannel.h"
#include "play/ModeHandler.h"

namespace modes {

class DriverName;
class checkDistancewaypoint;

// Runs a race: activates the chosen rickshaw and the level's finish and
// arrows, lines everyone up on the grid, counts down over three camera shots,
// releases the opponents, and ranks all racers every frame by their
// straight-line distance to the finish.
class GameplayHandlerRacing : public play::ModeHandler {
 public:
  GameplayHandlerRacing();

  static engine::Ref<GameplayHandlerRacing> instance;

  std::vector<engine::Ref<engine::SceneObject>> endpointRace;
  std::vector<engine::Ref<engine::SceneObject>> arrowsRace;
  std::vector<engine::Ref<engine::SceneObject>> waypointrace;
  std::vector<engine::Ref<engine::SceneObject>> startPoint;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> enemy1obj, enemy2obj, enemy3obj, enemy4obj, enemy5obj;
  engine::Ref<engine::SceneObject> mobileCOntrol;
  engine::Ref<engine::SceneObject> positioncontrol;
  engine::Ref<engine::SceneObject> coinsAnim;
  engine::Ref<engine::SceneObject> bgSound;
  float playerpos1 = 0.0f, enemy1 = 0.0f, enemy2 = 0.0f, enemy3 = 0.0f, enemy4 = 0.0f, enemy5 = 0.0f;
  std::vector<std::int32_t> levelPlayers;
  std::vector<float> posArr;
  std::vector<engine::Ref<engine::SceneObject>> posArr1;
  std::vector<engine::Ref<engine::UIText>> positonsTxt;
  std::vector<engine::Ref<engine::UIText>> positonsTxtfinal;
  bool firsttrue = false, secondtrue = false, thirdtrue = false, foutrhtrue = false, fifthtrue = false,
       sixtrue = false;
  bool seventrue = false;
  engine::Ref<engine::UIText> coinsTxt;
  std::int32_t coinsCount = 0;
  std::vector<engine::Ref<engine::SceneObject>> aiRikshaw;
  std::vector<engine::Ref<engine::SceneObject>> playerRikshaw;
  std::vector<engine::Ref<engine::SceneObject>> startTxt;
  play::LevelAudioChannel audi;
  std::string coinsSnd;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

  void StartAllocation();
  void StartPositioning();
  void StartCam();
  void firstCam();
  void SecondCam();
  void ThridCam();
  void GoCam();
  void AiTrue();
  void CoinsSound();

  // The finish point of the level being raced; empty when the level has none.
  engine::SceneObject* currentFinish() const;
  // The player's rickshaw: entry "vehNo" of playerRikshaw, or the first
  // entry there is when the stored index has none.
  engine::SceneObject* chosenRickshaw() const;
  engine::SceneObject* currentVehicle() const override { return chosenRickshaw(); }
  // Opponents in this race (n), read from the level table.
  int opponentCount() const { return opponents_; }
  // From GO on: the race clock runs and the player may drive.
  bool raceUnderway() const { return underway_; }

  // Seconds after start at which each countdown step runs.
  static constexpr float kSecondShot = 1.5f;
  static constexpr float kThirdShot = 3.0f;
  static constexpr float kGo = 4.5f;
  static constexpr float kReleaseAfterGo = 1.0f;
  static constexpr float kCoinCreditDelay = 0.4f;
  static constexpr std::int32_t kCoinValue = 10;

 private:
  // What the board reads of a racer every frame.
  struct RacerParts {
    const engine::SceneObject* racer = nullptr;
    checkDistancewaypoint* distance = nullptr;
    DriverName* label = nullptr;
  };
  static constexpr std::size_t kMostRacers = 6;
  using RacerTable = std::array<RacerParts, kMostRacers>;

  RacerParts partsOf(engine::SceneObject& racer) const;
  void sortByDistance();
  void coinsGayab();
  void holdPlayer(bool held);
  static void holdOnGrid(engine::SceneObject* racer, bool held);
  engine::SceneObject* startCamShot(std::size_t shot) const;
  void showShot(std::size_t shot, bool on);
  // Puts the racer, this far from the finish (m), in the slot.
  void placeInSlot(std::size_t slot, engine::SceneObject& racer, float distance);
  bool* slotMark(std::size_t slot);

  int level_ = 0;
  int opponents_ = 0;
  bool underway_ = false;
  // The player's and the opponents' parts, kept while the scene's structure stands.
  engine::KeptAnswer<RacerTable> racerParts_;
};

}  // namespace modes
