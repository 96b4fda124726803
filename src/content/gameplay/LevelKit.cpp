/*
 * Assembles the objects a level is made of, from single triggers up to whole gates and rickshaws.
 * The larger builders rest on the small ones: place() sets a pose, addTriggerZone() and addPosts()
 * add colliders, meshObject() adds what is drawn, and addGate() joins them for the finish and the
 * checkpoints. Several objects are handed over inactive, so whoever runs the level has to switch
 * them on. Coins need addCoinTemplate() first, because addCoinSpots() gives each spot a pointer to
 * that template.
 */
#include "content/gameplay/LevelKit.h"

#include <memory>

#include "content/gameplay/RacerLabels.h"
#include "content/models/CourseProps.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "modes/DriverName.h"
#include "modes/checkDistancewaypoint.h"
#include "modes/coinsInstiant.h"
#include "packages/ai/AiRoute.h"
#include "packages/ai/Kestro_AIBrakeZone.h"
#include "vehicle/RickshawBuilder.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The middle of a turn arrow's chevron above the foot of its post.
constexpr float kArrowSignHeight = 2.6f;  // metres
constexpr float kArrowPostSide = 0.3f;    // metres, the post's collider

constexpr float kCoinPickupRadius = 0.9f;  // metres

// The finish gantry's trigger and posts, and a checkpoint gate's.
constexpr float kFinishTriggerHeight = 4.0f;  // metres
constexpr float kFinishTriggerDepth = 3.0f;   // metres
constexpr float kFinishPostHeight = models::kGantryHeight;
constexpr float kFinishPostThickness = models::kGantryPostSide;
constexpr float kGateTriggerHeight = 4.0f;    // metres
constexpr float kGateTriggerDepth = 2.0f;     // metres
constexpr float kGatePostHeight = models::kRingHeight;
constexpr float kGatePostThickness = models::kRingBar;

// A brake zone reaches over any rickshaw.
constexpr float kBrakeZoneHeight = 3.0f;  // metres

// Where the start shots look from, around the rickshaw, and at.
constexpr float kStartShotDepth = 5.0f;  // over the chase camera's
const Vector3 kStartShotTarget{0.0f, 0.8f, 0.0f};

}  // namespace

Quaternion facing(float yaw) { return Quaternion::euler(0.0f, yaw, 0.0f); }

// Sets the pose in world space, so course coordinates can be used unchanged whatever the parent's
// own transform is.
void place(SceneObject& object, const CoursePose& pose) {
  object.transform().setPositionAndRotation(pose.position, facing(pose.yaw));
}

// The name serves both the object and its mesh. Each call makes its own material, so setting
// `unlit` on one object leaves the others alone.
SceneObject& meshObject(engine::Scene& scene, const std::string& name, SceneObject* parent,
                        const engine::MeshBuilder& mesh, Color color, bool unlit) {
  SceneObject& o = scene.createObject(name, parent ? &parent->transform() : nullptr);
  auto material = std::make_shared<engine::Material>(engine::Material::colored(color));
  material->unlit = unlit;
  o.addComponent<engine::MeshRenderer>(mesh.buildShared(name), material);
  return o;
}

engine::BoxCollider& addTriggerZone(SceneObject& object, Vector3 size) {
  // Colliders are centred on their middle, so the box is raised by half its height: a trigger 4 m
  // high is centred at y = 2 and spans 0 to 4. Along x and z it stays centred on the object.
  auto& box = object.addComponent<engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
  box.setIsTrigger(true);
  return box;
}

SceneObject& addZone(engine::Scene& scene, SceneObject& parent, const std::string& name, const CoursePose& pose,
                     Vector3 size) {
  SceneObject& zone = scene.createObject(name, &parent.transform());
  place(zone, pose);
  addTriggerZone(zone, size);
  return zone;
}

void addPosts(engine::Scene& scene, SceneObject& over, float halfWidth, float height, float thickness) {
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& post = scene.createObject("Post", &over.transform());
    // A local offset, so the posts turn with the gate. With a half width of 6 they stand at x = -6
    // and x = 6 on the gate's own axis, across the road whichever way it runs.
    post.transform().setLocalPosition({side * halfWidth, 0.0f, 0.0f});
    post.addComponent<engine::BoxCollider>(Vector3{0.0f, height * 0.5f, 0.0f}, Vector3{thickness, height, thickness});
  }
}

// The frame is optional: with a null `gate.frame` the gate still has its trigger and posts but
// draws nothing. `frame` is read only during the call, so the callers can pass a pointer to a
// local mesh builder.
SceneObject& addGate(engine::Scene& scene, SceneObject& parent, const GateSettings& gate) {
  SceneObject& object = scene.createObject(gate.name, &parent.transform());
  place(object, gate.pose);
  object.setTag(gate.tag);
  addTriggerZone(object, gate.trigger);
  if (gate.frame) meshObject(scene, gate.frameName, &object, *gate.frame, Color::white(), gate.unlitFrame);
  // Half the trigger's width puts each post's centre on the trigger's edge, so half of the post's
  // thickness reaches inside it.
  addPosts(scene, object, gate.trigger.x * 0.5f, gate.postHeight, gate.postThickness);
  return object;
}

SceneObject& addFinishGantry(engine::Scene& scene, SceneObject& parent, const CoursePose& pose, float roadWidth) {
  const engine::MeshBuilder gantry = models::finishGantry(roadWidth);
  SceneObject& finish = addGate(scene, parent,
                                {.name = "Finish",
                                 .tag = "finish",
                                 .pose = pose,
                                 .trigger = {roadWidth, kFinishTriggerHeight, kFinishTriggerDepth},
                                 .postHeight = kFinishPostHeight,
                                 .postThickness = kFinishPostThickness,
                                 .frameName = "Finish Gantry",
                                 .frame = &gantry});
  finish.setActive(false);
  return finish;
}

SceneObject& addCheckpointGates(engine::Scene& scene, SceneObject& parent, const std::vector<CoursePose>& poses,
                                float roadWidth) {
  SceneObject& gates = scene.createObject("Check Points", &parent.transform());
  // One ring shape is made for the whole course and lent to every gate, since they all span the
  // same road width.
  const engine::MeshBuilder ring = models::checkpointRing(roadWidth);
  for (std::size_t i = 0; i < poses.size(); ++i) {
    SceneObject& gate = addGate(scene, gates,
                                {.name = "Check Point " + std::to_string(i),
                                 .tag = "Check_Point",
                                 .pose = poses[i],
                                 .trigger = {roadWidth, kGateTriggerHeight, kGateTriggerDepth},
                                 .postHeight = kGatePostHeight,
                                 .postThickness = kGatePostThickness,
                                 .frameName = "Gate",
                                 .frame = &ring,
                                 .unlitFrame = true});
    // With three poses, Check Point 0 starts active and 1 and 2 inactive. The gates are created in
    // the order of `poses`, so that list must be in driving order. An empty list gives an empty
    // group.
    gate.setActive(i == 0);
  }
  return gates;
}

SceneObject& addTurnArrows(engine::Scene& scene, SceneObject& parent, const std::vector<CourseSign>& signs) {
  SceneObject& arrows = scene.createObject("Arrows", &parent.transform());
  // Only the group is switched off. The arrows keep their own active state, so activating the
  // group is enough to show them all.
  arrows.setActive(false);
  const engine::MeshBuilder chevron = models::turnChevron();
  const engine::MeshBuilder post = models::signPost(kArrowSignHeight);
  for (std::size_t i = 0; i < signs.size(); ++i) {
    const CourseSign& sign = signs[i];
    SceneObject& arrow = scene.createObject("Arrow " + std::to_string(i), &arrows.transform());
    arrow.transform().setPosition(sign.position);
    meshObject(scene, "Post", &arrow, post, Color::white());
    arrow.addComponent<engine::BoxCollider>(Vector3{0.0f, kArrowSignHeight * 0.5f, 0.0f},
                                            Vector3{kArrowPostSide, kArrowSignHeight, kArrowPostSide});
    SceneObject& face = meshObject(scene, "Chevron", &arrow, chevron, Color::white(), true);
    // The sign's position is the foot of the post, so the chevron is lifted to the post's top. Its
    // rotation takes the approach direction as forward and the new street as up: coming up at yaw
    // 0 for a street at yaw 90, forward is +Z and up is +X, so the chevron's upper end points down
    // the street. The two yaws must not be equal or opposite, or forward and up fall on one line
    // and leave the roll undefined.
    face.transform().setLocalPosition({0.0f, kArrowSignHeight, 0.0f});
    // Its face toward the drivers coming up, its point toward the new street.
    face.transform().setRotation(Quaternion::lookRotation(facing(sign.approachYaw) * Vector3::forward(),
                                                          facing(sign.yaw) * Vector3::forward()));
  }
  return arrows;
}

SceneObject& addCoinTemplate(engine::Scene& scene, SceneObject& parent) {
  SceneObject& coin = scene.createObject("Coin", &parent.transform());
  coin.setTag("coins");
  // The tag and the trigger sit together on the coin itself; the drawn disc is a child without a
  // collider.
  coin.addComponent<engine::SphereCollider>(Vector3::zero(), kCoinPickupRadius).setIsTrigger(true);
  meshObject(scene, "Coin Face", &coin, models::coinDisc(), Color::white());
  coin.setActive(false);
  return coin;
}

SceneObject& addCoinSpots(engine::Scene& scene, SceneObject& parent, SceneObject& coin,
                          const std::vector<Vector3>& positions) {
  SceneObject& coins = scene.createObject("Coins", &parent.transform());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SceneObject& spot = scene.createObject("Coin Spot " + std::to_string(i), &coins.transform());
    spot.transform().setPosition(positions[i]);
    // Every spot points to the same template, so a change to the template's setup concerns all of
    // them.
    spot.addComponent<modes::coinsInstiant>().coins = &coin;
  }
  return coins;
}

SceneObject& addSpawnPoints(engine::Scene& scene, SceneObject& parent, const std::string& name,
                            const std::vector<CoursePose>& spots) {
  SceneObject& group = scene.createObject(name, &parent.transform());
  // The index in `spots` becomes the number in the name, so reordering the list changes which
  // place "Spot 0" stands for.
  for (std::size_t s = 0; s < spots.size(); ++s) {
    SceneObject& spot = scene.createObject("Spot " + std::to_string(s), &group.transform());
    place(spot, spots[s]);
  }
  return group;
}

SceneObject& addDriverRoute(engine::Scene& scene, SceneObject& parent, const std::vector<Vector3>& points) {
  SceneObject& route = scene.createObject("Route", &parent.transform());
  route.addComponent<packages::AiRoute>().setPoints(points);
  route.setActive(false);
  return route;
}

void addBrakeZones(engine::Scene& scene, SceneObject& parent, const std::vector<CourseZone>& zones, float roadWidth) {
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const CourseZone& zone = zones[i];
    // The pose is the middle of the stretch, not its start: a zone 20 m long slows drivers from 10
    // m before the centre to 10 m after it.
    SceneObject& z =
        addZone(scene, parent, "Brake Zone " + std::to_string(i), zone.centre, {roadWidth, kBrakeZoneHeight, zone.length});
    z.addComponent<packages::Kestro_AIBrakeZone>().targetSpeed = zone.targetSpeed;
  }
}

void addStartShots(engine::Scene& scene, SceneObject& car) {
  // The shots are children of the rickshaw, so they move and turn with it. All three start
  // inactive, and their depth counts only once one is switched on.
  SceneObject& shots = scene.createObject("StartCam", &car.transform());
  // The last shot looks back from high in front, over the rickshaw at the
  // field lined up behind it.
  const Vector3 spots[3] = {{-4.0f, 1.6f, 5.0f}, {4.5f, 2.2f, -3.0f}, {2.5f, 5.5f, 11.0f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& shot = scene.createObject("Shot " + std::to_string(i), &shots.transform());
    shot.transform().setLocalPosition(spots[i]);
    // The offsets are local but lookAt() takes a world point, so the aim is built from the
    // rickshaw's world position, 0.8 m up. The shot must be positioned first, as the direction is
    // worked out from where it stands.
    shot.transform().lookAt(car.transform().position() + kStartShotTarget);
    shot.addComponent<engine::Camera>().depth = kStartShotDepth;
    shot.setActive(false);
  }
}

SceneObject& addRickshaw(engine::Scene& scene, int model, int driver, const CoursePose& spot) {
  SceneObject& car = vehicle::buildRickshaw(scene, model, spot.position, spot.yaw);
  models::dressRickshaw(car, model);
  models::seatDriver(car, driver);
  // Switched off once the model and the driver are on it, so the caller gets a complete rickshaw
  // and decides when it appears.
  car.setActive(false);
  return car;
}

// Adds its components without checking for earlier ones, so call it once for a rickshaw. The name
// is set before addRacerLabels() receives the car.
void makeRacer(engine::Scene& scene, SceneObject& car, const std::string& name, const char* tag) {
  car.setTag(tag);
  car.addComponent<modes::checkDistancewaypoint>();
  car.addComponent<modes::DriverName>().name = name;
  addRacerLabels(scene, car);
}

}  // namespace content
