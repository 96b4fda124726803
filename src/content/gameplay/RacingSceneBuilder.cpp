#include "content/gameplay/RacingSceneBuilder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/gameplay/GameplayContext.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/GameplayRecords.h"
#include "content/gameplay/LevelAudio.h"
#include "content/gameplay/LevelKit.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RaceGhost.h"
#include "content/models/ParticleEffects.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/core/Assert.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"
#include "modes/RickshawAiControls.h"
#include "packages/ai/AiDriver.h"
#include "packages/camera/FollowCamera.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/AutopilotSetting.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "play/GhostRecorder.h"
#include "play/GhostShelf.h"
#include "play/Gameplaytime.h"
#include "play/PlayerRaceEnd.h"
#include "progress/ProgressKeys.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

namespace keys = progress::keys;

// How much more an opponent dares in a corner the quicker its level's pace.
constexpr float kCornerShareBase = 0.25f;
constexpr float kCornerSharePerPace = 0.2f;

// Puts one racing level together in the order its objects have always been
// made in: bodies and behaviours start in creation order, so the order is
// part of what keeps a race the same from run to run.
class RacingSceneBuilder {
 public:
  explicit RacingSceneBuilder(const GameplayContext& context)
      : context_(context), scene_(context.scene), engine_(context.scene.engine()),
        roadWidth_(context.records.town.roadWidth) {}

  void build() {
    addControl();
    addHandlerSounds();
    data_ = context_.records.racing.level(context_.level);
    if (!data_) {
      engine_.log().error("Gameplay: racing level " + std::to_string(context_.level) + " has no data; nothing to race");
      return;
    }
    fitPositionBoard(context_.hud, data_->opponents + 1);
    course_ = RaceCourse::build(*data_, context_.records.town, engine_.log());
    addFinish();
    addArrowsRouteAndGrid();
    SceneObject& player = addPlayer();
    addOpponents();
    SceneObject& coin = addCoinTemplate(scene_, *root_);
    addCoinSpots(scene_, *root_, coin, course_.coins);
    addCheckpoints(player);
    addBrakeZones(scene_, *root_, course_.brakeZones, roadWidth_);
    addGhost(player);
  }

 private:
  std::size_t levelSlot() const { return static_cast<std::size_t>(context_.level); }

  void addControl();
  void addHandlerSounds();
  void addFinish();
  void addArrowsRouteAndGrid();
  SceneObject& addPlayer();
  void addAutopilot(SceneObject& player);
  void addOpponents();
  void addCheckpoints(SceneObject& player);
  void addGhost(SceneObject& player);

  const GameplayContext& context_;
  engine::Scene& scene_;
  engine::Engine& engine_;
  const float roadWidth_;  // metres
  SceneObject* root_ = nullptr;
  modes::GameplayHandlerRacing* handler_ = nullptr;
  play::CheckPointManager* checkpoints_ = nullptr;
  const RacingLevel* data_ = nullptr;
  RaceCourse course_;
  int chosenVehicle_ = 0;
  int vehicles_ = 1;
};

// The handler holds a slot per level; only the chosen level's slots are filled.
void RacingSceneBuilder::addControl() {
  SceneObject& root = scene_.createObject("Racing Control");
  root.setActive(false);
  context_.controller.racingControl = &root;
  root_ = &root;
  auto& handler = scene_.createObject("Racing Handler", &root.transform()).addComponent<modes::GameplayHandlerRacing>();
  handler_ = &handler;

  const int levels = RacingLevels::kLevelCount;
  handler.levelPlayers.assign(static_cast<std::size_t>(levels), 1);
  handler.endpointRace.resize(static_cast<std::size_t>(levels));
  handler.arrowsRace.resize(static_cast<std::size_t>(levels));
  handler.waypointrace.resize(static_cast<std::size_t>(levels));
  handler.startPoint.resize(static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i)
    if (const RacingLevel* l = context_.records.racing.level(i))
      handler.levelPlayers[static_cast<std::size_t>(i)] = l->opponents;
  const GameplayHud& hud = context_.hud;
  handler.positonsTxt = hud.boardRows;
  handler.positioncontrol = hud.positionBoard;
  handler.mobileCOntrol = hud.mobileControls;
  handler.coinsAnim = hud.coinPop;
  for (SceneObject* step : hud.countdown) handler.startTxt.emplace_back(step);
}

void RacingSceneBuilder::addHandlerSounds() {
  play::GameController& controller = context_.controller;
  handler_->bgSound = &scene_.createObject("Race Music", &root_->transform());
  // The race music starts with GO and stops at the finish. It is the
  // controller's music source too, so the music button, the radio and the
  // music slider all act on what the player hears.
  auto& music = handler_->bgSound->addComponent<engine::AudioSource>();
  music.clip = engine_.services().getOrCreate<engine::ClipLibrary>().get("gameplay music");
  music.loop = true;
  music.playOnAwake = true;
  controller.gp.clip = "gameplay music";
  wire(controller.gp, music, engine_);
  handler_->bgSound->setActive(false);
  wire(handler_->audi, hudSource(scene_, "Coin Sound", root_, false), engine_);
  controller.bgSnd = handler_->bgSound;
  handler_->coinsSnd = "coin";
}

// A gantry over the road with a trigger across it.
void RacingSceneBuilder::addFinish() {
  handler_->endpointRace[levelSlot()] = &addFinishGantry(scene_, *root_, course_.finish, roadWidth_);
}

void RacingSceneBuilder::addArrowsRouteAndGrid() {
  handler_->arrowsRace[levelSlot()] = &addTurnArrows(scene_, *root_, course_.arrows);
  handler_->waypointrace[levelSlot()] = &addDriverRoute(scene_, *root_, course_.driverRoute);
  handler_->startPoint[levelSlot()] = &addSpawnPoints(scene_, *root_, "Start Grid", course_.grid);
}

// The chosen rickshaw on the first grid spot, woken by the handler.
SceneObject& RacingSceneBuilder::addPlayer() {
  const auto& catalogue = engine_.services().require<packages::PlayerCarCatalog>();
  vehicles_ = std::max(1, static_cast<int>(catalogue.size()));
  const int vehicle = context_.vehicle;
  const bool known = vehicle >= 0 && vehicle < vehicles_;
  chosenVehicle_ = known ? vehicle : 0;
  if (!known)
    engine_.log().warning("Gameplay: no rickshaw " + std::to_string(vehicle) + " in the catalogue; racing rickshaw " +
                          std::to_string(chosenVehicle_));
  handler_->playerRikshaw.resize(static_cast<std::size_t>(vehicles_));
  SceneObject& player =
      addRickshaw(scene_, chosenVehicle_, engine_.store().getInt(keys::kCharacterNo), course_.grid[0]);
  makeRacer(scene_, player, "You", "Player");
  addStartShots(scene_, player);
  auto& finishLine = player.addComponent<play::PlayerRaceEnd>();
  finishLine.cam = &context_.camera;
  finishLine.posTxtcomplete = context_.hud.winPosition;
  finishLine.posTxtFail = context_.hud.loosePosition;
  finishLine.camPart = &models::addWinConfetti(scene_, context_.cameraObject);
  checkpoints_ = &player.addComponent<play::CheckPointManager>();
  checkpoints_->Pick_CP = "checkpoint";
  wire(checkpoints_->CheckPointSound, hudSource(scene_, "Checkpoint Sound", &player, false), engine_);
  context_.camera.playerCar = &player;
  if (context_.autopilot.enabled) addAutopilot(player);
  handler_->playerRikshaw[static_cast<std::size_t>(chosenVehicle_)] = &player;
  if (engine::Transform* sounds = player.transform().find("All Audio Sources"))
    context_.controller.sndRikshaw = &sounds->sceneObject();
  return player;
}

// The player's rickshaw drives itself, switched on by the handler at GO.
void RacingSceneBuilder::addAutopilot(SceneObject& player) {
  const play::AutopilotSetting& setting = context_.autopilot;
  player.addComponent<modes::RickshawAiControls>();
  auto& pilot = player.addComponent<packages::AiDriver>();
  pilot.topSpeedShare = setting.topSpeedShare;
  pilot.cornerSpeedShare = setting.cornerSpeedShare;
  pilot.setEnabled(false);
}

// Opponents, each in a rickshaw of its own colour, released after GO.
void RacingSceneBuilder::addOpponents() {
  const std::array<engine::Ref<SceneObject>*, RacerRoster::kMostOpponents> slots{
      &handler_->enemy1obj, &handler_->enemy2obj, &handler_->enemy3obj, &handler_->enemy4obj, &handler_->enemy5obj};
  RICKSHAW_ASSERT(data_->opponents <= RacerRoster::kMostOpponents, "the level fields more opponents than the handler holds");
  const int opponents = std::min(data_->opponents, RacerRoster::kMostOpponents);
  for (int k = 0; k < opponents; ++k) {
    const RacerRoster::Opponent who = context_.records.racers.opponent(k);
    const int model = (chosenVehicle_ + k + 1) % vehicles_;
    SceneObject& car = addRickshaw(scene_, model, k + 1, course_.grid[static_cast<std::size_t>(k) + 1]);
    car.setName("Opponent " + std::to_string(k + 1));
    makeRacer(scene_, car, who.name, "Ai");
    car.addComponent<modes::RickshawAiControls>();
    auto& driver = car.addComponent<packages::AiDriver>();
    // Later levels field quicker, braver drivers; each keeps a lane of its own.
    driver.topSpeedShare = data_->opponentPace;
    driver.cornerSpeedShare = kCornerShareBase + kCornerSharePerPace * data_->opponentPace;
    driver.laneOffset = who.laneOffset;
    driver.stopBeforeEnd = 0.0f;
    driver.setEnabled(false);
    handler_->aiRikshaw.emplace_back(&car);
    *slots[static_cast<std::size_t>(k)] = &car;
  }
}

// A glowing gate each, one showing at a time.
void RacingSceneBuilder::addCheckpoints(SceneObject& player) {
  const int levels = RacingLevels::kLevelCount;
  SceneObject& gates = addCheckpointGates(scene_, *root_, course_.checkpoints, roadWidth_);
  checkpoints_->CheckPoints.resize(static_cast<std::size_t>(levels));
  checkpoints_->CheckPointLength.assign(static_cast<std::size_t>(levels), 0);
  checkpoints_->CheckPoints[levelSlot()] = &gates;
  checkpoints_->CheckPointLength[levelSlot()] = static_cast<std::int32_t>(course_.checkpoints.size());
  checkpoints_->CP_particels = &models::addCheckpointBurst(scene_, player);
}

// The player's race is noted for the level's ghost, and the best one kept
// drives beside them. Made last: nothing of the race itself is made after it.
void RacingSceneBuilder::addGhost(SceneObject& player) {
  if (!engine_.services().find<play::GhostShelf>()) return;
  player.addComponent<play::GhostRecorder>();
  addRaceGhost(scene_, context_.level, chosenVehicle_);
}

}  // namespace

void buildRacingScene(const GameplayContext& context) {
  RacingSceneBuilder(context).build();
  auto& timer = context.scene.createObject("Level Timer").addComponent<play::Gameplaytime>();
  timer.Timetext = context.hud.timer;
}

}  // namespace content
