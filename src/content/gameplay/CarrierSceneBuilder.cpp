/*
 * Assembles one carrier level in the scene: control object, HUD, rickshaw, walking driver, zones,
 * arrows, passengers, checkpoints and clock. A short-lived builder runs the steps in a fixed order
 * and passes results along through its members, chiefly the handler, the course and the music
 * object. Positions are given as a distance along the driving line plus a sideways offset, then
 * turned into poses. Most pieces hang under one inactive root and are written into the handler's
 * slot for the chosen level, ready to be switched on during play.
 */
#include "content/gameplay/CarrierSceneBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/gameplay/CarrierGreetingPanel.h"
#include "content/gameplay/CarrierHud.h"
#include "content/gameplay/CarrierOfferPanels.h"
#include "content/gameplay/CarrierLevels.h"
#include "content/gameplay/CarrierRickshaw.h"
#include "content/gameplay/GameplayContext.h"
#include "content/gameplay/GameplayHud.h"
#include "content/gameplay/GameplayRecords.h"
#include "content/gameplay/LevelAudio.h"
#include "content/gameplay/LevelKit.h"
#include "content/gameplay/OnFootDriver.h"
#include "content/gameplay/RaceCourse.h"
#include "content/models/ParticleEffects.h"
#include "engine/Engine.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIText.h"
#include "modes/CarrierAutopilot.h"
#include "modes/GameplayHandlerCarrier.h"
#include "modes/RickshawAiControls.h"
#include "modes/driverLoad.h"
#include "modes/playerEnter.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/camera/FollowCamera.h"
#include "packages/joystick/LeftJoystick.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/AutopilotSetting.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "play/Gameplaytime.h"
#include "play/MouseOrbitImproved1.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// The kerb-side lane: a rickshaw keeps left, clear of the kerb.
constexpr float kKerbLaneFromKerb = 3.5f;  // metres, kerb to the rickshaw's centre
// On the pavement, this far behind the kerb.
constexpr float kPavementFromKerb = 1.3f;  // metres
constexpr float kDriverBehindRickshaw = 6.0f;  // metres back along the road
// The length along the road matters beyond the trigger itself: the passengers' row is placed from
// this zone's near end, and the computer driver's stopping distance has to fall inside its half
// length of 5 m.
constexpr Vector3 kZoneSize{5.0f, 3.0f, 10.0f};      // metres: across, high, along
constexpr Vector3 kBoardingZoneSize{1.6f, 2.0f, 2.4f};
constexpr float kZonePadHeight = 0.04f;  // metres
constexpr float kPassengerPitch = 1.0f;  // metres between waiting passengers, as the row stands
// The computer driver stops before the end of each leg, inside the zone.
constexpr float kStopShort = 2.0f;        // metres
constexpr float kRoutePointPitch = 5.0f;  // metres between route points
// These two are upper limits. The autopilot setting can lower the pilot's speed shares but cannot
// raise them past these.
constexpr float kPilotTopShare = 0.55f;
constexpr float kPilotCornerShare = 0.22f;
constexpr const char* kWinTitle = "DELIVERED!";
constexpr const char* kLossTitle = "NOT DELIVERED";
const engine::Color kPickColour{0.2f, 0.9f, 0.3f, 0.55f};
const engine::Color kDropColour{0.95f, 0.25f, 0.2f, 0.55f};

// Horizontal right-hand direction: heading (0, 0, 1) gives (1, 0, 0). A negative multiple of it
// therefore lies to the left.
Vector3 rightOf(const Vector3& dir) { return {dir.z, 0.0f, -dir.x}; }

// Puts one carrier level together; each step is short and named for what
// the player sees of it.
class CarrierSceneBuilder {
 public:
  // Keeps a reference to the context, so the context must outlive the builder.
  explicit CarrierSceneBuilder(const GameplayContext& context)
      : context_(context), scene_(context.scene), engine_(context.scene.engine()),
        halfRoad_(context.records.town.roadWidth * 0.5f) {}

  void build();

 private:
  // The index for the handler's per-level lists. A negative level would wrap to a huge number
  // here, but build() stops at the failed level lookup before any slot is used.
  std::size_t slot() const { return static_cast<std::size_t>(context_.level); }
  // Pose on the course: `distance` metres along the line, `lateral` metres to the right of it
  // (negative is left), facing along the road.
  CoursePose along(float distance, float lateral) const {
    const Vector3 dir = course_.line.directionAt(distance);
    return {course_.line.pointAt(distance) + rightOf(dir) * lateral, yawOf(dir)};
  }
  // Negative because the rickshaw keeps left. On a 14 m road the half width is 7, so the lane lies
  // at -3.5 and the pavement spot below at -8.3.
  float laneLateral() const { return -(halfRoad_ - kKerbLaneFromKerb); }
  float pavementLateral() const { return -(halfRoad_ + kPavementFromKerb); }

  void addControl();
  void addMusic();
  SceneObject& addPlayerRickshaw();
  void addOnFoot(SceneObject& car);
  SceneObject& addBoardingPoint(const CoursePose& door);
  SceneObject& addZonePad(const std::string& name, const char* tag, float distance, engine::Color colour);
  void addZonesAndArrows();
  void addPassengers();
  void addCheckpoints(SceneObject& car);
  void addAutopilot(SceneObject& car, SceneObject& boarding);
  void addClock();
  void nameTheEndPanels();
  packages::AiRoute& addLeg(const std::string& name, float from, float to);

  const GameplayContext& context_;
  engine::Scene& scene_;
  engine::Engine& engine_;
  const float halfRoad_;  // metres
  SceneObject* root_ = nullptr;
  modes::GameplayHandlerCarrier* handler_ = nullptr;
  const CarrierLevel* data_ = nullptr;
  RaceCourse course_;
  OnFootDriver onFoot_;
  SceneObject* music_ = nullptr;
};

void CarrierSceneBuilder::build() {
  // Has to come first: it creates the root and the handler that later steps attach to and fill in.
  addControl();
  data_ = context_.records.carrier.level(context_.level);
  if (!data_) {
    engine_.log().error("Gameplay: carrier level " + std::to_string(context_.level) + " has no data; nothing to play");
    // The control root and handler already exist and the controller points to them, but the chosen
    // level's slots stay empty.
    return;
  }
  course_ = RaceCourse::build(data_->course, context_.records.town, engine_.log());
  // The handler's fade is created here, and addOnFoot later copies that pointer into the boarding
  // component, so this call must stay ahead of it.
  buildCarrierHud(scene_, context_.hud, *handler_);
  // The returned struct is not needed, because the call has already wired the pieces into the
  // controller.
  buildCarrierOfferPanels(context_.hud, context_.controller);
  const CarrierGreetingPanel words = buildCarrierGreetingPanel(scene_, context_.hud, *handler_);
  handler_->objectivePanel = words.objectivePanel;
  handler_->objectiveDrop = words.objectiveDrop;
  // Must precede addOnFoot, which gives the music object to the boarding component.
  addMusic();
  SceneObject& car = addPlayerRickshaw();
  addOnFoot(car);
  addZonesAndArrows();
  addPassengers();
  addCheckpoints(car);
  handler_->particl = &models::addWinConfetti(scene_, context_.cameraObject);
  handler_->particl->setActive(false);
  addClock();
  nameTheEndPanels();
}

// The shared end panels speak of a race; a carrier level is won or lost by a delivery.
void CarrierSceneBuilder::nameTheEndPanels() {
  // Changes a title only if the panel exists, has a child found as "Title" and that child carries
  // a text. Otherwise the panel keeps its wording.
  const auto retitle = [](engine::SceneObject* panel, const char* title) {
    engine::Transform* line = panel ? panel->transform().find("Title") : nullptr;
    if (auto* text = line ? line->sceneObject().getComponent<engine::UIText>() : nullptr) text->text = title;
  };
  retitle(context_.controller.racewinPanel.get(), kWinTitle);
  retitle(context_.controller.raceloosePanel.get(), kLossTitle);
}

// Only a level with a limit of its own shows the clock.
void CarrierSceneBuilder::addClock() {
  if (data_->timeLimitSeconds <= 0) {
    // A limit of 0 means no clock: the HUD's timer is hidden and no timing component is created.
    if (context_.hud.timer) context_.hud.timer->setActive(false);
    return;
  }
  auto& clock = scene_.createObject("Level Timer", &root_->transform()).addComponent<play::Gameplaytime>();
  clock.Timetext = context_.hud.timer;
  clock.ownLimitSeconds = static_cast<float>(data_->timeLimitSeconds);
}

// The handler holds a slot per level; only the chosen level's slots are filled.
void CarrierSceneBuilder::addControl() {
  SceneObject& root = scene_.createObject("Carrier Control");
  // Made inactive before anything is attached, so objects created under it stay inactive until the
  // root is switched on, whatever their own state.
  root.setActive(false);
  context_.controller.carrierControl = &root;
  root_ = &root;
  handler_ = &scene_.createObject("Carrier Handler", &root.transform()).addComponent<modes::GameplayHandlerCarrier>();
  const auto levels = static_cast<std::size_t>(CarrierLevels::kLevelCount);
  // These lists are sized for all levels, so an index by level number is in range even though a
  // single entry in each is filled.
  for (auto* list : {&handler_->rikshawPos, &handler_->playerPos, &handler_->passengerParentLvls, &handler_->pickArrow,
                     &handler_->dropArrow, &handler_->pickPoint, &handler_->dropPoint, &handler_->CheckPoints})
    list->resize(levels);
  // Levels without valid data keep one passenger and no money. Unlike the lists above, these two
  // are filled for every playable level.
  handler_->NoOfPassenger.assign(levels, 1);
  handler_->currencyGiven.assign(levels, 0);
  for (int i = 0; i < CarrierLevels::kLevelCount; ++i)
    if (const CarrierLevel* l = context_.records.carrier.level(i)) {
      handler_->NoOfPassenger[static_cast<std::size_t>(i)] = l->passengers;
      handler_->currencyGiven[static_cast<std::size_t>(i)] = l->currencyGiven;
    }
  handler_->kestroCam = &context_.cameraObject;
}

// The driving music starts at boarding; it is the controller's music too.
void CarrierSceneBuilder::addMusic() {
  play::GameController& controller = context_.controller;
  music_ = &scene_.createObject("Drive Music", &root_->transform());
  auto& source = music_->addComponent<engine::AudioSource>();
  source.clip = engine_.services().getOrCreate<engine::ClipLibrary>().get("gameplay music");
  source.loop = true;
  // The object is switched off below, so the source waits; activating the object is what starts
  // the music.
  source.playOnAwake = true;
  controller.gp.clip = "gameplay music";
  wire(controller.gp, source, engine_);
  music_->setActive(false);
  // The same object also goes to the boarding component, so the controller and the boarding step
  // act on one music source.
  controller.bgSnd = music_;
}

SceneObject& CarrierSceneBuilder::addPlayerRickshaw() {
  const auto& catalogue = engine_.services().require<packages::PlayerCarCatalog>();
  // At least 1, so an empty catalogue still yields model 0 and a list with room for the car.
  const int vehicles = std::max(1, static_cast<int>(catalogue.size()));
  const bool known = context_.vehicle >= 0 && context_.vehicle < vehicles;
  const int model = known ? context_.vehicle : 0;
  if (!known)
    engine_.log().warning("Gameplay: no rickshaw " + std::to_string(context_.vehicle) +
                          " in the catalogue; carrying in rickshaw " + std::to_string(model));
  const CoursePose parked = along(data_->parkedAt, laneLateral());
  SceneObject& car = addCarrierRickshaw(scene_, model, context_.level, parked);
  // The car is filed under the chosen number, not the model used. With 3 vehicles and choice 5,
  // model 0 is built, the list grows to 6 and the car sits at index 5. A choice of -1 leaves 3
  // entries and uses index 0.
  handler_->rikshaw.resize(static_cast<std::size_t>(std::max(vehicles, context_.vehicle + 1)));
  handler_->rikshaw[static_cast<std::size_t>(std::max(0, context_.vehicle))] = &car;
  SceneObject& spot = scene_.createObject("Rickshaw Spot", &root_->transform());
  place(spot, parked);
  handler_->rikshawPos[slot()] = &spot;
  context_.camera.playerCar = &car;
  // Without such a child the controller's rickshaw sound field is left as it was.
  if (engine::Transform* sounds = car.transform().find("All Audio Sources"))
    context_.controller.sndRikshaw = &sounds->sceneObject();
  return car;
}

// The driver walks up from behind on the pavement to the rickshaw's door.
void CarrierSceneBuilder::addOnFoot(SceneObject& car) {
  // This group stands outside the control root, so it is switched separately. The walker and his
  // orbit camera both hang under it and appear together.
  SceneObject& setUp = scene_.createObject("Player Main");
  setUp.setActive(false);
  onFoot_ = buildOnFootDriver(scene_);
  onFoot_.root->transform().setParent(&setUp.transform(), false);
  // Standing where the level starts him, so the orbit camera begins behind him, looking up the road.
  const CoursePose startPose = along(data_->parkedAt - kDriverBehindRickshaw, pavementLateral());
  // A rickshaw parked at 20 m puts the driver at 14 m. The same pose is used for his spot marker
  // below, so the two agree.
  place(*onFoot_.root, startPose);
  play::MouseOrbitImproved1& orbit = buildOnFootCamera(scene_, *onFoot_.root);
  orbit.sceneObject().transform().setParent(&setUp.transform(), false);
  // The driving camera is off while on foot, and it carries the listener.
  orbit.sceneObject().addComponent<engine::AudioListener>();
  handler_->playerMain = &setUp;
  handler_->startPlayer = onFoot_.root;
  // Takes the topmost object above the joystick, so switching it affects that whole hierarchy and
  // not just the stick.
  handler_->joystart = &onFoot_.joystick->sceneObject().transform().root().sceneObject();
  handler_->joystart->setActive(false);

  SceneObject& start = scene_.createObject("Player Spot", &root_->transform());
  place(start, startPose);
  handler_->playerPos[slot()] = &start;
  // The door offset is negative, so the boarding point lies further left than the lane: -3.5 - 1.3
  // = -4.8 on a 14 m road, still short of the kerb at -7.
  const float doorLateral = laneLateral() + kDoorSide;
  SceneObject& boarding = addBoardingPoint(along(data_->parkedAt, doorLateral));

  auto& enter = onFoot_.root->addComponent<modes::playerEnter>();
  enter.mainPlayer = &setUp;
  enter.kestroCam = &context_.cameraObject;
  // Copies pointers made by earlier steps. The fade comes from the carrier HUD and the music from
  // addMusic, so moving this step ahead of either would store null.
  enter.fadein = handler_->fadein;
  enter.mobileCntrl = context_.hud.mobileControls;
  enter.bgSnd = music_;
  enter.dashboard = context_.hud.dashboard;
  handler_->dashboard = context_.hud.dashboard;
  // Left until here because the autopilot needs the joystick, the walker and the boarding point.
  if (context_.autopilot.enabled) addAutopilot(car, boarding);
}

// The zone's parent goes at boarding, and the zone with it.
SceneObject& CarrierSceneBuilder::addBoardingPoint(const CoursePose& door) {
  SceneObject& point = scene_.createObject("Boarding Point", &root_->transform());
  place(point, door);
  // The zone sits on its parent without an offset, so the trigger is centred on the door position.
  SceneObject& zone = scene_.createObject("Entry", &point.transform());
  zone.setTag(modes::playerEnter::kEntryTag);
  addTriggerZone(zone, kBoardingZoneSize);
  return point;
}

SceneObject& CarrierSceneBuilder::addZonePad(const std::string& name, const char* tag, float distance,
                                             engine::Color colour) {
  SceneObject& zone = addZone(scene_, *root_, name, along(distance, laneLateral()), kZoneSize);
  zone.setTag(tag);
  engine::MeshBuilder pad;
  // The pad has the trigger's width and length, so the marker shows exactly the ground that
  // counts. Its centre is raised by half its height to rest on the zone's origin.
  pad.box({0.0f, kZonePadHeight * 0.5f, 0.0f}, {kZoneSize.x, kZonePadHeight, kZoneSize.z});
  meshObject(scene_, name + " Marker", &zone, pad, colour, true);
  // The marker is a child, so it is hidden and shown with the trigger.
  zone.setActive(false);
  return zone;
}

// The arrows before the pick-up lead there; the ones after, to the drop-off.
void CarrierSceneBuilder::addZonesAndArrows() {
  const float length = course_.line.length();
  handler_->pickPoint[slot()] = &addZonePad("Pick Point", modes::driverLoad::kPickTag, data_->pickupAt, kPickColour);
  // Uses the same distance from the end as the check in loadLevel, which is what keeps the two
  // zones at least 40 m apart.
  handler_->dropPoint[slot()] = &addZonePad("Drop Point", modes::driverLoad::kDropTag, length - CarrierLevels::kDropOffBeforeEnd, kDropColour);
  // Signs are sorted by their position projected onto the driving line. With the pick-up at 120 m,
  // a sign at 90 m goes to the first group and one at exactly 120 m to the second.
  std::vector<CourseSign> toPick, toDrop;
  for (const CourseSign& sign : course_.arrows)
    (course_.line.project(sign.position).distanceAlong < data_->pickupAt ? toPick : toDrop).push_back(sign);
  SceneObject& pickArrows = addTurnArrows(scene_, *root_, toPick);
  pickArrows.setName("Pick Arrows");
  SceneObject& dropArrows = addTurnArrows(scene_, *root_, toDrop);
  dropArrows.setName("Drop Arrows");
  handler_->pickArrow[slot()] = &pickArrows;
  handler_->dropArrow[slot()] = &dropArrows;
}

// Four waiting figures; the handler shows those the level needs.
void CarrierSceneBuilder::addPassengers() {
  SceneObject& group = scene_.createObject("Passengers " + std::to_string(context_.level), &root_->transform());
  group.setActive(false);
  // The row stands along the kerb, facing the road, beside where the zone
  // first holds a rickshaw that drives in: at its near end.
  const float heldAt = data_->pickupAt - kZoneSize.z * 0.5f;
  // For a pick-up at 120 m the zone's near end is at 115 m. Adding 1.5 pitches, half the 3 m that
  // four people span, puts the group at 116.5 m.
  CoursePose waiting = along(heldAt + kPassengerPitch * 1.5f, pavementLateral());
  // A quarter turn to the right of the road's heading. The pavement is on the left, so this faces
  // the road.
  waiting.yaw += 90.0f;
  place(group, waiting);
  addWaitingPassengers(group, context_.level);
  handler_->passengerParentLvls[slot()] = &group;
}

void CarrierSceneBuilder::addCheckpoints(SceneObject& car) {
  SceneObject& gates = addCheckpointGates(scene_, *root_, course_.checkpoints, context_.records.town.roadWidth);
  // The gates start hidden; the handler and the counter on the car both hold this one object.
  gates.setActive(false);
  handler_->CheckPoints[slot()] = &gates;
  // The counter is attached to the car, since the car is what passes through the gates.
  auto& counter = car.addComponent<play::CheckPointManager>();
  counter.Pick_CP = "checkpoint";
  const auto levels = static_cast<std::size_t>(CarrierLevels::kLevelCount);
  counter.CheckPoints.resize(levels);
  counter.CheckPointLength.assign(levels, 0);
  counter.CheckPoints[slot()] = &gates;
  // Must match the number of gates built above, so both are taken from the same checkpoint list.
  // The other levels keep a length of 0.
  counter.CheckPointLength[slot()] = static_cast<std::int32_t>(course_.checkpoints.size());
  counter.CP_particels = &models::addCheckpointBurst(scene_, car);
  wire(counter.CheckPointSound, hudSource(scene_, "Checkpoint Sound", &car, false), engine_);
}

packages::AiRoute& CarrierSceneBuilder::addLeg(const std::string& name, float from, float to) {
  std::vector<Vector3> points;
  // The loop stops short of `to`, and the exact end is added after it: from 20 to 32 gives 20, 25,
  // 30, 32. Points lie on the driving line itself; the pilot's lane offset moves the rickshaw
  // sideways.
  for (float d = from; d < to; d += kRoutePointPitch) points.push_back(course_.line.pointAt(d));
  points.push_back(course_.line.pointAt(to));
  auto& route = scene_.createObject(name, &root_->transform()).addComponent<packages::AiRoute>();
  route.setPoints(std::move(points));
  return route;
}

// A computer driver waits in the rickshaw for the autopilot to hand it the wheel.
void CarrierSceneBuilder::addAutopilot(SceneObject& car, SceneObject& boarding) {
  car.addComponent<modes::RickshawAiControls>();
  auto& pilot = car.addComponent<packages::AiDriver>();
  // Takes the smaller value: a setting of 0.8 becomes 0.55, while 0.4 stays 0.4.
  pilot.topSpeedShare = std::min(context_.autopilot.topSpeedShare, kPilotTopShare);
  pilot.cornerSpeedShare = std::min(context_.autopilot.cornerSpeedShare, kPilotCornerShare);
  // The same offset places the parking spot and both zones, so the pilot drives through them and
  // not past their side.
  pilot.laneOffset = laneLateral();
  pilot.stopBeforeEnd = kStopShort;
  pilot.setEnabled(false);
  auto& autopilot = scene_.createObject("Carrier Autopilot", &root_->transform()).addComponent<modes::CarrierAutopilot>();
  autopilot.joystick = onFoot_.joystick;
  autopilot.walker = onFoot_.root;
  autopilot.boardingSpot = &boarding;
  autopilot.driver = &pilot;
  // Each leg ends at its zone's centre. Stopping 2 m early is still within the 5 m half length, so
  // the rickshaw halts inside the zone.
  autopilot.toPickup = &addLeg("Route To Pickup", data_->parkedAt, data_->pickupAt);
  autopilot.toDropOff = &addLeg("Route To Drop Off", data_->pickupAt, course_.line.length() - CarrierLevels::kDropOffBeforeEnd);
}

}  // namespace

// The builder lives only for this call; what it created stays in the scene, reached through the
// pointers stored in the handler and controller.
void buildCarrierScene(const GameplayContext& context) { CarrierSceneBuilder(context).build(); }

}  // namespace content
