#include "content/models/TrafficVehicles.h"
#include "content/models/GroundShadow.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content::models {

using engine::Axis;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Everything is laid out in the vehicle's own space: origin on the ground
// under its middle, +z the way it drives, metres.
// The patch under a vehicle reaches this much past its outer size.
constexpr float kShadowSpread = 1.3f;
constexpr Color kTyre = Color::fromHex(0x1C1C1E);
constexpr Color kHub = Color::fromHex(0xA7ADB4);
constexpr Color kGlass = Color::fromHex(0x2E3B4A);
constexpr Color kBumper = Color::fromHex(0x3A3A3C);
constexpr Color kChrome = Color::fromHex(0xD8DDE3);
constexpr Color kHeadlamp = Color::fromHex(0xFFF6D0);
constexpr Color kTailLamp = Color::fromHex(0xD7261E);
constexpr Color kTimber = Color::fromHex(0x8A5A32);
constexpr float kLampGlow = 0.6f;

constexpr std::array<TrafficKind, 5> kKinds = {TrafficKind::Car, TrafficKind::Bus, TrafficKind::Truck,
                                               TrafficKind::Tempo, TrafficKind::Motorbike};

struct WheelSpot {
  float x;
  float z;
};

// One row per kind, in the order of kKinds: outer size, wheels and where
// their axles sit.
struct KindTable {
  TrafficVehicleShape shape;
  std::vector<WheelSpot> wheels;
  float tyreWidth;  // metres
};

const KindTable& tableOf(TrafficKind kind) {
  static const KindTable kTables[] = {
      {{{1.8f, 1.45f, 4.35f}, 4, 0.32f}, {{-0.78f, 1.35f}, {0.78f, 1.35f}, {-0.78f, -1.35f}, {0.78f, -1.35f}}, 0.24f},
      {{{2.55f, 3.45f, 11.15f}, 4, 0.52f}, {{-1.05f, 3.7f}, {1.05f, 3.7f}, {-1.05f, -3.4f}, {1.05f, -3.4f}}, 0.36f},
      {{{2.45f, 3.45f, 8.45f}, 6, 0.5f},
       {{-1.0f, 2.9f}, {1.0f, 2.9f}, {-1.0f, -1.7f}, {1.0f, -1.7f}, {-1.0f, -2.95f}, {1.0f, -2.95f}},
       0.36f},
      {{{1.65f, 2.0f, 3.9f}, 4, 0.3f}, {{-0.7f, 1.25f}, {0.7f, 1.25f}, {-0.7f, -1.15f}, {0.7f, -1.15f}}, 0.2f},
      {{{0.8f, 1.65f, 2.0f}, 2, 0.31f}, {{0.0f, 0.68f}, {0.0f, -0.68f}}, 0.12f},
  };
  return kTables[static_cast<int>(kind)];
}

// Head and tail lamps go on meshes of their own, which glow in their colour.
struct Lamps {
  MeshBuilder front;
  MeshBuilder rear;
};

// A side outline (z, y) pulled across `width`, centred on x = `x`.
void side(MeshBuilder& b, const std::vector<Vector2>& zy, float width, float x = 0.0f) {
  // The extrusion runs along its own +z; turned a quarter about y, its x is our z.
  b.setTransform({x + width * 0.5f, 0.0f, 0.0f}, Quaternion::euler(0.0f, -90.0f, 0.0f));
  b.extrude(zy, width);
  b.resetTransform();
}

// A pair of lamps, mirrored across the centre line, facing along z.
void lampPair(MeshBuilder& lamps, float x, float y, float z, Vector3 size, Color c) {
  lamps.setColor(c);
  lamps.box({-x, y, z}, size);
  lamps.box({x, y, z}, size);
}

void buildCar(MeshBuilder& b, Lamps& lamps, Color paint) {
  b.setColor(paint);
  side(b, {{-2.1f, 0.3f}, {2.1f, 0.3f}, {2.1f, 0.75f}, {1.2f, 0.92f}, {0.55f, 1.45f}, {-1.2f, 1.45f},
           {-1.95f, 0.98f}, {-2.1f, 0.9f}},
       1.7f);
  // The glasshouse stands a finger proud of the body, so windows show all round.
  b.setColor(kGlass);
  side(b, {{-1.94f, 1.0f}, {1.12f, 1.0f}, {0.63f, 1.4f}, {-1.3f, 1.4f}}, 1.72f);
  b.setColor(paint);
  b.box({0.0f, 1.2f, -0.3f}, {1.74f, 0.42f, 0.14f});
  b.setColor(kBumper);
  b.box({0.0f, 0.4f, 2.12f}, {1.74f, 0.2f, 0.12f});
  b.box({0.0f, 0.4f, -2.12f}, {1.74f, 0.2f, 0.12f});
  b.setColor(kChrome);
  b.box({0.0f, 0.62f, 2.11f}, {0.7f, 0.12f, 0.04f});
  lampPair(lamps.front, 0.6f, 0.66f, 2.11f, {0.3f, 0.13f, 0.04f}, kHeadlamp);
  lampPair(lamps.rear, 0.65f, 0.8f, -2.11f, {0.26f, 0.12f, 0.04f}, kTailLamp);
}

void buildBus(MeshBuilder& b, Lamps& lamps, Color paint) {
  // The body rides high over its wheels, as a highway bus does.
  b.setColor(paint);
  b.roundedBox({0.0f, 2.05f, 0.0f}, {2.5f, 2.6f, 10.9f}, 0.12f);
  // A band of windows down both sides and the big windscreen.
  b.setColor(kGlass);
  b.box({0.0f, 2.5f, -0.3f}, {2.54f, 0.9f, 9.2f});
  b.box({0.0f, 2.3f, 5.43f}, {2.2f, 1.3f, 0.1f});
  b.box({0.0f, 2.6f, -5.43f}, {2.1f, 0.8f, 0.1f});
  // A pale stripe under the windows and a lighter roof.
  b.setColor(Color::fromHex(0xF3EFE2));
  b.box({0.0f, 1.75f, 0.0f}, {2.54f, 0.22f, 10.6f});
  b.box({0.0f, 3.38f, 0.0f}, {2.3f, 0.06f, 10.4f});
  // The door, at the front on the kerb side, and dark arches over the wheels.
  b.setColor(Color::fromHex(0x4A4A4C));
  b.box({-1.26f, 1.9f, 4.2f}, {0.04f, 2.0f, 1.0f});
  for (float z : {3.7f, -3.4f}) b.box({0.0f, 0.8f, z}, {2.52f, 0.12f, 1.3f});
  b.setColor(kBumper);
  b.box({0.0f, 0.8f, 5.5f}, {2.56f, 0.3f, 0.16f});
  b.box({0.0f, 0.8f, -5.5f}, {2.56f, 0.3f, 0.16f});
  lampPair(lamps.front, 0.95f, 1.15f, 5.46f, {0.32f, 0.2f, 0.04f}, kHeadlamp);
  lampPair(lamps.rear, 1.0f, 1.2f, -5.46f, {0.2f, 0.3f, 0.04f}, kTailLamp);
}

void buildTruck(MeshBuilder& b, Lamps& lamps, Color paint) {
  // The cab, in the owner's paint, with a sun visor over the windscreen.
  b.setColor(paint);
  b.roundedBox({0.0f, 1.8f, 3.3f}, {2.3f, 2.3f, 1.6f}, 0.1f);
  b.box({0.0f, 3.02f, 4.0f}, {2.3f, 0.12f, 0.5f});
  b.setColor(kGlass);
  b.box({0.0f, 2.3f, 4.1f}, {2.0f, 0.9f, 0.04f});
  b.box({0.0f, 2.3f, 3.45f}, {2.34f, 0.7f, 0.9f});
  // The chassis and the timber load body with painted bands.
  b.setColor(kBumper);
  b.box({0.0f, 0.62f, -0.2f}, {1.2f, 0.3f, 8.0f});
  b.box({0.0f, 0.62f, 4.12f}, {2.4f, 0.3f, 0.16f});
  b.setColor(kTimber);
  b.box({0.0f, 2.15f, -1.0f}, {2.44f, 2.4f, 6.0f});
  b.setColor(Color::fromHex(0xE8B422));
  b.box({0.0f, 3.05f, -1.0f}, {2.46f, 0.22f, 6.02f});
  b.setColor(Color::fromHex(0x2F8F5B));
  b.box({0.0f, 1.35f, -1.0f}, {2.46f, 0.18f, 6.02f});
  // A tarpaulin humped over the load.
  b.setColor(Color::fromHex(0x3D6E9E));
  side(b, {{-4.0f, 3.35f}, {1.95f, 3.35f}, {1.7f, 3.42f}, {-3.8f, 3.42f}}, 2.3f);
  lampPair(lamps.front, 0.9f, 0.95f, 4.1f, {0.3f, 0.22f, 0.04f}, kHeadlamp);
  lampPair(lamps.rear, 1.0f, 1.0f, -4.01f, {0.2f, 0.26f, 0.04f}, kTailLamp);
}

void buildTempo(MeshBuilder& b, Lamps& lamps, Color paint) {
  // A stubby cab over the front wheels and an open bed behind with rails.
  b.setColor(paint);
  side(b, {{0.85f, 0.45f}, {1.9f, 0.45f}, {1.9f, 1.1f}, {1.7f, 1.9f}, {0.85f, 1.9f}}, 1.55f);
  b.setColor(kGlass);
  side(b, {{1.0f, 1.2f}, {1.84f, 1.2f}, {1.7f, 1.78f}, {1.0f, 1.78f}}, 1.57f);
  b.setColor(kBumper);
  b.box({0.0f, 0.55f, -0.5f}, {1.0f, 0.2f, 2.8f});
  b.box({0.0f, 0.5f, 1.92f}, {1.6f, 0.16f, 0.1f});
  b.setColor(Color::fromHex(0x6D6F73));
  b.box({0.0f, 0.78f, -0.5f}, {1.6f, 0.1f, 2.7f});
  b.setColor(paint);
  for (float x : {-0.78f, 0.78f}) b.box({x, 1.05f, -0.5f}, {0.05f, 0.45f, 2.7f});
  b.box({0.0f, 1.05f, -1.83f}, {1.6f, 0.45f, 0.05f});
  // A few sacks in the bed.
  b.setColor(Color::fromHex(0xD8C8A0));
  b.roundedBox({-0.35f, 1.05f, -0.9f}, {0.6f, 0.4f, 0.8f}, 0.12f);
  b.roundedBox({0.35f, 1.05f, -0.4f}, {0.6f, 0.4f, 0.8f}, 0.12f);
  lampPair(lamps.front, 0.55f, 0.85f, 1.91f, {0.22f, 0.16f, 0.04f}, kHeadlamp);
  lampPair(lamps.rear, 0.7f, 0.9f, -1.87f, {0.12f, 0.18f, 0.04f}, kTailLamp);
}

void buildMotorbike(MeshBuilder& b, Lamps& lamps, Color paint) {
  // The machine: tank, seat, engine block, forks and bars.
  b.setColor(paint);
  b.roundedBox({0.0f, 0.85f, 0.25f}, {0.3f, 0.22f, 0.5f}, 0.06f);
  b.roundedBox({0.0f, 0.72f, -0.62f}, {0.2f, 0.12f, 0.5f}, 0.04f);
  b.setColor(Color::fromHex(0x202022));
  b.roundedBox({0.0f, 0.85f, -0.25f}, {0.26f, 0.1f, 0.6f}, 0.04f);
  b.setColor(Color::fromHex(0x6D6F73));
  b.box({0.0f, 0.5f, 0.0f}, {0.26f, 0.3f, 0.45f});
  b.setColor(kChrome);
  b.box({0.0f, 0.7f, 0.62f}, {0.08f, 0.75f, 0.06f});
  b.box({0.0f, 1.08f, 0.56f}, {0.7f, 0.04f, 0.04f});
  b.box({0.16f, 0.42f, -0.45f}, {0.07f, 0.07f, 0.7f});
  // The rider: legs along the tank, a shirt, a helmet in a colour of its own.
  b.setColor(Color::fromHex(0x35405A));
  for (float x : {-0.17f, 0.17f}) b.box({x, 0.75f, -0.05f}, {0.13f, 0.14f, 0.5f});
  b.setColor(Color::fromHex(0xE8E2D0));
  b.roundedBox({0.0f, 1.2f, -0.2f}, {0.42f, 0.55f, 0.25f}, 0.06f);
  for (float x : {-0.24f, 0.24f}) b.box({x, 1.15f, 0.2f}, {0.09f, 0.09f, 0.6f});
  b.setColor(Color::fromHex(0xC98F63));
  b.sphere({0.0f, 1.52f, -0.15f}, 0.11f, 4, 8);
  b.setColor(Color::fromHex(0xF2F2F2));
  b.sphere({0.0f, 1.56f, -0.17f}, 0.14f, 4, 8);
  lamps.front.setColor(kHeadlamp);
  lamps.front.cylinder({0.0f, 0.98f, 0.68f}, 0.08f, 0.05f, 10, Axis::Z);
  lamps.rear.setColor(kTailLamp);
  lamps.rear.box({0.0f, 0.8f, -0.88f}, {0.12f, 0.06f, 0.04f});
}

void buildBody(TrafficKind kind, MeshBuilder& b, Lamps& lamps, Color paint) {
  switch (kind) {
    case TrafficKind::Car: return buildCar(b, lamps, paint);
    case TrafficKind::Bus: return buildBus(b, lamps, paint);
    case TrafficKind::Truck: return buildTruck(b, lamps, paint);
    case TrafficKind::Tempo: return buildTempo(b, lamps, paint);
    case TrafficKind::Motorbike: return buildMotorbike(b, lamps, paint);
  }
}

// A wheel round its own axle (the origin), turning about x.
MeshBuilder wheelMesh(float radius, float width) {
  MeshBuilder w;
  w.setColor(kTyre);
  w.cylinder(Vector3::zero(), radius, width, 12, Axis::X);
  w.setColor(kHub);
  w.cylinder(Vector3::zero(), radius * 0.55f, width + 0.01f, 8, Axis::X);
  // Two dark bars across the hub, so a turning wheel shows that it turns.
  w.setColor(Color::fromHex(0x4A4A4C));
  w.box(Vector3::zero(), {width + 0.02f, radius * 1.0f, 0.05f});
  w.box(Vector3::zero(), {width + 0.02f, 0.05f, radius * 1.0f});
  return w;
}

std::shared_ptr<engine::Material> glowing(Color c) {
  auto m = std::make_shared<engine::Material>(engine::Material::colored(Color::white()));
  m->emission = c * kLampGlow;
  m->emission.a = 1.0f;
  return m;
}

void addWheels(engine::Scene& scene, engine::SceneObject& root, const KindTable& table) {
  engine::SceneObject& wheels = scene.createObject("Wheels", &root.transform());
  auto mesh = wheelMesh(table.shape.wheelRadius, table.tyreWidth).buildShared("Traffic Wheel");
  auto material = std::make_shared<engine::Material>();
  for (std::size_t i = 0; i < table.wheels.size(); ++i) {
    engine::SceneObject& w = scene.createObject("Wheel " + std::to_string(i), &wheels.transform());
    w.transform().setLocalPosition({table.wheels[i].x, table.shape.wheelRadius, table.wheels[i].z});
    w.addComponent<engine::MeshRenderer>(mesh, material);
  }
}

}  // namespace

std::span<const TrafficKind> trafficKinds() { return kKinds; }

const char* trafficKindName(TrafficKind kind) {
  switch (kind) {
    case TrafficKind::Car: return "Car";
    case TrafficKind::Bus: return "Bus";
    case TrafficKind::Truck: return "Truck";
    case TrafficKind::Tempo: return "Tempo";
    case TrafficKind::Motorbike: return "Motorbike";
  }
  return "Car";
}

const TrafficVehicleShape& trafficVehicleShape(TrafficKind kind) { return tableOf(kind).shape; }

std::string trafficWheelPath(int index) { return "Wheels/Wheel " + std::to_string(index); }

engine::SceneObject& buildTrafficVehicle(engine::Scene& scene, TrafficKind kind, const std::string& name,
                                         Color paint) {
  engine::SceneObject& root = scene.createObject(name);
  MeshBuilder body;
  Lamps lamps;
  buildBody(kind, body, lamps, paint);
  scene.createObject("Body", &root.transform())
      .addComponent<engine::MeshRenderer>(body.buildShared(name + " Body"), std::make_shared<engine::Material>());
  // Lamps glow by themselves, so traffic reads at night before the beams reach it.
  scene.createObject("Head Lamps", &root.transform())
      .addComponent<engine::MeshRenderer>(lamps.front.buildShared(name + " Head Lamps"), glowing(kHeadlamp));
  scene.createObject("Tail Lamps", &root.transform())
      .addComponent<engine::MeshRenderer>(lamps.rear.buildShared(name + " Tail Lamps"), glowing(kTailLamp));
  addWheels(scene, root, tableOf(kind));
  const Vector3 size = trafficVehicleShape(kind).size;
  castGroundShadow(root, Vector2{size.x, size.z} * (0.5f * kShadowSpread), kVehicleShadowDarkness);
  return root;
}

}  // namespace content::models
