#include "content/MenuBuilder.h"

#include "content/FaceCameraWhenShown.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "content/models/ShowroomDressing.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "menu/MouseOrbitImproved.h"
#include "menu/SI_Spinner.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/TakeScreenshot.h"

namespace content::main_menu {

using engine::SceneObject;

namespace {

// The showroom camera: how far from the rickshaw, looking how far down, at
// what height above the stand.
constexpr float kCameraDistance = 6.0f;
constexpr float kCameraPitch = 6.0f;
constexpr float kCameraFocusHeight = 0.85f;
constexpr engine::Vector3 kStandSpinDegreesPerSecond{0.0f, 12.0f, 0.0f};
// The drivers stand on the stand's top. Each time one is shown it is turned a
// little off the camera's line, so it shows a three-quarter view; the yaw is
// its pose on the turntable before it is first shown.
constexpr engine::Vector3 kDriverSpot{0.0f, models::kStandTopMetres, 0.0f};  // in the world
constexpr float kDriverYawDegrees = 160.0f;
constexpr float kDriverDegreesOffCamera = 20.0f;

struct Stand {
  SceneObject& stand;
  SceneObject& turntable;
};

Stand buildStand(engine::Scene& scene, Handler& menu) {
  SceneObject& stand = scene.createObject("Showroom Stand");
  stand.transform().setPosition({0.0f, 0.0f, 0.0f});
  SceneObject& turntable = scene.createObject("Turntable", &stand.transform());
  turntable.addComponent<menu::SI_Spinner>().m_spin = kStandSpinDegreesPerSecond;
  // The rickshaw shown rides the turning stand; each one shown starts from
  // the stand's pose, its face to the camera, and turns from there.
  SceneObject& cars = scene.createObject("Showroom Rickshaws", &turntable.transform());
  menu.carSpawnLocation = &stand;
  menu.carParent = &cars;
  return {stand, turntable};
}

// One model per catalogue rickshaw; the showroom shows copies of them.
void buildRickshawModels(engine::Scene& scene) {
  auto& catalog = scene.engine().services().require<packages::PlayerCarCatalog>();
  SceneObject& models = scene.createObject("Rickshaw Models");
  models.setActive(false);
  for (std::size_t i = 0; i < catalog.cars.size(); ++i) {
    auto& car = catalog.cars[i];
    SceneObject& model = models::buildRickshawModel(scene, car.modelName, models::lookOf(scene, static_cast<int>(i)));
    model.setActive(false);
    car.model = &model;
  }
}

void aimCamera(engine::Scene& scene, Handler& menu, SceneObject& camera, SceneObject& stand) {
  // The camera circles the middle of the rickshaw rather than the floor of the
  // stand, so the rickshaw sits mid-screen, clear of the name and the strip of
  // thumbnails above it.
  SceneObject& focus = scene.createObject("Camera Focus", &stand.transform());
  focus.transform().setLocalPosition({0.0f, kCameraFocusHeight, 0.0f});
  const engine::Quaternion view = engine::Quaternion::euler(kCameraPitch, 0.0f, 0.0f);
  camera.transform().setPositionAndRotation(
      focus.transform().position() + view * engine::Vector3(0.0f, 0.0f, -kCameraDistance), view);
  scene.createObject("Screenshots").addComponent<play::TakeScreenshot>();
  auto& orbit = camera.addComponent<menu::MouseOrbitImproved>();
  orbit.target = &focus;
  orbit.distance = kCameraDistance;
  orbit.setEnabled(false);
  menu.camera = &camera;
}

void buildDrivers(engine::Scene& scene, Handler& menu, const Stand& stand, SceneObject& camera) {
  int look = 0;
  const engine::Quaternion facing = engine::Quaternion::euler(0.0f, kDriverYawDegrees, 0.0f);
  for (const char* name : {"Driver Kelmi", "Driver Ostra"}) {
    // On the stand too, turning with it as the rickshaws do, and like each
    // rickshaw shown, starting each showing with the face to the camera.
    SceneObject& driver = scene.createObject(name, &stand.turntable.transform());
    driver.transform().setPositionAndRotation(kDriverSpot, facing);
    auto& pose = driver.addComponent<FaceCameraWhenShown>();
    pose.stand = &stand.stand;
    pose.spotOnStand = kDriverSpot;
    pose.camera = &camera;
    pose.degreesOffCamera = kDriverDegreesOffCamera;
    models::dressPerson(driver, models::driverLook(look++));
    driver.setActive(false);
    menu.manDriver.push_back(&driver);
  }
}

void buildSounds(engine::Scene& scene, Handler& menu) {
  auto& clips = scene.engine().services().getOrCreate<engine::ClipLibrary>();
  SceneObject& music = scene.createObject("Menu Music");
  auto& source = music.addComponent<engine::AudioSource>();
  source.clip = clips.get("menu music");
  source.loop = true;
  source.playOnAwake = true;
  menu.mmAudi = &source;
  SceneObject& jingle = scene.createObject("Reward Sound");
  auto& reward = jingle.addComponent<engine::AudioSource>();
  reward.playOnAwake = false;
  menu.reward_sound = &reward;
  menu.happy = clips.get("jingle");
}

}  // namespace

void buildWorld(engine::Scene& scene, Handler& menu) {
  const Stand stand = buildStand(scene, menu);
  buildRickshawModels(scene);
  SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  models::dressShowroom(scene, stand.stand, stand.turntable, &camera);
  aimCamera(scene, menu, camera, stand.stand);
  buildDrivers(scene, menu, stand, camera);
  buildSounds(scene, menu);
}

}  // namespace content::main_menu
