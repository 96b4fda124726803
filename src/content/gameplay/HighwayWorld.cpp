/*
 * Builds the highway itself: road pieces for four environments, traffic for each, the coins and
 * the spawn point. The pieces and vehicles are inactive templates handed to pools, and one set of
 * vehicle templates serves all the traffic sets. An environment is an index everywhere, so names,
 * mixes, road templates and traffic sets must keep the same order. buildHighwayWorld comes first
 * and returns pointers into the scene; followPlayer then ties the road, traffic and coins to a car
 * and can be repeated for another car.
 */
#include "content/gameplay/HighwayWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/gameplay/LevelKit.h"
#include "content/models/HighwayPieces.h"
#include "content/models/TrafficVehicles.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/traffic/CoinSweeper.h"
#include "packages/traffic/NearMissCheck.h"
#include "packages/traffic/RollingWheels.h"
#include "packages/traffic/RoadCoins.h"
#include "packages/traffic/TrafficPool.h"
#include "packages/vehicle/RoadPool.h"
#include "play/SkyBox.h"
#include "progress/ProgressKeys.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using models::HighwayLook;
using models::TrafficKind;

namespace {

// The index into these names is also cast to HighwayLook, so their order must match that enum.
// Adding an environment means a new name and a new row in kMixes.
constexpr int kEnvironmentCount = 4;
constexpr const char* kEnvironmentNames[kEnvironmentCount] = {"Day", "Night", "Desert", "Snow"};
constexpr float kGroundColliderHalfWidth = 60.0f;  // metres: room to run off the road without falling
constexpr float kGroundColliderDepth = 1.0f;       // metres
constexpr int kPlayModeTwoWay = 1;

// Three paints a kind, so a pool of a kind is not a row of twins.
constexpr int kPaintsPerKind = 3;
// The row is chosen by the numeric value of TrafficKind, whereas the pace and mix tables go by
// position in trafficKinds(). All of them agree as long as that list follows the enum's order.
constexpr std::array<std::array<std::uint32_t, kPaintsPerKind>, 5> kPaints = {{
    {0xF2F2F2, 0xC0392B, 0x2E6DB4},  // cars: white, red, blue
    {0x2E8B57, 0xE67E22, 0x2C5AA0},  // buses: state green, orange, blue
    {0xE8622C, 0xF2C230, 0x2F8F5B},  // trucks: painted cabs
    {0xF2C230, 0x3C9D5D, 0x3B7CC9},  // tempos
    {0x1F1F1F, 0xB22222, 0x2E5E9E},  // motorbikes
}};

// Speeds of each kind in traffic, m/s.
struct KindPace {
  float min;
  float max;
};
// One entry per kind, in the same order as the paints.
constexpr std::array<KindPace, 5> kPaces = {{{13.0f, 20.0f}, {10.0f, 14.0f}, {9.0f, 13.0f}, {9.0f, 14.0f}, {12.0f, 18.0f}}};

// How many of each kind (car, bus, truck, tempo, motorbike) each
// environment's traffic holds: busy by day, thinner at night, trucks on the
// desert road, buses through the snow.
constexpr std::array<std::array<int, 5>, kEnvironmentCount> kMixes = {{
    {6, 2, 2, 2, 2},
    {5, 2, 3, 1, 1},
    {3, 1, 5, 3, 1},
    {5, 3, 2, 1, 1},
}};

// A fresh material on each call, so changing one mesh's material leaves the others alone.
std::shared_ptr<engine::Material> plainMaterial() { return std::make_shared<engine::Material>(); }

void meshChild(engine::Scene& scene, SceneObject& parent, const std::string& name, const engine::MeshBuilder& mesh,
               std::shared_ptr<engine::Material> material) {
  scene.createObject(name, &parent.transform())
      .addComponent<engine::MeshRenderer>(mesh.buildShared(parent.name() + " " + name), std::move(material));
}

// A line lies halfway between neighbouring lanes: centres at 1 and 5 give a line at 3. This needs
// lanesOf to list the lanes in order across the road. Starting at 1 means that no lanes, or one,
// give no lines.
std::vector<float> laneLinesOf(packages::RoadLayout layout) {
  std::vector<float> lines;
  const auto lanes = packages::lanesOf(layout);
  for (std::size_t i = 1; i < lanes.size(); ++i) lines.push_back((lanes[i - 1].centreX + lanes[i].centreX) * 0.5f);
  return lines;
}

// Makes one environment's road piece, with its meshes as children and a single collider for the
// ground. The piece extends forward from its origin, from z = 0 to its length.
SceneObject& addPieceTemplate(engine::Scene& scene, SceneObject& parent, int environment, packages::RoadLayout layout) {
  const auto look = static_cast<HighwayLook>(environment);
  const float length = kHighwayPieceLength;
  SceneObject& piece = scene.createObject(std::string("Road ") + kEnvironmentNames[environment], &parent.transform());
  meshChild(scene, piece, "Ground", models::highwayGround(length, look),
            std::make_shared<engine::Material>(engine::Material::worldTextured("noise", Color::white(), 0.08f)));
  meshChild(scene, piece, "Asphalt", models::highwayAsphalt(length, look),
            std::make_shared<engine::Material>(engine::Material::worldTextured("tarmac", Color::white(), 0.2f)));
  const std::vector<float> lines = laneLinesOf(layout);
  meshChild(scene, piece, "Markings", models::highwayMarkings(length, lines, layout == packages::RoadLayout::TwoWay),
            plainMaterial());
  // The seed differs between environments but is the same on every build, so a given environment
  // asks for the same dressing each time.
  meshChild(scene, piece, "Dressing", models::highwayDressing(length, look, 1000u + static_cast<unsigned>(environment)),
            plainMaterial());
  if (look == HighwayLook::Night) {
    meshChild(scene, piece, "Lamp Posts", models::highwayLampPosts(length), plainMaterial());
    auto glass = std::make_shared<engine::Material>(engine::Material::colored(Color::white()));
    // Drawn without lighting, so the lamps keep their full colour in the dark.
    glass->unlit = true;
    meshChild(scene, piece, "Lamp Glass", models::highwayLampGlass(length), glass);
  }
  // The centre is half the depth below zero, which puts the top of the box exactly at y = 0, level
  // with the spawn point. In z it is centred at half the length to cover the piece from end to
  // end.
  piece.addComponent<engine::BoxCollider>(Vector3{0.0f, -kGroundColliderDepth * 0.5f, length * 0.5f},
                                          Vector3{kGroundColliderHalfWidth * 2.0f, kGroundColliderDepth, length});
  piece.setActive(false);
  return piece;
}

packages::RoadPool& addRoad(engine::Scene& scene, SceneObject& highway, packages::RoadLayout layout) {
  SceneObject& templates = scene.createObject("Road Pieces", &highway.transform());
  SceneObject& roadObject = scene.createObject("Road", &highway.transform());
  auto& road = roadObject.addComponent<packages::RoadPool>();
  // The road gets the store key instead of a number. The scene builder reads the same key for
  // followPlayer, so road and traffic go by one choice.
  road.environmentKey = std::string(progress::keys::kLevelNumber);
  road.pieceLength = kHighwayPieceLength;
  road.piecesBehind = kHighwayPiecesBehind;
  road.piecesAhead = kHighwayPiecesAhead;
  // One piece further back than the pieces kept behind: with 2 behind and pieces of 100 m, the
  // road would start at z = -300.
  road.startZ = -kHighwayPieceLength * static_cast<float>(kHighwayPiecesBehind + 1);
  // Added in environment order, so a template's position in the list is its environment's index.
  for (int e = 0; e < kEnvironmentCount; ++e) road.roadTemplates.emplace_back(addPieceTemplate(scene, templates, e, layout));
  return road;
}

// When no GameProperties service is registered, the default value of a freshly made one is used,
// so there is always a layer to return.
int trafficLayer(engine::Engine& engine) {
  if (const auto* properties = engine.services().find<packages::GameProperties>()) return properties->trafficCarLayer;
  return packages::GameProperties{}.trafficCarLayer;
}

// A traffic vehicle ready to be copied: the model on a kinematic body that
// pushes the player, a box as big as the model, on the traffic layer, a
// sweeper for the coins it drives through, and wheels that roll.
SceneObject& addVehicleTemplate(engine::Scene& scene, SceneObject& parent, TrafficKind kind, int paint, int layer) {
  const std::string name = std::string(models::trafficKindName(kind)) + " " + std::to_string(paint);
  const Color colour = Color::fromHex(kPaints[static_cast<std::size_t>(kind)][static_cast<std::size_t>(paint)]);
  SceneObject& vehicle = models::buildTrafficVehicle(scene, kind, name, colour);
  vehicle.transform().setParent(&parent.transform(), false);
  const Vector3 size = models::trafficVehicleShape(kind).size;
  auto& body = vehicle.addComponent<engine::RigidBody>();
  body.setIsKinematic(true);
  body.setUseGravity(false);
  // Raised by half its height, so the box stands on the model's origin instead of being sunk
  // halfway into the road: a height of 2 gives a centre at 1.
  vehicle.addComponent<engine::BoxCollider>(Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
  vehicle.addComponent<packages::CoinSweeper>();
  auto& rolling = vehicle.addComponent<packages::RollingWheels>();
  rolling.wheelRadius = models::trafficVehicleShape(kind).wheelRadius;
  // Wheels are looked up by path, and one that is not found is skipped, so it simply does not
  // roll.
  for (int w = 0; w < models::trafficVehicleShape(kind).wheelCount; ++w)
    if (engine::Transform* wheel = vehicle.transform().find(models::trafficWheelPath(w)))
      rolling.wheels.emplace_back(wheel->sceneObject());
  vehicle.setLayer(layer);
  vehicle.setActive(false);
  return vehicle;
}

// Builds one environment's pool. Templates and types are filled side by side, so entry t of one
// must describe entry t of the other.
packages::TrafficPool& addTrafficSet(engine::Scene& scene, SceneObject& highway, int environment,
                                     packages::RoadLayout layout, const std::vector<SceneObject*>& templates) {
  SceneObject& set = scene.createObject(std::string("Traffic ") + kEnvironmentNames[environment], &highway.transform());
  auto& pool = set.addComponent<packages::TrafficPool>();
  pool.layout = layout;
  pool.settings.seed = 17u + static_cast<unsigned>(environment);
  for (std::size_t t = 0; t < templates.size(); ++t) {
    // Undoes the order in which addTraffic made the templates: with 3 paints a kind, template 7 is
    // kind 2 in paint 1.
    const auto kind = static_cast<std::size_t>(static_cast<int>(t) / kPaintsPerKind);
    const auto& shape = models::trafficVehicleShape(models::trafficKinds()[kind]);
    pool.vehicleTemplates.emplace_back(templates[t]);
    // Half the width and half the length, then the kind's slowest and fastest speed.
    pool.vehicleTypes.push_back({shape.size.x * 0.5f, shape.size.z * 0.5f, kPaces[kind].min, kPaces[kind].max});
  }
  const auto& mix = kMixes[static_cast<std::size_t>(environment)];
  for (std::size_t kind = 0; kind < mix.size(); ++kind)
    for (int n = 0; n < mix[kind]; ++n)
      pool.poolMix.push_back(static_cast<int>(kind) * kPaintsPerKind + (n + environment) % kPaintsPerKind);
  // Left off here; the sets are handed to the sky dresser through trafficmodes.
  set.setActive(false);
  return pool;
}

std::vector<packages::TrafficPool*> addTraffic(engine::Scene& scene, SceneObject& highway, packages::RoadLayout layout) {
  SceneObject& group = scene.createObject("Traffic Vehicles", &highway.transform());
  const int layer = trafficLayer(scene.engine());
  std::vector<SceneObject*> templates;
  // Kind on the outside and paint on the inside gives each template the index kind *
  // kPaintsPerKind + paint, which addTrafficSet counts on. Swapping the loops would mix up sizes
  // and speeds.
  for (TrafficKind kind : models::trafficKinds())
    for (int paint = 0; paint < kPaintsPerKind; ++paint)
      templates.push_back(&addVehicleTemplate(scene, group, kind, paint, layer));
  std::vector<packages::TrafficPool*> sets;
  for (int e = 0; e < kEnvironmentCount; ++e) sets.push_back(&addTrafficSet(scene, highway, e, layout, templates));
  return sets;
}

// The road must exist already. The coins' traffic is not set here but in followPlayer, once the
// environment is known.
packages::RoadCoins& addCoins(engine::Scene& scene, SceneObject& highway, packages::RoadPool& road,
                              packages::RoadLayout layout) {
  SceneObject& coinsObject = scene.createObject("Road Coins", &highway.transform());
  auto& coins = coinsObject.addComponent<packages::RoadCoins>();
  coins.road = &road;
  coins.coinTemplate = &addCoinTemplate(scene, coinsObject);
  coins.layout = layout;
  return coins;
}

SceneObject& addSpawnPoint(engine::Scene& scene, SceneObject& highway, packages::RoadLayout layout) {
  float x = 0.0f, nearest = 1.0e9f;
  // Picks the forward lane closest to the middle of the road. The comparison is strict, so of two
  // equally near lanes the first listed wins, and without a forward lane x stays 0.
  for (const packages::Lane& lane : packages::lanesOf(layout))
    if (lane.direction > 0 && std::abs(lane.centreX) < nearest) {
      nearest = std::abs(lane.centreX);
      x = lane.centreX;
    }
  SceneObject& spot = scene.createObject("Spawn Location", &highway.transform());
  spot.transform().setPosition({x, 0.0f, 0.0f});
  return spot;
}

}  // namespace

packages::RoadLayout highwayLayoutFor(int playMode) {
  // Just the one mode number gives two-way traffic; any other value, even an unknown one, gives a
  // one-way road.
  return playMode == kPlayModeTwoWay ? packages::RoadLayout::TwoWay : packages::RoadLayout::OneWay;
}

HighwayWorld buildHighwayWorld(engine::Scene& scene, packages::RoadLayout layout, play::SkyBox* sky) {
  SceneObject& highway = scene.createObject("Highway");
  HighwayWorld world;
  world.spawnPoint = &addSpawnPoint(scene, highway, layout);
  world.road = &addRoad(scene, highway, layout);
  world.traffic = addTraffic(scene, highway, layout);
  world.coins = &addCoins(scene, highway, *world.road, layout);
  if (sky) {
    // Replaces whatever the list held before, so that its indices match the environments. With no
    // sky the traffic sets stay as addTrafficSet left them, switched off.
    sky->trafficmodes.clear();
    for (packages::TrafficPool* pool : world.traffic) sky->trafficmodes.emplace_back(pool->sceneObject());
  }
  return world;
}

// Every pool learns of the player, but the near-miss check and the coins work with the chosen
// environment's pool alone. Each call adds another NearMissCheck, so call it once per car.
packages::NearMissCheck& followPlayer(const HighwayWorld& world, SceneObject& player, int environment) {
  world.road->follow = &player;
  for (packages::TrafficPool* pool : world.traffic) pool->player = &player;
  auto& check = player.addComponent<packages::NearMissCheck>();
  // A number out of range goes to the nearest end: with four sets, 7 becomes 3 and -1 becomes 0.
  // The world must hold at least one traffic set, or the clamp's bounds would be reversed.
  const int chosen = std::clamp(environment, 0, static_cast<int>(world.traffic.size()) - 1);
  check.trafficPool = world.traffic[static_cast<std::size_t>(chosen)];
  world.coins->traffic = world.traffic[static_cast<std::size_t>(chosen)];
  return check;
}

}  // namespace content
