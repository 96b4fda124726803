#include "content/gameplay/GameplayScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/GameRecords.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/GameplayRecords.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RaceCommentary.h"
#include "content/gameplay/TownBuilder.h"
#include "content/models/EnvironmentSky.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "modes/RickshawAiControls.h"
#include "modes/checkDistancewaypoint.h"
#include "modes/coinsInstiant.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/ai/Kestro_AIBrakeZone.h"
#include "packages/camera/FollowCamera.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/AutopilotSetting.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "play/Gameplaytime.h"
#include "play/PlayerRaceEnd.h"
#include "play/TakeScreenshot.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

namespace keys = progress::keys;

constexpr std::array<const char*, 5> kOpponentNames{"Raju", "Meena", "Bablu", "Chotu", "Pinky"};
constexpr std::array<float, 5> kLaneOffsets{1.5f, -1.5f, 2.5f, -2.5f, 0.5f};

Quaternion facing(float yaw) { return Quaternion::euler(0.0f, yaw, 0.0f); }

void place(SceneObject& object, const CoursePose& pose) {
  object.transform().setPositionAndRotation(pose.position, facing(pose.yaw));
}

SceneObject& meshObject(engine::Scene& scene, const std::string& name, SceneObject* parent,
                        const engine::MeshBuilder& mesh, Color color, bool unlit = false) {
  SceneObject& o = scene.createObject(name, parent ? &parent->transform() : nullptr);
  auto material = std::make_shared<engine::Material>(engine::Material::colored(color));
  material->unlit = unlit;
  o.addComponent<engine::MeshRenderer>(mesh.buildShared(name), material);
  return o;
}

// A flat (not placed in the world) source for HUD sounds, music and radio.
engine::AudioSource& hudSource(engine::Scene& scene, const std::string& name, SceneObject* parent, bool loop) {
  auto& source = scene.createObject(name, parent ? &parent->transform() : nullptr).addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  source.spatialBlend = 0.0f;
  return source;
}

void wire(play::LevelAudioChannel& channel, engine::AudioSource& source, engine::Engine& engine) {
  channel.source = &source;
  channel.clips = &engine.services().get<engine::ClipLibrary>();
  source.volume = channel.volume;
}

void ensureVehicleTuning(engine::Engine& engine) {
  auto& table = engine.services().get<vehicle::RickshawTuningTable>();
  if (table.empty()) table.load(dataDirectory() / "vehicles.json", engine.log());
}

// What every racer carries: its distance to the finish and its name and place.
void makeRacer(SceneObject& car, const std::string& name, const char* tag) {
  car.setTag(tag);
  car.addComponent<modes::checkDistancewaypoint>();
  car.addComponent<modes::DriverName>().name = name;
}

// Three countdown shots around the rickshaw, highest camera depth so they
// draw over the chase camera while on.
void addStartShots(engine::Scene& scene, SceneObject& car) {
  SceneObject& shots = scene.createObject("StartCam", &car.transform());
  // The last shot looks back from high in front, over the rickshaw at the
  // field lined up behind it.
  const Vector3 spots[3] = {{-4.0f, 1.6f, 5.0f}, {4.5f, 2.2f, -3.0f}, {2.5f, 5.5f, 11.0f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& shot = scene.createObject("Shot " + std::to_string(i), &shots.transform());
    shot.transform().setLocalPosition(spots[i]);
    shot.transform().lookAt(car.transform().position() + Vector3{0.0f, 0.8f, 0.0f});
    shot.addComponent<engine::Camera>().depth = 5.0f;
    shot.setActive(false);
  }
}

// Solid posts at both kerbs under a gantry or gate, so a rickshaw that
// runs wide hits them instead of passing through. The object's own trigger
// stays the only thing that counts the pass.
void addPosts(engine::Scene& scene, SceneObject& over, float halfWidth, float height, float thickness) {
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& post = scene.createObject("Post", &over.transform());
    post.transform().setLocalPosition({side * halfWidth, 0.0f, 0.0f});
    post.addComponent<engine::BoxCollider>(Vector3{0.0f, height * 0.5f, 0.0f}, Vector3{thickness, height, thickness});
  }
}

struct RacingObjects {
  SceneObject* root = nullptr;
  modes::GameplayHandlerRacing* handler = nullptr;
};

RacingObjects buildRacing(engine::Scene& scene, play::GameController& controller, const GameplayHud& hud,
                          packages::FollowCamera& camera, const GameplayRecords& records, int level, int vehicle,
                          bool autopilot) {
  engine::Engine& engine = scene.engine();
  RacingObjects out;
  SceneObject& root = scene.createObject("Racing Control");
  root.setActive(false);
  controller.racingControl = &root;
  out.root = &root;
  auto& handler = scene.createObject("Racing Handler", &root.transform()).addComponent<modes::GameplayHandlerRacing>();
  out.handler = &handler;

  const int levels = RacingLevels::kLevelCount;
  handler.levelPlayers.assign(static_cast<std::size_t>(levels), 1);
  handler.endpointRace.resize(static_cast<std::size_t>(levels));
  handler.arrowsRace.resize(static_cast<std::size_t>(levels));
  handler.waypointrace.resize(static_cast<std::size_t>(levels));
  handler.startPoint.resize(static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i)
    if (const RacingLevel* l = records.racing.level(i)) handler.levelPlayers[static_cast<std::size_t>(i)] = l->opponents;
  handler.positonsTxt = hud.boardRows;
  handler.positioncontrol = hud.positionBoard;
  handler.mobileCOntrol = hud.mobileControls;
  handler.coinsAnim = hud.coinPop;
  for (SceneObject* step : hud.countdown) handler.startTxt.emplace_back(step);
  handler.bgSound = &scene.createObject("Race Music", &root.transform());
  {
    // The race music starts with GO and stops at the finish. It is the
    // controller's music source too, so the music button, the radio and the
    // music slider all act on what the player hears.
    auto& music = handler.bgSound->addComponent<engine::AudioSource>();
    music.clip = engine.services().get<engine::ClipLibrary>().get("gameplay music");
    music.loop = true;
    music.playOnAwake = true;
    controller.gp.clip = "gameplay music";
    wire(controller.gp, music, engine);
  }
  handler.bgSound->setActive(false);
  wire(handler.audi, hudSource(scene, "Coin Sound", &root, false), engine);
  controller.bgSnd = handler.bgSound;
  handler.coinsSnd = "coin";

  const RacingLevel* data = records.racing.level(level);
  if (!data) {
    engine.log().error("Gameplay: racing level " + std::to_string(level) + " has no data; nothing to race");
    return out;
  }
  fitPositionBoard(hud, data->opponents + 1);
  const RaceCourse course = RaceCourse::build(*data, records.town, engine.log());
  const std::size_t L = static_cast<std::size_t>(level);

  // Finish: a gantry over the road with a trigger across it.
  SceneObject& finish = scene.createObject("Finish", &root.transform());
  place(finish, course.finish);
  finish.setTag("finish");
  finish.addComponent<engine::BoxCollider>(Vector3{0.0f, 2.0f, 0.0f}, Vector3{records.town.roadWidth, 4.0f, 3.0f})
      .setIsTrigger(true);
  {
    engine::MeshBuilder gantry;
    const float half = records.town.roadWidth * 0.5f;
    gantry.setColor(Color::fromHex(0xD93B3B));
    gantry.box({-half, 2.5f, 0.0f}, {0.4f, 5.0f, 0.4f});
    gantry.box({half, 2.5f, 0.0f}, {0.4f, 5.0f, 0.4f});
    gantry.setColor(Color::white());
    gantry.box({0.0f, 5.0f, 0.0f}, {records.town.roadWidth + 0.4f, 1.0f, 0.3f});
    meshObject(scene, "Finish Gantry", &finish, gantry, Color::white());
    addPosts(scene, finish, half, 5.0f, 0.4f);
  }
  finish.setActive(false);
  handler.endpointRace[L] = &finish;

  // Arrows before the turns: an upright chevron on a post at the roadside,
  // facing the drivers coming up and pointing into the street to take.
  SceneObject& arrows = scene.createObject("Arrows", &root.transform());
  arrows.setActive(false);
  constexpr float kChevronHeight = 2.6f;
  engine::MeshBuilder chevron;
  chevron.setColor(Color::fromHex(0xFFD34D));
  // The chevron points up its own +y and faces along its own z.
  chevron.setTransform(Vector3{0.0f, 0.0f, -0.1f});
  chevron.extrude({{-1.2f, -0.6f}, {0.0f, 0.6f}, {1.2f, -0.6f}, {0.8f, -0.6f}, {0.0f, 0.1f}, {-0.8f, -0.6f}}, 0.2f);
  engine::MeshBuilder post;
  post.setColor(Color::fromHex(0x4A4F57));
  post.box({0.0f, (kChevronHeight - 1.2f) * 0.5f, 0.0f}, {0.15f, kChevronHeight - 1.2f, 0.15f});
  for (std::size_t i = 0; i < course.arrows.size(); ++i) {
    const CourseSign& sign = course.arrows[i];
    SceneObject& arrow = scene.createObject("Arrow " + std::to_string(i), &arrows.transform());
    arrow.transform().setPosition(sign.position);
    meshObject(scene, "Post", &arrow, post, Color::white());
    arrow.addComponent<engine::BoxCollider>(Vector3{0.0f, kChevronHeight * 0.5f, 0.0f},
                                            Vector3{0.3f, kChevronHeight, 0.3f});
    SceneObject& face = meshObject(scene, "Chevron", &arrow, chevron, Color::white(), true);
    face.transform().setLocalPosition({0.0f, kChevronHeight, 0.0f});
    // Its face toward the drivers coming up, its point toward the new street.
    face.transform().setRotation(Quaternion::lookRotation(facing(sign.approachYaw) * Vector3::forward(),
                                                          facing(sign.yaw) * Vector3::forward()));
  }
  handler.arrowsRace[L] = &arrows;

  // The opponents' route.
  SceneObject& route = scene.createObject("Route", &root.transform());
  route.addComponent<packages::AiRoute>().setPoints(course.driverRoute);
  route.setActive(false);
  handler.waypointrace[L] = &route;

  // The grid.
  SceneObject& grid = scene.createObject("Start Grid", &root.transform());
  for (std::size_t s = 0; s < course.grid.size(); ++s) {
    SceneObject& spot = scene.createObject("Spot " + std::to_string(s), &grid.transform());
    place(spot, course.grid[s]);
  }
  handler.startPoint[L] = &grid;

  // The player's rickshaw: the chosen one, woken by the handler.
  const auto& catalogue = engine.services().get<packages::PlayerCarCatalog>();
  const int vehicles = std::max(1, static_cast<int>(catalogue.size()));
  const bool known = vehicle >= 0 && vehicle < vehicles;
  const int chosen = known ? vehicle : 0;
  if (!known)
    engine.log().warning("Gameplay: no rickshaw " + std::to_string(vehicle) + " in the catalogue; racing rickshaw " +
                         std::to_string(chosen));
  handler.playerRikshaw.resize(static_cast<std::size_t>(vehicles));
  SceneObject& player = vehicle::buildRickshaw(scene, chosen, course.grid[0].position, course.grid[0].yaw);
  models::dressRickshaw(player, chosen);
  models::seatDriver(player, engine.store().getInt(keys::kCharacterNo));
  player.setActive(false);
  makeRacer(player, "You", "Player");
  addStartShots(scene, player);
  auto& finishLine = player.addComponent<play::PlayerRaceEnd>();
  finishLine.cam = &camera;
  finishLine.posTxtcomplete = hud.winPosition;
  finishLine.posTxtFail = hud.loosePosition;
  auto& checkpoints = player.addComponent<play::CheckPointManager>();
  checkpoints.Pick_CP = "checkpoint";
  wire(checkpoints.CheckPointSound, hudSource(scene, "Checkpoint Sound", &player, false), engine);
  camera.playerCar = &player;
  if (autopilot) {
    const auto& setting = engine.services().get<play::AutopilotSetting>();
    player.addComponent<modes::RickshawAiControls>();
    auto& pilot = player.addComponent<packages::AiDriver>();
    pilot.topSpeedShare = setting.topSpeedShare;
    pilot.cornerSpeedShare = setting.cornerSpeedShare;
    pilot.setEnabled(false);
  }
  handler.playerRikshaw[static_cast<std::size_t>(chosen)] = &player;
  if (engine::Transform* sounds = player.transform().find("All Audio Sources")) controller.sndRikshaw = &sounds->sceneObject();

  // Opponents, each in a rickshaw of its own colour, released after GO.
  std::vector<SceneObject*> opponents;
  for (int k = 0; k < data->opponents; ++k) {
    const CoursePose& spot = course.grid[static_cast<std::size_t>(k) + 1];
    const int model = (chosen + k + 1) % vehicles;
    SceneObject& car = vehicle::buildRickshaw(scene, model, spot.position, spot.yaw);
    models::dressRickshaw(car, model);
    models::seatDriver(car, k + 1);
    car.setName("Opponent " + std::to_string(k + 1));
    car.setActive(false);
    makeRacer(car, kOpponentNames[static_cast<std::size_t>(k)], "Ai");
    car.addComponent<modes::RickshawAiControls>();
    auto& driver = car.addComponent<packages::AiDriver>();
    // Later levels field quicker, braver drivers; each keeps a lane of its own.
    driver.topSpeedShare = data->opponentPace;
    driver.cornerSpeedShare = 0.25f + 0.2f * data->opponentPace;
    driver.laneOffset = kLaneOffsets[static_cast<std::size_t>(k)];
    driver.stopBeforeEnd = 0.0f;
    driver.setEnabled(false);
    handler.aiRikshaw.emplace_back(&car);
    opponents.push_back(&car);
  }
  engine::Ref<SceneObject>* slots[5] = {&handler.enemy1obj, &handler.enemy2obj, &handler.enemy3obj, &handler.enemy4obj,
                                        &handler.enemy5obj};
  for (std::size_t k = 0; k < opponents.size(); ++k) *slots[k] = opponents[k];

  // Coins: a template copied onto each spot.
  SceneObject& coin = scene.createObject("Coin", &root.transform());
  coin.setTag("coins");
  coin.addComponent<engine::SphereCollider>(Vector3::zero(), 0.9f).setIsTrigger(true);
  {
    engine::MeshBuilder disc;
    disc.setColor(Color::fromHex(0xFFC928));
    disc.cylinder(Vector3::zero(), 0.55f, 0.12f, 14, engine::Axis::Z);
    meshObject(scene, "Coin Face", &coin, disc, Color::white());
  }
  coin.setActive(false);
  SceneObject& coins = scene.createObject("Coins", &root.transform());
  for (std::size_t i = 0; i < course.coins.size(); ++i) {
    SceneObject& spot = scene.createObject("Coin Spot " + std::to_string(i), &coins.transform());
    spot.transform().setPosition(course.coins[i]);
    spot.addComponent<modes::coinsInstiant>().coins = &coin;
  }

  // Checkpoints: a glowing gate each, one showing at a time.
  SceneObject& gates = scene.createObject("Check Points", &root.transform());
  checkpoints.CheckPoints.resize(static_cast<std::size_t>(levels));
  checkpoints.CheckPointLength.assign(static_cast<std::size_t>(levels), 0);
  engine::MeshBuilder ring;
  ring.setColor(Color{0.3f, 0.9f, 1.0f, 1.0f});
  const float half = records.town.roadWidth * 0.5f;
  ring.box({-half, 2.0f, 0.0f}, {0.3f, 4.0f, 0.3f});
  ring.box({half, 2.0f, 0.0f}, {0.3f, 4.0f, 0.3f});
  ring.box({0.0f, 4.0f, 0.0f}, {records.town.roadWidth, 0.3f, 0.3f});
  for (std::size_t i = 0; i < course.checkpoints.size(); ++i) {
    SceneObject& gate = scene.createObject("Check Point " + std::to_string(i), &gates.transform());
    place(gate, course.checkpoints[i]);
    gate.setTag("Check_Point");
    gate.addComponent<engine::BoxCollider>(Vector3{0.0f, 2.0f, 0.0f}, Vector3{records.town.roadWidth, 4.0f, 2.0f})
        .setIsTrigger(true);
    meshObject(scene, "Gate", &gate, ring, Color::white(), true);
    addPosts(scene, gate, half, 4.0f, 0.3f);
    gate.setActive(i == 0);
  }
  checkpoints.CheckPoints[L] = &gates;
  checkpoints.CheckPointLength[L] = static_cast<std::int32_t>(course.checkpoints.size());
  SceneObject& burst = scene.createObject("CP Particles", &player.transform());
  burst.setActive(false);
  checkpoints.CP_particels = &burst;

  // Slow stretches for the computer drivers.
  for (std::size_t i = 0; i < course.brakeZones.size(); ++i) {
    const CourseZone& zone = course.brakeZones[i];
    SceneObject& z = scene.createObject("Brake Zone " + std::to_string(i), &root.transform());
    place(z, zone.centre);
    z.addComponent<engine::BoxCollider>(Vector3{0.0f, 1.5f, 0.0f}, Vector3{records.town.roadWidth, 3.0f, zone.length})
        .setIsTrigger(true);
    z.addComponent<packages::Kestro_AIBrakeZone>().targetSpeed = zone.targetSpeed;
  }
  return out;
}

}  // namespace

void buildGameplayScene(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  loadGameRecords(engine);
  ensureVehicleTuning(engine);
  const GameplayRecords& records = gameplayRecords(engine);
  auto& s = engine.store();
  const int mode = s.getInt(keys::kModeNo);
  const int level = s.getInt(keys::kLevelNo);
  const int vehicle = s.getInt(keys::kVehNo);
  const bool autopilot = engine.services().get<play::AutopilotSetting>().enabled;

  auto& sky = engine.services().get<engine::RenderSettings>();
  sky.resetToDefaults();
  SceneObject& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
  // The highway wears the environment picked in the menu.
  if (mode == progress::values::kModeEnvironment) models::addEnvironmentSky(scene, light);

  SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<engine::Camera>().farClipPlane = 800.0f;
  cameraObject.addComponent<engine::AudioListener>();
  auto& camera = cameraObject.addComponent<packages::FollowCamera>();

  SceneObject& town = buildTown(scene, records.town);

  auto& controller = scene.createObject("GameController").addComponent<play::GameController>();
  controller.mainLight = &light;
  if (engine::Transform* lamps = town.transform().find("Street Lights")) controller.streetLights = &lamps->sceneObject();
  controller.day = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("day"));
  controller.night = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("night"));
  // Station 0 is never tuned to; the radio button cycles 1 to 5.
  controller.radioaudi = {"gameplay music", "radio 1", "radio 2", "radio 3", "radio 4", "radio 5"};
  controller.horn = "horn";
  controller.hit = "crash";
  wire(controller.clip, hudSource(scene, "Effects", &controller.sceneObject(), false), engine);
  wire(controller.gp, hudSource(scene, "Radio", &controller.sceneObject(), true), engine);
  const auto& catalogue = engine.services().get<packages::PlayerCarCatalog>();
  for (const auto& car : catalogue.cars) controller.BikePrices.push_back(car.price);
  const int levels = RacingLevels::kLevelCount;
  controller.levelCount = mode == progress::values::kModeRacing ? records.racing.playableCount() : 0;
  controller.timeReward.assign(static_cast<std::size_t>(levels), 0);
  controller.levelReward.assign(static_cast<std::size_t>(levels), 0);
  controller.Noofhits.assign(static_cast<std::size_t>(levels), 3);
  for (int i = 0; i < levels; ++i)
    if (const RacingLevel* l = records.racing.level(i)) {
      controller.timeReward[static_cast<std::size_t>(i)] = l->timeReward;
      controller.levelReward[static_cast<std::size_t>(i)] = l->levelReward;
      controller.Noofhits[static_cast<std::size_t>(i)] = l->hits;
    }

  const GameplayHud hud = buildGameplayHud(scene, controller, static_cast<int>(catalogue.size()));

  if (mode == progress::values::kModeRacing) {
    buildRacing(scene, controller, hud, camera, records, level, vehicle, autopilot);
    auto& timer = scene.createObject("Level Timer").addComponent<play::Gameplaytime>();
    timer.Timetext = hud.timer;
  } else {
    // Carrier and highway play come with their own handlers; without them the
    // level shows the town and its HUD only.
    engine.log().warning("Gameplay: mode " + std::to_string(mode) + " has no handler in this scene");
    cameraObject.transform().setPosition({-20.0f, 25.0f, -20.0f});
    cameraObject.transform().lookAt({records.town.width() * 0.5f, 0.0f, records.town.depth() * 0.5f});
  }
  scene.createObject("Race Commentary").addComponent<RaceCommentary>();
  scene.createObject("Screenshots").addComponent<play::TakeScreenshot>();
}

}  // namespace content
