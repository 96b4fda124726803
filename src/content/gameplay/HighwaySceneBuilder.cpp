/*
 * Assembles a highway drive from the saved choices: it builds the road and traffic, the handlers,
 * the vehicle models, the camera rig and the screens, in that order. One builder object carries
 * the shared pointers from step to step, and each step relies on those before it. The vehicles put
 * here are models for the play handler to copy, kept below the ground. Road, traffic and camera
 * are pointed at a model first, so they have something to refer to before the copy exists.
 */
#include "content/gameplay/HighwaySceneBuilder.h"

#include <string>
#include <vector>

#include "content/gameplay/GameplayContext.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/HighwayHud.h"
#include "content/gameplay/HighwayWorld.h"
#include "content/gameplay/LevelAudio.h"
#include "content/gameplay/LevelKit.h"
#include "content/models/ParticleEffects.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/camera/CarCameraRig.h"
#include "packages/camera/FollowCamera.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "packages/traffic/LaneTable.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "play/HighwayAutopilot.h"
#include "play/SkyBox.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_OptionsHandler.h"
#include "play/Tarvo_PlayerHandler.h"
#include "progress/HighwayRunRecord.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

namespace keys = progress::keys;
using PlayMode = play::Tarvo_GamePlayHandler::Mode;

// Where the vehicle models wait, out of sight, until one is copied.
const CoursePose kModelShelf{{0.0f, -50.0f, 0.0f}, 0.0f};

// The lanes that run the player's way, world x in metres.
std::vector<float> ownLanes(packages::RoadLayout layout) {
  // Lanes with a direction of zero or less are left out, so the autopilot is not offered an
  // oncoming lane.
  std::vector<float> lanes;
  for (const packages::Lane& lane : packages::lanesOf(layout))
    if (lane.direction > 0) lanes.push_back(lane.centreX);
  return lanes;
}


// Lives for a single build() call. The pointers refer to objects in the scene and are null until
// build() fills them, so the private steps must not run before that.
class HighwaySceneBuilder {
 public:
  explicit HighwaySceneBuilder(const GameplayContext& context)
      : context_(context), scene_(context.scene), engine_(context.scene.engine()) {}

  void build() {
    // The town's HUD belongs to the racing and carrier levels.
    if (context_.hud.canvas) context_.hud.canvas->setActive(false);
    // The mode number decides the road layout here and the choice of vehicle later.
    playMode_ = engine_.store().getInt(keys::kSelectedModeIndex);
    layout_ = highwayLayoutFor(playMode_);
    // The sky belongs to the scene already and may be absent; the world and the HUD both accept
    // null.
    sky_ = scene_.findObjectOfType<play::SkyBox>(true);
    world_ = buildHighwayWorld(scene_, layout_, sky_);
    SceneObject& control = scene_.createObject("Highway Control");
    play_ = &control.addComponent<play::Tarvo_GamePlayHandler>();
    options_ = &scene_.createObject("Options Handler", &control.transform()).addComponent<play::Tarvo_OptionsHandler>();
    play_->spawnLocation = world_.spawnPoint;
    addSounds(control);
    // Needs world_ and play_, and must precede the camera rig, which reads the carModel set here.
    addVehicleModels();
    addCameraRig();
    buildHighwayHud(scene_, *play_, *options_, sky_);
  }

 private:
  void addSounds(SceneObject& control);
  void addVehicleModels();
  SceneObject& addChosenRickshaw();
  SceneObject& addBombVehicle();
  void makeDrivable(SceneObject& car, PlayMode mode);
  void addCameraRig();

  // Held by reference, so the context has to outlive the builder.
  const GameplayContext& context_;
  engine::Scene& scene_;
  engine::Engine& engine_;
  play::Tarvo_GamePlayHandler* play_ = nullptr;
  play::Tarvo_OptionsHandler* options_ = nullptr;
  HighwayWorld world_;
  play::SkyBox* sky_ = nullptr;
  int playMode_ = 0;
  packages::RoadLayout layout_ = packages::RoadLayout::OneWay;
};

// Fills fields of both handlers, so it runs after they are created. The light, day and night
// settings are the level controller's own, handed on so that the options handler works with the
// same ones.
void HighwaySceneBuilder::addSounds(SceneObject& control) {
  wire(play_->audi, hudSource(scene_, "Coin Sound", &control, false), engine_);
  play_->coinClip = "coin";
  // The radio plays through the level controller's music source.
  options_->mmAudi = context_.controller.gp;
  options_->radioaudi = context_.controller.radioaudi;
  options_->mainLight = context_.controller.mainLight.get();
  options_->day = context_.controller.day;
  options_->night = context_.controller.night;
}

// The chosen rickshaw, and the bomb drive's vehicle when that is the play mode.
void HighwaySceneBuilder::addVehicleModels() {
  // The stored number is cast without a check, but just Bomb is tested for, so another value leads
  // to the ordinary rickshaw alone.
  const auto mode = static_cast<PlayMode>(playMode_);
  SceneObject& rickshaw = addChosenRickshaw();
  makeDrivable(rickshaw, mode);
  play_->carModel = &rickshaw;
  if (mode != PlayMode::Bomb) return;
  // In the bomb drive this second model comes on top of the chosen rickshaw, which stays available
  // as carModel.
  SceneObject& bomb = addBombVehicle();
  makeDrivable(bomb, mode);
  play_->bombModel = &bomb;
}

SceneObject& HighwaySceneBuilder::addChosenRickshaw() {
  const auto& catalogue = engine_.services().require<packages::PlayerCarCatalog>();
  const int chosen = engine_.store().getInt(keys::kSelectedPlayerCarIndex);
  // With 4 rickshaws in the catalogue, a stored 4 or -1 is unknown and index 0 is used with a
  // warning. The stored choice itself is not corrected.
  const bool known = chosen >= 0 && static_cast<std::size_t>(chosen) < catalogue.size();
  if (!known)
    engine_.log().warning("Gameplay: no rickshaw " + std::to_string(chosen) + " in the catalogue; driving rickshaw 0");
  return addRickshaw(scene_, known ? chosen : 0, engine_.store().getInt(keys::kCharacterNo), kModelShelf);
}

// The catalogue's bomb vehicle: a fast rickshaw in its own paint.
SceneObject& HighwaySceneBuilder::addBombVehicle() {
  const auto& bomb = engine_.services().require<packages::PlayerCarCatalog>().bombModeCar;
  // A copy, so the changes below stay out of the shared table. The top speed is replaced outright,
  // while the torque is scaled from the table's value.
  vehicle::RickshawTuning tuning =
      engine_.services().require<vehicle::RickshawTuningTable>().byIndex(bomb.tuningIndex, engine_.log());
  tuning.maxspeed = bomb.topSpeed;
  tuning.engineTorque *= bomb.torqueScale;
  SceneObject& car = vehicle::buildRickshaw(scene_, tuning, kModelShelf.position, kModelShelf.yaw);
  car.setName(bomb.look.modelName);
  models::RickshawLook look;
  look.paint = bomb.look.paint;
  look.trim = bomb.look.trim;
  models::dressRickshaw(car, look);
  models::seatDriver(car, engine_.store().getInt(keys::kCharacterNo));
  // Kept inactive, as it is a model to copy and not a car to drive.
  car.setActive(false);
  return car;
}

// Runs once per model. Each call points the road and traffic at its own car, so in the bomb drive
// the bomb vehicle, prepared last, is the one they follow.
void HighwaySceneBuilder::makeDrivable(SceneObject& car, PlayMode mode) {
  car.setTag("Player");
  auto& handler = car.addComponent<play::Tarvo_PlayerHandler>();
  // The road, the traffic and the near-miss check follow the model; the play
  // handler moves them on to the copy it spawns.
  followPlayer(world_, car, engine_.store().getInt(keys::kLevelNumber));
  if (mode == PlayMode::Bomb) handler.explosionEffect = &models::addExplosionTemplate(scene_);
  if (!context_.autopilot.enabled) return;
  auto& pilot = car.addComponent<play::HighwayAutopilot>();
  // The same layout that built the road supplies the lanes, so the autopilot steers for lanes that
  // exist.
  pilot.laneCentres = ownLanes(layout_);
  pilot.topSpeedShare = context_.autopilot.topSpeedShare;
}

void HighwaySceneBuilder::addCameraRig() {
  auto& rig = context_.cameraObject.addComponent<packages::CarCameraRig>();
  rig.camera = &context_.camera;
  // Until the drive's copy is spawned, the camera knows the model it copies.
  context_.camera.playerCar = play_->carModel;
}

}  // namespace

// The builder is a temporary and is gone after this line; what remains are the scene's objects.
void buildHighwayScene(const GameplayContext& context) { HighwaySceneBuilder(context).build(); }

}  // namespace content
