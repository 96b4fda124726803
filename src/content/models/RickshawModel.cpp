#include "content/models/RickshawModel.h"
#include "content/models/GroundShadow.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/racingkit/PlayerCarCatalog.h"

namespace content::models {

using engine::Axis;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Everything below is laid out in the rickshaw's own space: origin on the
// ground under the middle of the wheelbase, +z the way it drives, metres.
constexpr float kWidth = 1.28f;
constexpr float kRearZ = -1.28f;
constexpr float kBelt = 0.98f;    // top of the hull sides
constexpr float kRoofLow = 1.70f;
constexpr float kRoofHigh = 1.86f;
// The patch under it reaches a little past the tub on every side.
constexpr Vector2 kShadowHalfSize{1.0f, 1.65f};

constexpr Color kTyre = Color::fromHex(0x1C1C1E);
constexpr Color kChrome = Color::fromHex(0xD8DDE3);
constexpr Color kSeat = Color::fromHex(0x3A2A22);
constexpr Color kUnder = Color::fromHex(0x2E2E30);
constexpr Color kPlate = Color::fromHex(0xF7F4E8);
constexpr Color kGlass{0.75f, 0.9f, 1.0f, 0.35f};

constexpr Vector3 kHandlebarPivot{0.0f, 1.22f, 0.74f};
constexpr float kHandlebarRakeDegrees = -25.0f;

// Lamps, in the rickshaw's own space. The names are the ones the play code
// and the vehicle's lamp wiring look for.
constexpr const char* kLampGroupName = "Light";
constexpr const char* kBeamName = "MainLight";
constexpr Vector3 kHeadlampAt{0.0f, 1.05f, 1.15f};
constexpr Vector3 kBezelAt{0.0f, 1.05f, 1.12f};  // the ring sits just behind the lens
constexpr Color kHeadlampColor = Color::fromHex(0xFFF3C4);
constexpr Color kTailLampColor = Color::fromHex(0xD7261E);
constexpr Color kIndicatorColor = Color::fromHex(0xFF9A1F);
// How much of its colour a lamp's lens gives off as glow.
constexpr float kRoundLampGlow = 0.55f;
constexpr float kFlatLampGlow = 0.35f;
// The beam meets the road at a grazing angle, so it must be strong to leave
// a pool of light a chase camera sees over the rickshaw's roof.
constexpr float kBeamDipDegrees = 10.0f;
constexpr float kBeamConeDegrees = 56.0f;
constexpr float kBeamRangeMetres = 28.0f;
constexpr float kBeamIntensity = 9.0f;

enum class LampShape { Round, Flat };
struct LampPlacement {
  const char* name;
  Vector3 at;
  Color color;
  LampShape shape;
  float size;  // metres: a round lamp's radius, a flat lamp's height
};
constexpr LampPlacement kLamps[] = {
    {"Headlight", kHeadlampAt, kHeadlampColor, LampShape::Round, 0.11f},
    {"Tail Light Left", {-0.5f, 0.62f, kRearZ - 0.02f}, kTailLampColor, LampShape::Flat, 0.1f},
    {"Tail Light Right", {0.5f, 0.62f, kRearZ - 0.02f}, kTailLampColor, LampShape::Flat, 0.1f},
    {"Indicator Left", {-0.42f, 1.12f, 1.08f}, kIndicatorColor, LampShape::Flat, 0.06f},
    {"Indicator Right", {0.42f, 1.12f, 1.08f}, kIndicatorColor, LampShape::Flat, 0.06f},
};

SceneObject& child(SceneObject& parent, const std::string& path) {
  if (engine::Transform* t = parent.transform().find(path)) return t->sceneObject();
  // Paths one level deep at most are made here ("Light/Headlight").
  const auto slash = path.find('/');
  if (slash != std::string::npos) {
    SceneObject& mid = child(parent, path.substr(0, slash));
    return child(mid, path.substr(slash + 1));
  }
  return parent.scene().createObject(path, &parent.transform());
}

// Root space into the part's own space, so the parts are drawn where they
// belong whatever the skeleton's offsets are.
engine::Matrix4x4 rootToLocal(const SceneObject& root, const SceneObject& part) {
  return part.transform().worldToLocalMatrix() * root.transform().localToWorldMatrix();
}

void attach(SceneObject& object, const MeshBuilder& mesh, std::shared_ptr<engine::Material> material) {
  auto shared = mesh.buildShared(object.name());
  if (auto* r = object.getComponent<engine::MeshRenderer>()) {
    r->setMesh(shared);
    r->setMaterial(std::move(material));
  } else {
    object.addComponent<engine::MeshRenderer>(shared, std::move(material));
  }
}

std::shared_ptr<engine::Material> plain() { return std::make_shared<engine::Material>(); }

std::shared_ptr<engine::Material> glowing(Color c, float strength) {
  auto m = std::make_shared<engine::Material>(engine::Material::colored(c));
  m->emission = c * strength;
  m->emission.a = 1.0f;
  return m;
}

// A side outline (z, y) pulled across the width, centred on x = 0.
void across(MeshBuilder& b, const engine::Matrix4x4& base, const std::vector<Vector2>& zy, float width, float x = 0.0f) {
  // The extrusion runs along its own +z; turned a quarter about y, its x is our z.
  b.setTransform(base * engine::Matrix4x4::trs({x + width * 0.5f, 0.0f, 0.0f}, Quaternion::euler(0.0f, -90.0f, 0.0f),
                                               Vector3::one()));
  b.extrude(zy, width);
  b.setTransform(base);
}

// A front outline (x, y) pulled along z from z0 to z1.
void along(MeshBuilder& b, const engine::Matrix4x4& base, const std::vector<Vector2>& xy, float z0, float z1) {
  b.setTransform(base * engine::Matrix4x4::trs({0.0f, 0.0f, z0}, Quaternion::identity(), Vector3::one()));
  b.extrude(xy, z1 - z0);
  b.setTransform(base);
}

void buildHull(MeshBuilder& b, const engine::Matrix4x4& base, const RickshawLook& look) {
  b.setTransform(base);
  // The tub: high over the rear wheels, a low step into the cab, the nose
  // lifted over the front wheel.
  b.setColor(look.paint);
  across(b, base,
         {{kRearZ, 0.50f}, {-0.66f, 0.50f}, {-0.58f, 0.32f}, {0.60f, 0.32f}, {0.70f, 0.56f}, {1.06f, 0.56f},
          {1.17f, 0.74f}, {1.16f, kBelt}, {0.80f, kBelt}, {0.74f, 0.62f}, {-0.10f, 0.62f}, {-0.18f, kBelt},
          {kRearZ, kBelt}},
         kWidth);
  // The cowl narrows up to the windscreen.
  along(b, base, {{-0.60f, kBelt}, {0.60f, kBelt}, {0.40f, 1.30f}, {-0.40f, 1.30f}}, 0.86f, 1.12f);
  // Trim: a band round the tub and a lip on the cowl.
  b.setColor(look.trim);
  across(b, base, {{kRearZ - 0.01f, 0.76f}, {-0.12f, 0.76f}, {-0.12f, 0.86f}, {kRearZ - 0.01f, 0.86f}}, kWidth + 0.03f);
  across(b, base, {{0.78f, 0.78f}, {1.18f, 0.78f}, {1.175f, 0.88f}, {0.78f, 0.88f}}, kWidth + 0.03f);
  b.box({0.0f, 1.31f, 0.99f}, {0.84f, 0.04f, 0.28f});
  b.box({0.0f, kBelt + 0.01f, -0.7f}, {kWidth + 0.04f, 0.04f, 1.16f});
  // Underneath: the engine and axle box between the rear wheels.
  b.setColor(kUnder);
  b.box({0.0f, 0.42f, -0.95f}, {0.78f, 0.2f, 0.62f});
  b.cylinder({0.0f, 0.28f, -0.975f}, 0.05f, 1.0f, 8, Axis::X);
  // Seats: a bench with a backrest at the rear, the driver's saddle in front.
  b.setColor(kSeat);
  b.roundedBox({0.0f, kBelt + 0.07f, -0.72f}, {1.16f, 0.14f, 0.56f}, 0.05f);
  b.roundedBox({0.0f, 1.32f, -1.16f}, {1.16f, 0.5f, 0.12f}, 0.05f);
  b.roundedBox({0.0f, 0.84f, 0.36f}, {0.5f, 0.12f, 0.42f}, 0.05f);
  b.setColor(Color::fromHex(0x4A4A4C));
  b.box({0.0f, 0.71f, 0.36f}, {0.22f, 0.18f, 0.22f});
  // Dashboard and the mudguard over the front wheel.
  b.setColor(Color::fromHex(0x2A2A2A));
  b.box({0.0f, 1.2f, 0.84f}, {0.9f, 0.1f, 0.1f});
  b.setColor(look.paint);
  b.roundedBox({0.0f, 0.53f, 0.975f}, {0.2f, 0.06f, 0.5f}, 0.02f);
  // Chrome: rear bumper, the fork down to the front hub, a grab rail.
  b.setColor(kChrome);
  b.box({0.0f, 0.5f, kRearZ - 0.04f}, {kWidth + 0.02f, 0.06f, 0.06f});
  for (float x : {-0.09f, 0.09f}) {
    b.setTransform(base * engine::Matrix4x4::trs({x, 0.42f, 0.99f}, Quaternion::euler(-12.0f, 0.0f, 0.0f), Vector3::one()));
    b.box(Vector3::zero(), {0.035f, 0.32f, 0.035f});
  }
  b.setTransform(base);
  b.box({0.0f, 1.5f, -0.2f}, {1.1f, 0.03f, 0.03f});
  // Number plate at the back.
  b.setColor(kPlate);
  b.box({0.0f, 0.68f, kRearZ - 0.015f}, {0.36f, 0.14f, 0.02f});
}

void buildCanopy(MeshBuilder& b, const engine::Matrix4x4& base, const RickshawLook& look) {
  b.setTransform(base);
  b.setColor(look.canopy);
  // The domed roof, then the canvas back and rear quarters.
  along(b, base,
        {{-0.69f, kRoofLow}, {0.69f, kRoofLow}, {0.69f, 1.77f}, {0.52f, kRoofHigh}, {-0.52f, kRoofHigh}, {-0.69f, 1.77f}},
        kRearZ - 0.04f, 1.02f);
  b.box({0.0f, (kBelt + kRoofLow) * 0.5f + 0.02f, kRearZ + 0.02f}, {kWidth, kRoofLow - kBelt, 0.04f});
  for (float side : {-1.0f, 1.0f}) {
    across(b, base, {{kRearZ, kBelt}, {-0.78f, kBelt}, {-0.62f, kRoofLow}, {kRearZ, kRoofLow}}, 0.04f,
           side * (kWidth * 0.5f - 0.02f));
  }
  // Posts: behind the driver and the windscreen frame.
  b.setColor(Color::fromHex(0x2B2B2B));
  for (float x : {-0.6f, 0.6f}) b.box({x, (kBelt + kRoofLow) * 0.5f, -0.16f}, {0.05f, kRoofLow - kBelt, 0.05f});
  for (float x : {-0.4f, 0.4f}) {
    b.setTransform(base * engine::Matrix4x4::trs({x * 1.2f, 1.5f, 1.0f}, Quaternion::euler(-6.0f, 0.0f, 0.0f), Vector3::one()));
    b.box(Vector3::zero(), {0.05f, 0.42f, 0.05f});
  }
  b.setTransform(base);
  // Trim piping along the roof's edge.
  b.setColor(look.trim);
  const float roofLength = 1.02f - (kRearZ - 0.04f), roofMid = (1.02f + kRearZ - 0.04f) * 0.5f;
  for (float x : {-0.695f, 0.695f}) b.box({x, kRoofLow + 0.01f, roofMid}, {0.03f, 0.06f, roofLength + 0.02f});
  for (float z : {kRearZ - 0.05f, 1.03f}) b.box({0.0f, kRoofLow + 0.01f, z}, {1.42f, 0.06f, 0.03f});
  // Side mirrors on stalks.
  b.setColor(Color::fromHex(0x202020));
  for (float x : {-0.62f, 0.62f}) {
    b.box({x, 1.5f, 1.02f}, {0.2f, 0.02f, 0.02f});
    b.roundedBox({x * 1.2f, 1.5f, 1.02f}, {0.1f, 0.14f, 0.04f}, 0.02f);
  }
}

void buildWheel(MeshBuilder& b, float radius, float xOffset, bool rear) {
  b.resetTransform();
  const float width = rear ? 0.14f : 0.12f;
  b.setColor(kTyre);
  b.cylinder({xOffset, 0.0f, 0.0f}, radius, width, 14, Axis::X);
  b.setColor(kChrome);
  b.cylinder({xOffset, 0.0f, 0.0f}, radius * 0.58f, width + 0.01f, 10, Axis::X);
  b.setColor(Color::fromHex(0x8F959C));
  b.cylinder({xOffset, 0.0f, 0.0f}, radius * 0.22f, width + 0.03f, 8, Axis::X);
  // Tread blocks, so a turning wheel shows that it turns.
  b.setColor(Color::fromHex(0x3A3A3C));
  for (int i = 0; i < 6; ++i) {
    b.setTransform(engine::Matrix4x4::trs({xOffset, 0.0f, 0.0f}, Quaternion::euler(static_cast<float>(i) * 60.0f, 0.0f, 0.0f),
                                          Vector3::one()));
    b.box({0.0f, radius - 0.005f, 0.0f}, {width + 0.01f, 0.02f, 0.06f});
  }
  b.resetTransform();
}

// A point of the rickshaw's own space, in the body's space.
Vector3 onBody(const SceneObject& root, const SceneObject& body, Vector3 rootPoint) {
  return body.transform().inverseTransformPoint(root.transform().transformPoint(rootPoint));
}

void dressShell(SceneObject& root, SceneObject& body, const RickshawLook& look) {
  SceneObject& canopy = child(body, "Canopy");
  // The hull is drawn on a child of the body, not on the body itself: the
  // body carries the collider, so the chassis lean moves only its children,
  // and the hull has to lean with the roof, lamps and driver it holds.
  SceneObject& shell = child(body, "Hull");

  MeshBuilder hull;
  buildHull(hull, rootToLocal(root, shell), look);
  attach(shell, hull, plain());
  MeshBuilder roof;
  buildCanopy(roof, rootToLocal(root, canopy), look);
  attach(canopy, roof, plain());

  // The windscreen, see-through so the driver shows.
  SceneObject& glass = child(body, "Windscreen");
  MeshBuilder screen;
  screen.setTransform(rootToLocal(root, glass));
  screen.setColor(Color::white());
  screen.quad({-0.46f, 1.3f, 1.04f}, {-0.5f, 1.68f, 1.0f}, {0.5f, 1.68f, 1.0f}, {0.46f, 1.3f, 1.04f});
  attach(glass, screen, std::make_shared<engine::Material>(engine::Material::colored(kGlass)));
}

void dressHandlebar(SceneObject& root, SceneObject& body, const RickshawLook& look) {
  // The handlebar turns about its column, which leans back towards the driver.
  SceneObject& steering = child(body, "SteeringWheel");
  steering.transform().setLocalPosition(onBody(root, body, kHandlebarPivot));
  steering.transform().setLocalRotation(Quaternion::euler(kHandlebarRakeDegrees, 0.0f, 0.0f));
  MeshBuilder bar;
  bar.setColor(kChrome);
  bar.cylinder({0.0f, -0.12f, 0.0f}, 0.025f, 0.24f, 8, Axis::Y);
  bar.cylinder({0.0f, 0.0f, 0.0f}, 0.02f, 0.62f, 8, Axis::X);
  bar.setColor(Color::fromHex(0x151515));
  bar.cylinder({-0.27f, 0.0f, 0.0f}, 0.03f, 0.12f, 8, Axis::X);
  bar.cylinder({0.27f, 0.0f, 0.0f}, 0.03f, 0.12f, 8, Axis::X);
  bar.setColor(look.trim);
  bar.roundedBox({0.0f, 0.03f, 0.0f}, {0.12f, 0.06f, 0.08f}, 0.015f);
  attach(steering, bar, plain());
}

// The beam that lights the road ahead, aimed a little down from the
// headlamp. It is built switched off, as levels start by day; the day and
// night switch turns it on and off.
void dressHeadlampBeam(SceneObject& root, SceneObject& body, SceneObject& lamps) {
  const bool fresh = lamps.transform().find(kBeamName) == nullptr;
  SceneObject& beam = child(lamps, kBeamName);
  beam.transform().setLocalPosition(onBody(root, body, kHeadlampAt));
  beam.transform().setLocalRotation(Quaternion::euler(kBeamDipDegrees, 0.0f, 0.0f));
  auto* light = beam.getComponent<engine::Light>();
  if (!light) light = &beam.addComponent<engine::Light>(engine::LightType::Spot);
  light->color = kHeadlampColor;
  light->intensity = kBeamIntensity;
  light->range = kBeamRangeMetres;
  light->spotAngle = kBeamConeDegrees;
  if (fresh) beam.setActive(false);
}

MeshBuilder lampMesh(const LampPlacement& lamp) {
  MeshBuilder m;
  m.setColor(Color::white());
  if (lamp.shape == LampShape::Round) {
    m.cylinder({0.0f, 0.0f, -0.03f}, lamp.size + 0.025f, 0.05f, 14, Axis::Z);
    m.sphere({0.0f, 0.0f, 0.0f}, lamp.size, 4, 12);
  } else {
    m.roundedBox(Vector3::zero(), {lamp.size * 1.6f, lamp.size, 0.04f}, 0.01f);
  }
  return m;
}

// The lamps group, "Light": the beam first, then every lamp, each its own
// object and material so it can light, dim or flash alone.
void dressLamps(SceneObject& root, SceneObject& body) {
  SceneObject& lamps = child(body, kLampGroupName);
  dressHeadlampBeam(root, body, lamps);
  for (const LampPlacement& lamp : kLamps) {
    SceneObject& o = child(lamps, lamp.name);
    o.transform().setLocalPosition(onBody(root, body, lamp.at));
    const float glow = lamp.shape == LampShape::Round ? kRoundLampGlow : kFlatLampGlow;
    attach(o, lampMesh(lamp), glowing(lamp.color, glow));
  }
  // The headlamp's chrome ring.
  MeshBuilder ring;
  ring.setTransform(rootToLocal(root, body));
  ring.setColor(kChrome);
  ring.cylinder(kBezelAt, 0.15f, 0.06f, 14, Axis::Z);
  attach(child(body, "Headlight Bezel"), ring, plain());
}

void dressWheels(SceneObject& root, float wheelRadius) {
  // The single front wheel sits between the two front wheel slots.
  SceneObject& wheels = child(root, "Wheel Models");
  const char* names[4] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
  engine::Transform* slots[4];
  for (int i = 0; i < 4; ++i) slots[i] = wheels.transform().find(names[i]);
  // A drivable rickshaw's wheels are drawn at its colliders' size.
  float radius = wheelRadius;
  if (engine::Transform* collider = root.transform().find("Wheel Colliders/RearLeftWheel"))
    if (const auto* wc = collider->sceneObject().getComponent<engine::WheelCollider>()) radius = wc->radius;
  if (slots[0]) {
    const float half = slots[1] ? (slots[1]->localPosition().x - slots[0]->localPosition().x) * 0.5f : 0.0f;
    MeshBuilder w;
    buildWheel(w, radius, half, false);
    attach(slots[0]->sceneObject(), w, plain());
  }
  for (int i = 2; i < 4; ++i) {
    if (!slots[i]) continue;
    MeshBuilder w;
    buildWheel(w, radius, 0.0f, true);
    attach(slots[i]->sceneObject(), w, plain());
  }
}

}  // namespace

RickshawLook lookOf(engine::Scene& scene, int index) {
  RickshawLook look;
  const auto* catalog = scene.engine().services().find<packages::PlayerCarCatalog>();
  if (catalog && index >= 0 && static_cast<std::size_t>(index) < catalog->cars.size()) {
    look.paint = catalog->cars[static_cast<std::size_t>(index)].paint;
    look.trim = catalog->cars[static_cast<std::size_t>(index)].trim;
  }
  return look;
}

void dressRickshaw(SceneObject& root, int catalogueIndex, float wheelRadius) {
  dressRickshaw(root, lookOf(root.scene(), catalogueIndex), wheelRadius);
}

void dressRickshaw(SceneObject& root, const RickshawLook& look, float wheelRadius) {
  SceneObject& body = child(root, "Body");
  dressShell(root, body, look);
  dressHandlebar(root, body, look);
  dressLamps(root, body);
  dressWheels(root, wheelRadius);
  castGroundShadow(root, kShadowHalfSize, kVehicleShadowDarkness);
}

SceneObject& buildRickshawModel(engine::Scene& scene, const std::string& name, const RickshawLook& look) {
  // The same skeleton the vehicle builder makes, at the classic's proportions,
  // with the wheels down on the ground as the springs would settle them.
  SceneObject& root = scene.createObject(name);
  SceneObject& body = scene.createObject("Body", &root.transform());
  body.transform().setLocalPosition({0.0f, 0.925f, 0.0f});
  SceneObject& canopy = scene.createObject("Canopy", &body.transform());
  canopy.transform().setLocalPosition({0.0f, 0.3375f, -0.1f});
  SceneObject& wheels = scene.createObject("Wheel Models", &root.transform());
  const struct {
    const char* name;
    Vector3 at;
  } corners[4] = {{"FrontLeftWheel", {-0.06f, 0.2f, 0.975f}},
                  {"FrontRightWheel", {0.06f, 0.2f, 0.975f}},
                  {"RearLeftWheel", {-0.56f, 0.2f, -0.975f}},
                  {"RearRightWheel", {0.56f, 0.2f, -0.975f}}};
  for (const auto& c : corners) scene.createObject(c.name, &wheels.transform()).transform().setLocalPosition(c.at);
  dressRickshaw(root, look, 0.2f);
  return root;
}

}  // namespace content::models
