/*
 * Runs one highway drive from scene load to the results panel. Creation reads the stored choices,
 * silences the listener and starts the soundtrack; the first frame spawns the vehicle, points the
 * road, traffic and camera at it, and starts the delay that hands over control. After that the
 * player handler's events lead: a spawn restarts the delay, and a death starts the routine that
 * stores the run and shows the results. The player handle ties these together, so SpawnCar must
 * set it before setControl has a car to act on.
 */
#include "play/Tarvo_GamePlayHandler.h"

#include <random>

#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UIRect.h"
#include "packages/camera/CarCameraRig.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/traffic/TrafficPool.h"
#include "packages/vehicle/RoadPool.h"
#include "play/HighwayResults.h"
#include "play/SceneObjectSwitch.h"
#include "play/Tarvo_PlayerHandler.h"
#include "progress/HighwayRunRecord.h"
#include "progress/ProgressKeys.h"
#include "play/highway/AudioFadeIn.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace play {

namespace keys = progress::keys;

engine::Ref<Tarvo_GamePlayHandler> Tarvo_GamePlayHandler::instance;
// Raised by the pause toggle and also at the end of a run, so a subscriber cannot take it to mean
// only that the player paused.
engine::Notification<> Tarvo_GamePlayHandler::OnPaused;
engine::Notification<> Tarvo_GamePlayHandler::OnResumed;

namespace {

// The same numbering as SkyBox's rows, where 1 is night.
constexpr int kNightEnvironment = 1;
constexpr int kMainMenuIndex = 1;
// The rickshaw starts rolling at this share of the minimum speed, in m/s per km/h.
constexpr float kSpawnSpeedDivisor = 1.75f;

}  // namespace

// Methods are reached by these strings, as coinsSound does with "coinDisable"; renaming one here
// alone breaks the call.
Tarvo_GamePlayHandler::Tarvo_GamePlayHandler() {
  bindMethod("Paused", &Tarvo_GamePlayHandler::Paused);
  bindMethod("RestartGame", &Tarvo_GamePlayHandler::RestartGame);
  bindMethod("MainMenu", &Tarvo_GamePlayHandler::MainMenu);
  bindMethod("ChangeCam", &Tarvo_GamePlayHandler::ChangeCam);
  bindMethod("coinsSound", &Tarvo_GamePlayHandler::coinsSound);
  bindMethod("coinDisable", &Tarvo_GamePlayHandler::coinDisable);
}

void Tarvo_GamePlayHandler::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("gameplayCanvas", gameplayCanvas);
  check.require("gameoverCanvas", gameoverCanvas);
  check.require("spawnLocation", spawnLocation);
  check.require("carModel", carModel);
  check.require("coinShow", coinShow);
}

void Tarvo_GamePlayHandler::onCreated() {
  instance = this;
  becomeActive();
  mutableTime().setTimeScale(1.0f);
  auto& audio = service<engine::AudioSystem>();
  // Starts silent so that onFrame can fade the sound in from zero.
  audio.setVolume(0.0f);
  audio.setPaused(false);
  createSoundtrack();
  auto& s = store();
  selectedCarIndex = s.getInt(keys::kSelectedPlayerCarIndex);
  selectedModeIndex = s.getInt(keys::kSelectedModeIndex);
  totalPlayedCount = s.getInt(keys::kTotalPlayedCount);
  // The range check keeps a bad stored index from becoming an invalid Mode; the default mode then
  // stays.
  if (selectedModeIndex >= 0 && selectedModeIndex < progress::kHighwayPlayModeCount)
    mode = static_cast<Mode>(selectedModeIndex);
  // The fade is timed in real time, so the time scale does not affect it.
  loadedAt_ = time().realtimeSinceStartup();
}

void Tarvo_GamePlayHandler::createSoundtrack() {
  const auto& tracks = requiredRecord<packages::GameProperties>().gameplaySoundtracks;
  if (tracks.empty()) return;
  // One tune per drive; the pick is the engine's seeded one so headless runs repeat.
  std::minstd_rand pick(static_cast<std::uint32_t>(store().getInt(keys::kTotalPlayedCount)));
  // The same played count gives the same tune while the list is unchanged. With three tracks and a
  // count of 1 the first draw is 48271, and 48271 % 3 picks index 1. A seed of 0 is treated as 1
  // by this generator, so the first two counts share a tune.
  const std::string& tune = tracks[pick() % tracks.size()];
  auto& source = scene().createObject("GamePlay Soundtrack", &sceneObject().transform()).addComponent<engine::AudioSource>();
  source.clip = service<engine::ClipLibrary>().get(tune);
  source.volume = kSoundtrackVolume;
  source.spatialBlend = 0.0f;
  source.loop = true;
  // The tune is exempt from the listener's pause and volume, so it is heard at once while the
  // other sounds fade in.
  source.ignoreListenerPause = true;
  source.ignoreListenerVolume = true;
  source.play();
  gameplaySoundtrack = &source;
}

// The subscription handles are kept so that onDisabled can undo each one; otherwise enabling again
// would run the handlers twice.
void Tarvo_GamePlayHandler::onEnabled() {
  sceneLoaded_ = scenes().sceneLoaded().subscribe(*this, [this](engine::Scene&) {
    mutableTime().setTimeScale(1.0f);
    service<engine::AudioSystem>().setPaused(false);
    loadedAt_ = time().realtimeSinceStartup();
  });
  spawned_ = Tarvo_PlayerHandler::OnPlayerSpawned.subscribe(*this, [this] { onPlayerSpawned(); });
  died_ = Tarvo_PlayerHandler::OnPlayerDied.subscribe(*this, [this](Tarvo_PlayerHandler&) { OnGameOver(kGameOverDelay); });
}

void Tarvo_GamePlayHandler::onDisabled() {
  scenes().sceneLoaded().unsubscribe(sceneLoaded_);
  Tarvo_PlayerHandler::OnPlayerSpawned.unsubscribe(spawned_);
  Tarvo_PlayerHandler::OnPlayerDied.unsubscribe(died_);
}

void Tarvo_GamePlayHandler::onDestroyed() {
  // Another handler may have taken the handle by now, and its claim must not be cleared.
  if (instance.get() == this) instance.reset();
  stepDown();
}

bool Tarvo_GamePlayHandler::nightDrive() const { return store().getInt(keys::kLevelNumber) == kNightEnvironment; }

void Tarvo_GamePlayHandler::onFirstFrame() {
  switchObject(gameplayCanvas, true);
  // The car must exist before the delay ends, because setControl does nothing without one.
  SpawnCar();
  startRoutine("start delay", startDelay());
}

void Tarvo_GamePlayHandler::SpawnCar() {
  // Bomb mode falls back to the ordinary car when no bomb model is wired.
  engine::SceneObject* model = mode == Mode::Bomb && bombModel ? bombModel.get() : carModel.get();
  engine::SceneObject* spawn = spawnLocation.get();
  if (!model || !spawn) {
    log().error("Tarvo_GamePlayHandler: no vehicle model or spawn point in the scene; nothing to drive");
    return;
  }
  // Only the spawn point's position is used. The copy takes no rotation, which agrees with the
  // starting velocity along the world's z axis.
  engine::SceneObject& copy =
      scene().instantiate(*model, spawn->transform().position(), engine::Quaternion::identity());
  copy.setName(model->name());
  // The beam hangs under the body's lamp group, so it is searched for below the top.
  if (engine::Transform* mainLight = copy.transform().findDeep("MainLight")) mainLight->sceneObject().setActive(false);
  // The beam is put out first, so a copy of an inactive model does not come on with it lit; a
  // night drive lights it again further down.
  copy.setActive(true);
  player = &copy;
  // A minimumSpeed of 35 gives a starting speed of 20.
  if (auto* body = copy.getComponent<engine::RigidBody>())
    body->setVelocity({0.0f, 0.0f, minimumSpeed / kSpawnSpeedDivisor});
  auto* car = copy.getComponent<vehicle::Kestro_CarControllerV3>();
  if (car) {
    // The car rolls but ignores the player until startDelay hands over control.
    car->canControl = false;
    if (nightDrive()) {
      car->lowBeamHeadLightsOn = true;
      // The lenses glow by themselves; the beam is what lights the road ahead.
      if (engine::Transform* beam = copy.transform().findDeep("MainLight")) beam->sceneObject().setActive(true);
    }
  }
  followSpawnedCar(copy);
  log().info("Spawned " + copy.name());
}

// The kit's road, its traffic and the camera keep up with the spawned copy.
void Tarvo_GamePlayHandler::followSpawnedCar(engine::SceneObject& copy) {
  if (auto* road = scene().findObjectOfType<packages::RoadPool>(true)) road->follow = &copy;
  // Every traffic pool is given the car, while just one road pool and one camera rig are looked
  // up.
  for (auto* traffic : scene().findObjectsOfType<packages::TrafficPool>(true)) traffic->player = &copy;
  if (auto* rig = scene().findObjectOfType<packages::CarCameraRig>())
    if (auto* follow = rig->camera.get()) {
      follow->playerCar = &copy;
      // Needs playerCar set first, since the camera snaps to that car.
      follow->snapToCar();
    }
}

void Tarvo_GamePlayHandler::setControl(bool on) {
  // An empty handle or a car without this controller makes the call do nothing.
  engine::SceneObject* car = player.get();
  if (auto* controller = car ? car->getComponent<vehicle::Kestro_CarControllerV3>() : nullptr)
    controller->canControl = on;
}

engine::Routine Tarvo_GamePlayHandler::startDelay() {
  co_await engine::waitSeconds(kStartDelay);
  setControl(true);
  gameStarted = true;
  log().info("Drive started");
}

void Tarvo_GamePlayHandler::onPlayerSpawned() {
  gameStarted = false;
  setControl(false);
  // A delay already running is dropped, or it would hand over control too early for the new spawn.
  stopRoutine("start delay");
  startRoutine("start delay", startDelay());
}

void Tarvo_GamePlayHandler::onFrame() {
  auto& audio = service<engine::AudioSystem>();
  const float since = time().realtimeSinceStartup() - loadedAt_;
  // Works from the current volume and unscaled time, so the fade does not depend on the time
  // scale.
  audio.setVolume(AudioFadeIn::next(audio.volume(), since, time().unscaledDeltaTime(), paused));
}

void Tarvo_GamePlayHandler::Paused() {
  // Flips the flag and tells subscribers; the time scale is not touched here.
  paused = !paused;
  if (paused) {
    OnPaused.raise();
  } else {
    OnResumed.raise();
  }
}

// Loading the scene's own build index starts the drive afresh.
void Tarvo_GamePlayHandler::RestartGame() { scenes().loadScene(scene().buildIndex()); }

void Tarvo_GamePlayHandler::MainMenu() { scenes().loadScene(kMainMenuIndex); }

void Tarvo_GamePlayHandler::ChangeCam() {
  if (auto* rig = scene().findObjectOfType<packages::CarCameraRig>()) rig->nextView();
}

// Shows the coin effect over the player and plays the sound at once; the coins are credited later,
// in coinDisable.
void Tarvo_GamePlayHandler::coinsSound() {
  engine::SceneObject* anim = coinAnim.get();
  if (anim && player) {
    const auto* cameraObject = scene().findWithTag("MainCamera");
    const auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    auto* rect = anim->getComponent<engine::UIRect>();
    // Without a main camera or a UIRect the effect still appears, just where it already is.
    if (camera && rect) {
      const engine::Vector3 screen = camera->worldToScreenPoint(player->transform().position());
      rect->anchoredPosition = {screen.x, screen.y};
    }
    anim->setActive(true);
  }
  audi.playOneShot(coinClip);
  invoke("coinDisable", kCoinCreditDelay);
}

void Tarvo_GamePlayHandler::coinDisable() {
  // The credit does not depend on the label or the effect, so coins count even when neither is
  // wired.
  coinsVal += kCoinValue;
  if (auto* text = coinShow.get()) text->text = std::to_string(coinsVal);
  if (auto* anim = coinAnim.get()) {
    if (auto* rect = anim->getComponent<engine::UIRect>()) rect->anchoredPosition = {};
    anim->setActive(false);
  }
}

void Tarvo_GamePlayHandler::OnGameOver(float delayTime) {
  // Once the run is stored, further calls are ignored, so it is not recorded again.
  if (runStored_) return;
  startRoutine("game over", gameOver(delayTime));
}

engine::Routine Tarvo_GamePlayHandler::gameOver(float delay) {
  switchObject(gameplayCanvas, false);
  // Waits in real seconds, so a slowed or stopped time scale cannot hold back the results.
  co_await engine::waitRealSeconds(delay);
  const Tarvo_PlayerHandler* driver = Tarvo_PlayerHandler::instance.get();
  // Read after the wait, so it is the score at that moment; with no driver the run is recorded as
  // 0.
  const float score = driver ? driver->score : 0.0f;
  // The cast relies on Mode and HighwayPlayMode keeping the same numeric values.
  const auto run = progress::recordHighwayRun(store(), static_cast<progress::HighwayPlayMode>(mode), score);
  totalPlayedCount = run.playedCount;
  runStored_ = true;
  // Comes after the run is stored, so a subscriber that reads the store finds it there.
  OnPaused.raise();
  log().info("Run over: " + std::string(progress::highwayPlayModeWord(static_cast<progress::HighwayPlayMode>(mode))) +
             " scored " + std::to_string(run.storedScore));
  if (auto* canvas = gameoverCanvas.get()) {
    canvas->setActive(true);
    // The panel is filled only when there is a driver to report on; otherwise it opens with its
    // contents as they stand.
    if (auto* results = canvas->getComponent<HighwayResults>(); results && driver) results->show(*driver, run);
  }
}

}  // namespace play
