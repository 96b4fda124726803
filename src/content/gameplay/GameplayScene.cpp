/*
 * Assembles the gameplay scene from the player's saved choices. buildGameplayScene first makes
 * sure the data tables are loaded, then builds what the modes share: sun, camera, town,
 * controller, town life and HUD. It passes these on in a GameplayContext to the builder that
 * kModeBuilders lists for the saved mode, or shows the town from above with a coming-soon card if
 * none is listed. The order matters, since each step takes objects made by the ones before it.
 */
#include "content/gameplay/GameplayScene.h"

#include <memory>
#include <string>

#include "content/GameRecords.h"
#include "content/gameplay/CarrierSceneBuilder.h"
#include "content/gameplay/GameplayContext.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/GameplayRecords.h"
#include "content/gameplay/HighwaySceneBuilder.h"
#include "content/gameplay/LevelAudio.h"
#include "content/gameplay/RaceCommentary.h"
#include "content/gameplay/RacingSceneBuilder.h"
#include "content/gameplay/TownBuilder.h"
#include "content/gameplay/TownLife.h"
#include "content/models/EnvironmentSky.h"
#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/camera/FollowCamera.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/AutopilotSetting.h"
#include "play/ComingSoonNotice.h"
#include "play/GameController.h"
#include "play/TakeScreenshot.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawTuning.h"

namespace content {

using engine::SceneObject;

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

// The chase camera sees this far, so the town's far side stays drawn.
constexpr float kCameraFarClip = 800.0f;  // metres
// A mode with no builder shows the town from this corner, high up.
const engine::Vector3 kAerialViewPoint{-20.0f, 25.0f, -20.0f};

// A mode's own objects, built on the parts every mode shares.
using ModeSceneBuilder = void (*)(const GameplayContext&);
// Pairs a saved mode number with its builder. buildModeScene takes the first match, so a mode
// should be listed once.
struct ModeBuilderEntry {
  int mode;
  ModeSceneBuilder build;
};
// Carrier and highway play add their builders here.
constexpr ModeBuilderEntry kModeBuilders[] = {
    {values::kModeRacing, buildRacingScene},
    {values::kModeEnvironment, buildHighwayScene},
    {values::kModeCarrier, buildCarrierScene},
};

// Loads only into an empty table, so tuning already placed in the service is kept and later scenes
// do not read the file again.
void ensureVehicleTuning(engine::Engine& engine) {
  auto& table = engine.services().getOrCreate<vehicle::RickshawTuningTable>();
  if (table.empty()) table.load(dataDirectory(engine) / "vehicles.json", engine.log());
}

engine::Light& addSun(engine::Scene& scene, int mode) {
  auto& sky = scene.engine().services().getOrCreate<engine::RenderSettings>();
  // The render settings belong to the engine and outlast a scene, so the last scene's sky is
  // cleared first. This has to come before the highway's environment is applied, or it would wipe
  // that out.
  sky.resetToDefaults();
  SceneObject& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
  // The highway wears the environment picked in the menu.
  if (mode == values::kModeEnvironment) models::addEnvironmentSky(scene, light);
  return light;
}

SceneObject& addMainCamera(engine::Scene& scene) {
  SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  // Must cover the town's diagonal, or distant buildings would be cut off.
  cameraObject.addComponent<engine::Camera>().farClipPlane = kCameraFarClip;
  cameraObject.addComponent<engine::AudioListener>();
  return cameraObject;
}

// The level rewards and hit allowances, a slot per level of the mode.
const RacingLevel* levelTerms(const GameplayRecords& records, int mode, int index) {
  // Every mode but carrier, the highway included, reads the racing levels.
  if (mode != values::kModeCarrier) return records.racing.level(index);
  const CarrierLevel* carrier = records.carrier.level(index);
  // A carrier level keeps these terms in its course. A missing level gives null, which
  // fillLevelTables skips.
  return carrier ? &carrier->course : nullptr;
}

// The tables always have kLevelCount slots, while levelCount holds only the playable number, 0
// outside racing and carrier. A slot without a level keeps the defaults: no rewards and 3 hits.
void fillLevelTables(play::GameController& controller, const GameplayRecords& records, int mode) {
  const int levels = RacingLevels::kLevelCount;
  controller.levelCount = mode == values::kModeRacing   ? records.racing.playableCount()
                          : mode == values::kModeCarrier ? records.carrier.playableCount()
                                                         : 0;
  controller.timeReward.assign(static_cast<std::size_t>(levels), 0);
  controller.levelReward.assign(static_cast<std::size_t>(levels), 0);
  controller.Noofhits.assign(static_cast<std::size_t>(levels), 3);
  for (int i = 0; i < levels; ++i)
    if (const RacingLevel* l = levelTerms(records, mode, i)) {
      controller.timeReward[static_cast<std::size_t>(i)] = l->timeReward;
      controller.levelReward[static_cast<std::size_t>(i)] = l->levelReward;
      controller.Noofhits[static_cast<std::size_t>(i)] = l->hits;
    }
}

play::GameController& addGameController(engine::Scene& scene, engine::Light& light, SceneObject& town,
                                        const GameplayRecords& records, int mode) {
  engine::Engine& engine = scene.engine();
  auto& controller = scene.createObject("GameController").addComponent<play::GameController>();
  controller.mainLight = &light;
  // Found by name under the town. The highway passes an empty object instead of a town, so there
  // streetLights stays as it was.
  if (engine::Transform* lamps = town.transform().find("Street Lights")) controller.streetLights = &lamps->sceneObject();
  // The controller gets its own copy of each preset, so changing a sky during play leaves the
  // preset as it was. Both names must exist, since the result is dereferenced unchecked.
  controller.day = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("day"));
  controller.night = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("night"));
  // Station 0 is never tuned to; the radio button cycles 1 to 5.
  controller.radioaudi = {"gameplay music", "radio 1", "radio 2", "radio 3", "radio 4", "radio 5"};
  controller.horn = "horn";
  controller.hit = "crash";
  wire(controller.clip, hudSource(scene, "Effects", &controller.sceneObject(), false), engine);
  wire(controller.gp, hudSource(scene, "Radio", &controller.sceneObject(), true), engine);
  // Prices and model names are added together, so one index means the same rickshaw in both lists.
  for (const auto& car : engine.services().require<packages::PlayerCarCatalog>().cars) {
    controller.BikePrices.push_back(car.price);
    controller.BikeModels.push_back(car.modelName);
  }
  fillLevelTables(controller, records, mode);
  return controller;
}

// What the coming-soon card calls each mode.
struct ModeTitle {
  int mode;
  const char* name;
};
constexpr ModeTitle kModeTitles[] = {
    {values::kModeEnvironment, "Highway"},
    {values::kModeRacing, "Racing"},
    {values::kModeCarrier, "Carrier"},
};

// The highway gives "Highway mode is coming soon"; a mode without a title gets the general
// sentence.
std::string comingSoonMessage(int mode) {
  for (const ModeTitle& title : kModeTitles)
    if (title.mode == mode) return std::string(title.name) + " mode is coming soon";
  return "This mode is coming soon";
}

// Until its builder comes, a mode's level shows the town from above under a
// card that says the mode is coming, and goes back to the menu.
void showTownFromAbove(const GameplayContext& context) {
  context.scene.engine().log().warning("Gameplay: mode " + std::to_string(context.mode) +
                                       " has no handler in this scene");
  const TownLayout& town = context.records.town;
  context.cameraObject.transform().setPosition(kAerialViewPoint);
  // Aims at the middle of the town on the ground: a town of 200 by 100 would give (100, 0, 50).
  context.cameraObject.transform().lookAt({town.width() * 0.5f, 0.0f, town.depth() * 0.5f});
  auto& notice = context.scene.createObject("Coming Soon").addComponent<play::ComingSoonNotice>();
  // Set before the panel is built, because addComingSoonPanel copies the message into its text.
  notice.message = comingSoonMessage(context.mode);
  notice.panel = &addComingSoonPanel(context.hud, notice);
}

// Runs exactly one path: a listed builder returns at once, so the aerial view is reached only when
// no entry matches.
void buildModeScene(const GameplayContext& context) {
  for (const ModeBuilderEntry& entry : kModeBuilders)
    if (entry.mode == context.mode) return entry.build(context);
  showTownFromAbove(context);
}

}  // namespace

void buildGameplayScene(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  loadGameRecords(engine);
  ensureVehicleTuning(engine);
  const GameplayRecords& records = gameplayRecords(engine);
  auto& s = engine.store();
  const int mode = s.getInt(keys::kModeNo);

  engine::Light& light = addSun(scene, mode);
  SceneObject& cameraObject = addMainCamera(scene);
  auto& camera = cameraObject.addComponent<packages::FollowCamera>();
  // The highway lays its own world; the other modes play in the town.
  SceneObject& town = mode == values::kModeEnvironment ? scene.createObject("No Town") : buildTown(scene, records.town);
  play::GameController& controller = addGameController(scene, light, town, records, mode);
  // Called for the highway too, where it receives the empty "No Town" object.
  controller.trafficCar = &addTownLife(scene, town, records.town);
  const GameplayHud hud =
      buildGameplayHud(scene, controller, engine.services().require<packages::PlayerCarCatalog>());

  // The context and the HUD struct it refers to live only until this function returns. A builder
  // must copy the pointers it needs into its objects and not keep a reference to either. The named
  // fields have to stay in the order GameplayContext declares them.
  buildModeScene({.scene = scene,
                  .records = records,
                  .controller = controller,
                  .hud = hud,
                  .cameraObject = cameraObject,
                  .camera = camera,
                  .mode = mode,
                  .level = s.getInt(keys::kLevelNo),
                  .vehicle = s.getInt(keys::kVehNo),
                  .autopilot = engine.services().getOrCreate<play::AutopilotSetting>()});
  // These two are added whatever the mode, after its own objects are in place.
  scene.createObject("Race Commentary").addComponent<RaceCommentary>();
  scene.createObject("Screenshots").addComponent<play::TakeScreenshot>();
}

}  // namespace content
