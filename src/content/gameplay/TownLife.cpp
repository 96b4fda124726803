/*
 * Turns a TownLifePlan into scene objects: traffic, walkers, fliers, a canal and turning props,
 * grouped under one parent. The looping movers share one path: addChain makes waypoint objects
 * from a list of corners, and loopAlong then puts a FlyingAi on the mover and points it at that
 * chain. The boat, the signs and the windmills have no chain and carry other components.
 * Everything is created once, in buildTownLife, and the attached components do the moving from
 * then on. The last step there marks the meshes to be freed after upload, so it has to follow all
 * the building.
 */
#include "content/gameplay/TownLife.h"

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "content/GameRecords.h"
#include "content/gameplay/LevelKit.h"
#include "content/models/PersonModel.h"
#include "content/models/TownLifeModels.h"
#include "content/models/TrafficVehicles.h"
#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "modes/AutoMove.h"
#include "modes/FlyingAi.h"
#include "modes/GizmoShower.h"
#include "modes/PEDestoryTimed.h"
#include "modes/WaterMovment.h"
#include "modes/WaypointLoop.h"
#include "modes/carStop.h"
#include "modes/moveTowards.h"
#include "packages/motion/SpinMover.h"
#include "packages/racingkit/GameProperties.h"
#include "play/WalkCycle.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// How sharply each kind of mover turns toward its next waypoint (share of
// the turn per second): vehicles swing wide, people and birds turn briskly.
constexpr float kVehicleTurnRate = 3.0f;
constexpr float kWalkerTurnRate = 6.0f;
constexpr float kFlierTurnRate = 2.0f;
// How far ahead of a traffic vehicle its stop zone reaches.
constexpr float kStopZoneLength = 7.0f;  // metres
constexpr float kStopZoneHeight = 2.5f;  // metres
// Split between both sides, so the zone sticks out half a metre to the left and to the right.
constexpr float kStopZoneMargin = 1.0f;  // metres, wider than the vehicle
constexpr float kWalkingPace = 0.45f;    // of a full stride
constexpr float kWaterLevel = 0.03f;     // metres: just over the grass
constexpr float kBankHeight = 0.25f;     // metres
constexpr float kBankWidth = 0.8f;       // metres
constexpr float kRotorDegreesPerSecond = 50.0f;
constexpr int kFlierRingSides = 10;
// Drawn larger than life, so a flier far overhead still reads as one.
constexpr float kFlierScale = 1.8f;

constexpr std::array<std::uint32_t, 4> kPlumage{0x3A3A40, 0xF2F2F2, 0x6B4F3A, 0x8C9096};
constexpr std::array<std::uint32_t, 4> kKitePaper{0xE53935, 0xFDD835, 0x43A047, 0x8E24AA};
constexpr std::array<std::uint32_t, 3> kSignBoards{0xD93B3B, 0x2E86C1, 0x27AE60};

// The waypoints of a loop round `corners`, `height` metres up, as children
// of their own object, which the debug view draws.
SceneObject& addChain(engine::Scene& scene, SceneObject& parent, const std::string& name, const LoopCorners& corners,
                      float height) {
  SceneObject& chain = scene.createObject(name, &parent.transform());
  // The reach decides how far past its corner each waypoint stands, so it has to match the
  // distance at which a mover counts a waypoint as reached, or turns would begin before or after
  // the corner.
  const std::vector<LoopWaypoint> points = loopChain(corners, modes::WaypointLoop::kReachedDistance);
  for (std::size_t i = 0; i < points.size(); ++i) {
    SceneObject& point = scene.createObject("Waypoint " + std::to_string(i), &chain.transform());
    point.transform().setPositionAndRotation(points[i].position + Vector3{0.0f, height, 0.0f}, points[i].rotation);
  }
  chain.addComponent<modes::GizmoShower>();
  return chain;
}

// Starts `mover` on the chain at child number `startAt`. The chain is held by pointer, so it has
// to live as long as the mover. The driver is returned so a caller can adjust it further, as
// walkers and fliers do to set onlyForLooks.
modes::FlyingAi& loopAlong(SceneObject& mover, SceneObject& chain, float speed, float turnRate, int startAt) {
  auto& driver = mover.addComponent<modes::FlyingAi>();
  driver.WayPoints = &chain;
  driver.MoveSpeed = speed;
  driver.RotationSpeed = turnRate;
  driver.posNo = startAt;
  return driver;
}

// Compares the name exactly, capitals included. An unknown name still yields a vehicle, so a
// misspelling in the data costs the right model but not the whole loop.
models::TrafficKind kindNamed(const std::string& name, engine::Log& log) {
  for (models::TrafficKind kind : models::trafficKinds())
    if (name == models::trafficKindName(kind)) return kind;
  log.warning("town_life.json: traffic kind \"" + name + "\" is not a traffic vehicle; a car drives the loop");
  return models::TrafficKind::Car;
}

// A traffic vehicle the way a stop zone expects it: its wheels are its
// first children, each rolling by a SpinMover, then the bodywork, then the
// zone ahead of it. A kinematic body and a box let others bump into it.
void addTrafficVehicle(engine::Scene& scene, SceneObject& group, const TownLifePlan::TrafficLoop& loop, int layer) {
  const models::TrafficKind kind = kindNamed(loop.kind, scene.engine().log());
  const models::TrafficVehicleShape& shape = models::trafficVehicleShape(kind);
  SceneObject& chain = addChain(scene, group, loop.name + " Loop", loop.corners, 0.0f);
  SceneObject& vehicle = scene.createObject(loop.name, &group.transform());
  vehicle.setLayer(layer);
  // Kinematic, so collisions and gravity do not push the vehicle off its loop; only its driver
  // moves it.
  vehicle.addComponent<engine::RigidBody>().setIsKinematic(true);
  // Raised by half its height, so the box rests on the ground instead of being sunk halfway into
  // it.
  vehicle.addComponent<engine::BoxCollider>(Vector3{0.0f, shape.size.y * 0.5f, 0.0f}, shape.size);
  SceneObject& model = models::buildTrafficVehicle(scene, kind, loop.name + " Bodywork", loop.paint);
  // Rolling without slipping: speed over radius is radians per second, then turned into degrees.
  // At 6 m/s a wheel of 0.3 m radius turns 20 radians, about 1146 degrees, each second.
  const float rollDegreesPerSecond = loop.speed / shape.wheelRadius * 180.0f / std::numbers::pi_v<float>;
  // The wheels move over before the bodywork is attached, which makes them the vehicle's first
  // children in index order. They are looked up by their path below the model, so each is found
  // before it leaves; a wheel that is not found is skipped.
  for (int i = 0; i < shape.wheelCount; ++i)
    if (engine::Transform* wheel = model.transform().find(models::trafficWheelPath(i))) {
      wheel->setParent(&vehicle.transform());
      auto& roll = wheel->sceneObject().addComponent<packages::SpinMover>();
      roll.degreesPerSecond = {rollDegreesPerSecond, 0.0f, 0.0f};
      roll.onlyForLooks = true;
    }
  model.transform().setParent(&vehicle.transform());
  SceneObject& zone = scene.createObject(loop.name + " Stop Zone", &vehicle.transform());
  // Half the vehicle plus half the zone puts the zone's near edge on the front bumper. A vehicle 4
  // m long gets its centre at 5.5, so the zone spans 2 to 9 m ahead. As a child of the vehicle it
  // turns and travels with it.
  zone.transform().setLocalPosition({0.0f, 0.0f, (shape.size.z + kStopZoneLength) * 0.5f});
  addTriggerZone(zone, {shape.size.x + kStopZoneMargin, kStopZoneHeight, kStopZoneLength});
  zone.addComponent<modes::carStop>();
  // Added last, once the vehicle is complete. Unlike the walkers and fliers, this driver keeps its
  // default onlyForLooks.
  loopAlong(vehicle, chain, loop.speed, kVehicleTurnRate, 0);
}

// Builds two levels: the outer object follows the loop, while the figure inside it carries the
// body, the animator and the gait, so the swing of the limbs is separate from the travel. The
// chain is lifted to the height of the pavement so the feet are not buried in it.
void addWalker(engine::Scene& scene, SceneObject& group, const TownLifePlan::Walker& walker, int index,
               float pavementHeight) {
  const std::string name = "Walker " + std::to_string(index);
  SceneObject& chain = addChain(scene, group, name + " Loop", walker.corners, pavementHeight);
  SceneObject& mover = scene.createObject(name, &group.transform());
  mover.addComponent<modes::PEDestoryTimed>();
  SceneObject& figure = scene.createObject("Figure", &mover.transform());
  const models::WalkingLimbs limbs = models::dressWalkingPerson(figure, models::passengerLook(walker.look));
  auto& animator = figure.addComponent<engine::Animator>();
  animator.addParameter("walk", engine::AnimatorParameterType::Bool);
  animator.addParameter("speed", engine::AnimatorParameterType::Float);
  // A walker with speed 0 stands still, so its walk flag stays off. The "speed" parameter below is
  // the same pace for every walker, however fast it travels.
  animator.setBool("walk", walker.speed > 0.0f);
  animator.setFloat("speed", kWalkingPace);
  auto& gait = figure.addComponent<play::WalkCycle>();
  gait.onlyForLooks = true;
  gait.animator = &animator;
  gait.leftLeg = limbs.leftLeg;
  gait.rightLeg = limbs.rightLeg;
  gait.leftArm = limbs.leftArm;
  gait.rightArm = limbs.rightArm;
  loopAlong(mover, chain, walker.speed, kWalkerTurnRate, 0).onlyForLooks = true;
}

// Fliers share one ring, spread round it by their start points.
void addFliers(engine::Scene& scene, SceneObject& group, const TownLifePlan::Fliers& fliers, int index) {
  const std::string kind = fliers.kites ? "Kite" : "Bird";
  const std::string name = kind + "s " + std::to_string(index);
  const LoopCorners ring = ringCorners(fliers.centre, fliers.radius, kFlierRingSides);
  SceneObject& chain = addChain(scene, group, name + " Loop", ring, fliers.height);
  // Counted from the chain, not from the ring's sides, because loopChain adds a start and a
  // closing point: 10 sides give 12 waypoints.
  const int points = static_cast<int>(chain.transform().childCount());
  for (int i = 0; i < fliers.count; ++i) {
    SceneObject& flier = scene.createObject(kind + " " + std::to_string(index) + "." + std::to_string(i),
                                            &group.transform());
    // Adding the group's index makes each group begin on a different colour: group 0 starts with
    // the first, group 1 with the second, and the remainder wraps round the palette.
    const std::size_t look = static_cast<std::size_t>(index + i);
    if (fliers.kites) models::dressKite(flier, Color::fromHex(kKitePaper[look % kKitePaper.size()]));
    else models::dressBird(flier, Color::fromHex(kPlumage[look % kPlumage.size()]));
    flier.transform().setLocalScale(Vector3::one() * kFlierScale);
    // Whole-number division spreads the starts: 5 fliers on 12 points begin at 0, 2, 4, 7 and 9.
    // With more fliers than points some share a start. A count of zero never gets here, as the
    // loop does not run.
    loopAlong(flier, chain, fliers.speed, kFlierTurnRate, (i * points) / fliers.count).onlyForLooks = true;
  }
}

// Needs a canal whose ends differ, since the direction between them sets the rotation of both the
// water and the boat; the plan marks a canal present only in that case.
void addCanal(engine::Scene& scene, SceneObject& group, const TownLifePlan::Canal& canal) {
  const Vector3 along = canal.to - canal.from;
  const float length = along.magnitude();
  SceneObject& water = scene.createObject("Canal", &group.transform());
  // The water sits at the midpoint with its own x turned along the canal, so in its space length
  // runs along x and width along z. The banks below rely on this.
  water.transform().setPositionAndRotation((canal.from + canal.to) * 0.5f + Vector3{0.0f, kWaterLevel, 0.0f},
                                           Quaternion::fromToRotation(Vector3::right(), along));
  models::dressWater(water, length, canal.width);
  water.addComponent<modes::WaterMovment>().scrollSpeed = canal.scrollSpeed;
  engine::MeshBuilder banks;
  banks.setColor(Color::fromHex(0xB8AE9C));
  // One pass lays a long bank and an end bank. For a canal 10 m wide the long banks are centred
  // 5.4 m out, so their inner faces meet the water's edge at 5. They run one bank width past both
  // ends to fill the corners, and the end banks fit between them. Subtracting the water level
  // cancels the parent's lift, so the banks stand on the ground.
  for (float side : {-1.0f, 1.0f}) {
    banks.box({0.0f, kBankHeight * 0.5f - kWaterLevel, side * (canal.width + kBankWidth) * 0.5f},
              {length + 2.0f * kBankWidth, kBankHeight, kBankWidth});
    banks.box({side * (length + kBankWidth) * 0.5f, kBankHeight * 0.5f - kWaterLevel, 0.0f},
              {kBankWidth, kBankHeight, canal.width});
  }
  meshObject(scene, "Canal Banks", &water, banks, Color::white());

  // An empty marker for the boat to head for. It belongs to the group, not to the boat, so it
  // stays put while the boat moves.
  SceneObject& landing = scene.createObject("Boat Landing", &group.transform());
  landing.transform().setPosition(canal.to);
  SceneObject& boat = scene.createObject("Canal Boat", &group.transform());
  boat.transform().setPositionAndRotation(canal.from, Quaternion::lookRotation(along));
  models::dressBoat(boat);
  auto& ferry = boat.addComponent<modes::moveTowards>();
  ferry.target = &landing;
  // The component's `time` field is given the plan's boat speed, in metres per second.
  ferry.time = canal.boatSpeed;
}

void addTurningProps(engine::Scene& scene, SceneObject& group, const TownLifePlan& plan) {
  for (std::size_t i = 0; i < plan.turningSigns.size(); ++i) {
    SceneObject& pole = scene.createObject("Turning Sign " + std::to_string(i), &group.transform());
    pole.transform().setPosition(plan.turningSigns[i]);
    SceneObject& board = models::addTurningSign(scene, pole, Color::fromHex(kSignBoards[i % kSignBoards.size()]));
    // Goes on the board, not the pole, so the pole itself is not driven.
    board.addComponent<modes::AutoMove>();
  }
  for (std::size_t i = 0; i < plan.windmills.size(); ++i) {
    SceneObject& mill = scene.createObject("Windmill " + std::to_string(i), &group.transform());
    mill.transform().setPosition(plan.windmills[i]);
    SceneObject& rotor = models::addWindmill(scene, mill);
    auto& sails = rotor.addComponent<packages::SpinMover>();
    // About the rotor's own z axis; at 50 degrees per second a full turn takes 7.2 seconds.
    sails.degreesPerSecond = {0.0f, 0.0f, kRotorDegreesPerSecond};
    sails.onlyForLooks = true;
  }
}

}  // namespace

// Each group is created even when its part of the plan is empty, so the caller always gets a
// traffic group back. Anything new with a mesh belongs before the final sweep, which visits only
// what already hangs under `life`.
SceneObject& buildTownLife(engine::Scene& scene, SceneObject& town, const TownLayout& layout,
                           const TownLifePlan& plan) {
  SceneObject& life = scene.createObject("Town Life", &town.transform());
  SceneObject& traffic = scene.createObject("Town Traffic", &life.transform());
  // Looked up before the loop, so the GameProperties service has to be registered even for a plan
  // without traffic.
  const int trafficLayer = scene.engine().services().require<packages::GameProperties>().trafficCarLayer;
  for (const TownLifePlan::TrafficLoop& loop : plan.traffic) addTrafficVehicle(scene, traffic, loop, trafficLayer);
  SceneObject& people = scene.createObject("Town People", &life.transform());
  for (std::size_t i = 0; i < plan.walkers.size(); ++i)
    addWalker(scene, people, plan.walkers[i], static_cast<int>(i), layout.kerbHeight);
  SceneObject& sky = scene.createObject("Town Sky", &life.transform());
  for (std::size_t i = 0; i < plan.fliers.size(); ++i) addFliers(scene, sky, plan.fliers[i], static_cast<int>(i));
  SceneObject& props = scene.createObject("Town Props", &life.transform());
  if (plan.canal.present) addCanal(scene, props, plan.canal);
  addTurningProps(scene, props, plan);
  // Town life moves whole and is never dented or recoloured: like the town's
  // own blocks, its meshes need no CPU copy once they are on the GPU.
  for (engine::MeshRenderer* r : life.getComponentsInChildren<engine::MeshRenderer>(true))
    if (r->mesh()) r->mesh()->setFreedAfterUpload();
  return traffic;
}

// The plan is a temporary that ends with this call, so nothing built from it may keep a reference
// or pointer into it.
SceneObject& addTownLife(engine::Scene& scene, SceneObject& town, const TownLayout& layout) {
  return buildTownLife(scene, town, layout, TownLifePlan::load(dataDirectory(scene.engine()) / "town_life.json", scene.engine().log()));
}

}  // namespace content
