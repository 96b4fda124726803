#include "content/models/PersonModel.h"
#include "content/models/GroundShadow.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/MeshBuilder.h"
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
using Figure = PersonLook::Figure;
using Dress = PersonLook::Dress;
using Head = PersonLook::Head;

PersonLook driverLook(int index) {
  PersonLook l;
  switch (((index % 3) + 3) % 3) {
    case 0:  // Kelmi: the driver's khaki uniform, a blue cap and a moustache
      l.shirt = Color::fromHex(0xC8B27A);
      l.trousers = Color::fromHex(0x4A4038);
      l.head = Head::Cap;
      l.headwear = Color::fromHex(0x2B5FA8);
      l.moustache = true;
      break;
    case 1:  // Ostra: a pink kurta with a golden dupatta, her hair in a long braid
      l.figure = Figure::Woman;
      l.dress = Dress::Kurta;
      l.head = Head::Braid;
      l.skin = Color::fromHex(0xC99470);
      l.shirt = Color::fromHex(0xD81B60);
      l.trousers = Color::fromHex(0xF5E6C8);
      l.drape = Color::fromHex(0xF4B400);
      l.headwear = Color::fromHex(0xF4B400);
      break;
    default:  // Zuvan: a blue shirt, a saffron turban and a full beard
      l.skin = Color::fromHex(0xA8714B);
      l.shirt = Color::fromHex(0x3B8ED0);
      l.trousers = Color::fromHex(0x2B2B2B);
      l.head = Head::Turban;
      l.headwear = Color::fromHex(0xE65C00);
      l.moustache = true;
      l.beard = true;
      break;
  }
  return l;
}

PersonLook passengerLook(int index) {
  const Color shirts[6] = {Color::fromHex(0xE53935), Color::fromHex(0xFDD835), Color::fromHex(0x8E24AA),
                           Color::fromHex(0x00897B), Color::fromHex(0xFB8C00), Color::fromHex(0xF5F5F5)};
  const Color drapes[6] = {Color::fromHex(0x1E88E5), Color::fromHex(0xD81B60), Color::fromHex(0x43A047),
                           Color::fromHex(0xF4511E), Color::fromHex(0x6A1B9A), Color::fromHex(0xFFB300)};
  const Color skins[4] = {Color::fromHex(0xB9835A), Color::fromHex(0x8D5B3C), Color::fromHex(0xD2A27C),
                          Color::fromHex(0xA06A48)};
  const Color trousers[3] = {Color::fromHex(0x3A3F55), Color::fromHex(0x5D4037), Color::fromHex(0xE8E0CC)};
  const Color grey = Color::fromHex(0xB8B8B8);
  // Men and women take turns; k counts within each.
  const unsigned long long i = static_cast<unsigned long long>(std::llabs(static_cast<long long>(index)));
  const unsigned long long k = i / 2;
  PersonLook l;
  l.skin = skins[(k + i) % 4];
  if (i % 2 == 0) {
    const Head heads[4] = {Head::Bare, Head::Cap, Head::Turban, Head::Bare};
    l.head = heads[k % 4];
    l.shirt = shirts[k % 6];
    l.trousers = trousers[k % 3];
    l.headwear = drapes[(k + 2) % 6];
    l.moustache = k % 3 != 1;
    l.beard = l.head == Head::Turban || k % 5 == 4;
    if (k % 4 == 3) l.hair = grey;  // an old man, white-haired
  } else {
    l.figure = Figure::Woman;
    l.dress = k % 2 == 0 ? Dress::Sari : Dress::Kurta;
    l.head = k % 3 == 1 ? Head::Headscarf : Head::Braid;
    l.shirt = shirts[(k + 3) % 6];
    l.drape = drapes[k % 6];
    l.trousers = trousers[(k + 2) % 3];
    l.headwear = drapes[(k + 3) % 6];
    if (k % 4 == 3) l.hair = grey;
  }
  return l;
}

namespace {

constexpr Color kShoe = Color::fromHex(0x2A211C);
constexpr Color kEye = Color::fromHex(0x141414);
constexpr Color kGold = Color::fromHex(0xE2B33C);
constexpr Color kBindi = Color::fromHex(0xC8102E);

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A side-on trapezoid (x, y) pulled along z, centred on z = 0: a flared skirt or tunic.
void flare(MeshBuilder& b, float y0, float halfBottom, float y1, float halfTop, float depth) {
  b.setTransform(Vector3{0.0f, 0.0f, -depth * 0.5f});
  b.extrude(std::vector<Vector2>{{-halfBottom, y0}, {halfBottom, y0}, {halfTop, y1}, {-halfTop, y1}}, depth);
  b.resetTransform();
}

void legs(MeshBuilder& b, const PersonLook& look, bool seated, float hip) {
  b.setColor(look.trousers);
  for (float x : {-0.1f, 0.1f}) {
    if (seated) {
      b.box({x, 0.07f, 0.22f}, {0.15f, 0.14f, 0.46f});
      b.box({x, -0.22f, 0.43f}, {0.13f, 0.46f, 0.14f});
    } else {
      b.box({x, hip * 0.5f, 0.0f}, {0.15f, hip, 0.16f});
    }
  }
  b.setColor(look.figure == Figure::Woman ? Color::fromHex(0x6B3F2A) : kShoe);
  for (float x : {-0.1f, 0.1f}) b.box({x, seated ? -0.44f : 0.04f, seated ? 0.48f : 0.04f}, {0.14f, 0.08f, 0.26f});
}

// What hangs below the waist: a kurta's tunic, a sari's skirt.
void skirts(MeshBuilder& b, const PersonLook& look, bool seated, float hip) {
  if (look.dress == Dress::Kurta) {
    b.setColor(look.shirt);
    if (seated) {
      b.box({0.0f, 0.16f, 0.16f}, {0.42f, 0.05f, 0.44f});
      for (float side : {-1.0f, 1.0f}) b.box({side * 0.2f, 0.06f, 0.14f}, {0.03f, 0.2f, 0.4f});
    } else {
      flare(b, hip - 0.36f, 0.22f, hip + 0.02f, 0.195f, 0.27f);
    }
  } else if (look.dress == Dress::Sari) {
    b.setColor(look.drape);
    if (seated) {
      b.box({0.0f, 0.155f, 0.2f}, {0.44f, 0.07f, 0.5f});
      b.box({0.0f, -0.19f, 0.45f}, {0.4f, 0.44f, 0.2f});
      b.setColor(kGold);
      b.box({0.0f, -0.39f, 0.45f}, {0.41f, 0.04f, 0.21f});
    } else {
      flare(b, 0.03f, 0.25f, hip + 0.04f, 0.19f, 0.3f);
      b.setColor(kGold);
      b.box({0.0f, 0.06f, 0.0f}, {0.505f, 0.05f, 0.31f});
    }
  }
}

// Sleeve and hand hanging from the shoulder at the current transform's origin.
void arm(MeshBuilder& b, const PersonLook& look) {
  b.setColor(look.shirt);
  b.box({0.0f, -0.26f, 0.0f}, {0.11f, 0.54f, 0.12f});
  b.setColor(look.skin);
  b.box({0.0f, -0.58f, 0.0f}, {0.1f, 0.1f, 0.1f});
  if (look.figure == Figure::Woman) {
    b.setColor(kGold);
    b.cylinder({0.0f, -0.5f, 0.0f}, 0.066f, 0.03f, 8, Axis::Y);
  }
}

// A standing leg and its shoe hanging from the hip at the origin.
void leg(MeshBuilder& b, const PersonLook& look, float hip) {
  b.setColor(look.trousers);
  b.box({0.0f, -hip * 0.5f, 0.0f}, {0.15f, hip, 0.16f});
  b.setColor(look.figure == Figure::Woman ? Color::fromHex(0x6B3F2A) : kShoe);
  b.box({0.0f, 0.04f - hip, 0.04f}, {0.14f, 0.08f, 0.26f});
}

// How a seated figure holds its arms: out to a handlebar, or hands in the lap.
enum class Hands { Handlebar, Lap };
constexpr float kHandlebarArmPitch = -70.0f;
constexpr float kLapArmPitch = -45.0f;

void torso(MeshBuilder& b, const PersonLook& look, bool seated, float hip, float shoulders, bool withArms = true,
           Hands hands = Hands::Handlebar) {
  b.setColor(look.shirt);
  b.roundedBox({0.0f, hip + 0.3f, 0.0f}, {shoulders, 0.6f, look.figure == Figure::Woman ? 0.22f : 0.24f}, 0.05f);
  const float armX = shoulders * 0.5f + 0.06f;
  // Arms reach forward when seated (hands on the handlebar).
  for (float side : {-1.0f, 1.0f}) {
    if (!withArms) break;
    const float pitch = hands == Hands::Lap ? kLapArmPitch : kHandlebarArmPitch;
    if (seated) b.setTransform(Vector3{side * (armX - 0.01f), hip + 0.5f, 0.05f}, Quaternion::euler(pitch, 0.0f, side * -8.0f));
    else b.setTransform(Vector3{side * armX, hip + 0.56f, 0.0f});
    arm(b, look);
    b.resetTransform();
  }
  // A dupatta across the chest, a sari's pallu over the left shoulder and down the back.
  if (look.dress == Dress::Kurta) {
    b.setColor(look.drape);
    b.setTransform(Vector3{0.0f, hip + 0.32f, 0.0f}, Quaternion::euler(0.0f, 0.0f, 32.0f));
    b.box(Vector3::zero(), {0.1f, 0.7f, 0.26f});
    b.resetTransform();
    b.roundedBox({0.0f, hip + 0.6f, 0.0f}, {shoulders - 0.06f, 0.06f, 0.26f}, 0.02f);
  } else if (look.dress == Dress::Sari) {
    b.setColor(look.drape);
    b.setTransform(Vector3{0.0f, hip + 0.3f, 0.0f}, Quaternion::euler(0.0f, 0.0f, -28.0f));
    b.box(Vector3::zero(), {0.15f, 0.74f, 0.26f});
    b.resetTransform();
    b.box({-0.1f, hip + 0.3f, -0.125f}, {0.16f, 0.56f, 0.02f});
  }
}

// Neck, face and hair, with a woman's bindi and earrings.
void face(MeshBuilder& b, const PersonLook& look, float hip) {
  b.setColor(look.skin);
  b.cylinder({0.0f, hip + 0.64f, 0.0f}, 0.06f, 0.1f, 6, Axis::Y);
  b.sphere({0.0f, hip + 0.8f, 0.0f}, 0.13f, 5, 8);
  b.setColor(kEye);
  for (float x : {-0.045f, 0.045f}) b.box({x, hip + 0.82f, 0.12f}, {0.025f, 0.025f, 0.02f});
  b.setColor(look.hair);
  if (look.beard) b.roundedBox({0.0f, hip + 0.715f, 0.045f}, {0.22f, 0.12f, 0.17f}, 0.04f);
  if (look.moustache) b.box({0.0f, hip + 0.755f, 0.12f}, {0.1f, 0.026f, 0.03f});

  const bool longHair = look.head == Head::Braid || look.head == Head::Headscarf;
  if (!longHair) {
    b.roundedBox({0.0f, hip + 0.89f, -0.02f}, {0.25f, 0.08f, 0.25f}, 0.03f);
  } else {
    // Hair drawn back from a hairline above the eyes, falling behind the ears.
    b.roundedBox({0.0f, hip + 0.895f, -0.015f}, {0.285f, 0.09f, 0.285f}, 0.035f);
    for (float x : {-0.125f, 0.125f}) b.box({x, hip + 0.8f, -0.03f}, {0.045f, 0.17f, 0.2f});
    b.box({0.0f, hip + 0.79f, -0.1f}, {0.26f, 0.22f, 0.08f});
  }
  if (look.figure == Figure::Woman) {
    b.setColor(kBindi);
    b.box({0.0f, hip + 0.855f, 0.121f}, {0.022f, 0.022f, 0.012f});
    b.setColor(kGold);
    for (float x : {-0.132f, 0.132f}) b.sphere({x, hip + 0.755f, 0.0f}, 0.018f, 3, 6);
  }
}

// What the head wears: a cap, a turban, a braid or a scarf.
void headwear(MeshBuilder& b, const PersonLook& look, float hip) {
  switch (look.head) {
    case Head::Cap:
      b.setColor(look.headwear);
      b.cylinder({0.0f, hip + 0.93f, 0.0f}, 0.14f, 0.07f, 10, Axis::Y);
      b.box({0.0f, hip + 0.9f, 0.14f}, {0.22f, 0.02f, 0.12f});
      break;
    case Head::Turban:
      // Wrapped bands, the upper one tilted back, a rounded crown and a pleat
      // across the front: cloth, not a helmet.
      b.setColor(look.headwear);
      b.cylinder({0.0f, hip + 0.885f, -0.005f}, 0.148f, 0.07f, 10, Axis::Y);
      b.setTransform(Vector3{0.0f, hip + 0.94f, -0.02f}, Quaternion::euler(-12.0f, 0.0f, 0.0f));
      b.cylinder(Vector3::zero(), 0.135f, 0.07f, 10, Axis::Y);
      b.resetTransform();
      b.sphere({0.0f, hip + 0.965f, -0.035f}, 0.105f, 4, 8);
      b.setColor(shade(look.headwear, 0.8f));
      b.setTransform(Vector3{0.0f, hip + 0.915f, 0.135f}, Quaternion::euler(-14.0f, 0.0f, 38.0f));
      b.box(Vector3::zero(), {0.04f, 0.15f, 0.02f});
      b.resetTransform();
      break;
    case Head::Braid:
      b.setColor(look.hair);
      for (int s = 0; s < 5; ++s) b.sphere({0.0f, hip + 0.68f - 0.07f * static_cast<float>(s), -0.15f}, 0.045f, 3, 6);
      b.setColor(look.headwear);
      b.box({0.0f, hip + 0.34f, -0.15f}, {0.05f, 0.06f, 0.04f});
      break;
    case Head::Headscarf:
      // Drawn over the head and down to the shoulders, leaving the face.
      b.setColor(look.headwear);
      b.roundedBox({0.0f, hip + 0.915f, -0.02f}, {0.31f, 0.1f, 0.31f}, 0.04f);
      for (float x : {-0.145f, 0.145f}) b.box({x, hip + 0.78f, -0.03f}, {0.04f, 0.27f, 0.26f});
      b.box({0.0f, hip + 0.74f, -0.15f}, {0.31f, 0.34f, 0.05f});
      break;
    case Head::Bare:
      break;
  }
}

void head(MeshBuilder& b, const PersonLook& look, float hip) {
  face(b, look, hip);
  headwear(b, look, hip);
}

void person(MeshBuilder& b, const PersonLook& look, bool seated, Hands hands = Hands::Handlebar) {
  // Proportions of a 1.7 m man, a little less for a woman; seated, the hips
  // sit at the origin.
  const bool woman = look.figure == Figure::Woman;
  const float hip = seated ? 0.0f : (woman ? 0.84f : 0.86f);
  const float shoulders = woman ? 0.37f : 0.42f;
  legs(b, look, seated, hip);
  skirts(b, look, seated, hip);
  torso(b, look, seated, hip, shoulders, true, hands);
  head(b, look, hip);
}

constexpr float kHipX = 0.1f;
constexpr float kShoulderDrop = 0.56f;

float standingHip(const PersonLook& look) { return look.figure == Figure::Woman ? 0.84f : 0.86f; }
float shoulderWidth(const PersonLook& look) { return look.figure == Figure::Woman ? 0.37f : 0.42f; }

void meshOn(engine::SceneObject& object, const MeshBuilder& b) {
  auto mesh = b.buildShared(object.name());
  if (auto* r = object.getComponent<engine::MeshRenderer>()) r->setMesh(mesh);
  else object.addComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
}

// A limb object under the figure, its origin at the joint it swings from.
engine::SceneObject& limb(engine::SceneObject& figure, const char* name, Vector3 joint) {
  engine::Transform* existing = figure.transform().find(name);
  engine::SceneObject& o = existing ? existing->sceneObject() : figure.scene().createObject(name, &figure.transform());
  o.transform().setLocalPosition(joint);
  o.transform().setLocalRotation(Quaternion::identity());
  return o;
}

}  // namespace

WalkingLimbs dressWalkingPerson(engine::SceneObject& object, const PersonLook& look) {
  const float hip = standingHip(look);
  const float shoulders = shoulderWidth(look);
  MeshBuilder trunk;
  skirts(trunk, look, false, hip);
  torso(trunk, look, false, hip, shoulders, false);
  head(trunk, look, hip);
  meshOn(object, trunk);
  castGroundShadow(object, kPersonShadowHalfSize, kPersonShadowDarkness);

  WalkingLimbs limbs;
  MeshBuilder legMesh;
  leg(legMesh, look, hip);
  limbs.leftLeg = &limb(object, "LeftLeg", {-kHipX, hip, 0.0f});
  limbs.rightLeg = &limb(object, "RightLeg", {kHipX, hip, 0.0f});
  MeshBuilder armMesh;
  arm(armMesh, look);
  const float armX = shoulders * 0.5f + 0.06f;
  limbs.leftArm = &limb(object, "LeftArm", {-armX, hip + kShoulderDrop, 0.0f});
  limbs.rightArm = &limb(object, "RightArm", {armX, hip + kShoulderDrop, 0.0f});
  for (engine::SceneObject* o : {limbs.leftLeg, limbs.rightLeg}) meshOn(*o, legMesh);
  for (engine::SceneObject* o : {limbs.leftArm, limbs.rightArm}) meshOn(*o, armMesh);
  return limbs;
}

void dressPerson(engine::SceneObject& object, const PersonLook& look, bool seated) {
  MeshBuilder b;
  person(b, look, seated);
  auto mesh = b.buildShared(object.name());
  if (auto* r = object.getComponent<engine::MeshRenderer>()) r->setMesh(mesh);
  else object.addComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
  // A seated figure sits in something that casts the shadow already.
  if (!seated) castGroundShadow(object, kPersonShadowHalfSize, kPersonShadowDarkness);
}

void dressRider(engine::SceneObject& object, const PersonLook& look) {
  MeshBuilder b;
  person(b, look, true, Hands::Lap);
  meshOn(object, b);
}

engine::SceneObject& seatDriver(engine::SceneObject& rickshawRoot, int driverIndex) {
  engine::Transform* body = rickshawRoot.transform().find("Body");
  engine::Transform& parent = body ? *body : rickshawRoot.transform();
  engine::Transform* existing = parent.find("Driver");
  engine::SceneObject& driver = existing ? existing->sceneObject() : rickshawRoot.scene().createObject("Driver", &parent);
  // On the saddle, in the rickshaw's own space, a little smaller than life
  // so the head clears the low roof as a real driver ducks under it.
  driver.transform().setLocalPosition(
      parent.inverseTransformPoint(rickshawRoot.transform().transformPoint({0.0f, 0.86f, 0.3f})));
  driver.transform().setLocalRotation(Quaternion::identity());
  driver.transform().setLocalScale({0.75f, 0.75f, 0.75f});
  dressPerson(driver, driverLook(driverIndex), true);
  return driver;
}

}  // namespace content::models
