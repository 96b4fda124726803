#include "content/models/PersonModel.h"

#include <memory>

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
using engine::Vector3;

PersonLook driverLook(int index) {
  PersonLook l;
  switch (((index % 3) + 3) % 3) {
    case 0:  // a khaki uniform shirt and a cap
      l.shirt = Color::fromHex(0xC8B27A);
      l.trousers = Color::fromHex(0x4A4038);
      l.headwear = 1;
      l.headwearColor = Color::fromHex(0x2B5FA8);
      break;
    case 1:  // a check shirt and a saffron turban
      l.skin = Color::fromHex(0xA8714B);
      l.shirt = Color::fromHex(0x3B8ED0);
      l.trousers = Color::fromHex(0x2B2B2B);
      l.headwear = 2;
      l.headwearColor = Color::fromHex(0xF4A300);
      break;
    default:  // a green kurta, long hair and a scarf
      l.skin = Color::fromHex(0xC99470);
      l.shirt = Color::fromHex(0x2E9E4F);
      l.trousers = Color::fromHex(0xF5E6C8);
      l.headwear = 3;
      l.headwearColor = Color::fromHex(0xE8709A);
      break;
  }
  return l;
}

PersonLook passengerLook(int index) {
  const Color shirts[6] = {Color::fromHex(0xE53935), Color::fromHex(0xFDD835), Color::fromHex(0x8E24AA),
                           Color::fromHex(0x00897B), Color::fromHex(0xFB8C00), Color::fromHex(0xF5F5F5)};
  const Color skins[4] = {Color::fromHex(0xB9835A), Color::fromHex(0x8D5B3C), Color::fromHex(0xD2A27C),
                          Color::fromHex(0xA06A48)};
  const int i = index < 0 ? -index : index;
  PersonLook l;
  l.shirt = shirts[i % 6];
  l.skin = skins[(i / 2) % 4];
  l.trousers = (i % 3 == 0) ? Color::fromHex(0x3A3F55) : Color::fromHex(0x5D4037);
  l.headwear = (i % 4 == 1) ? 3 : (i % 5 == 2 ? 1 : 0);
  l.headwearColor = shirts[(i + 3) % 6];
  return l;
}

namespace {

void person(MeshBuilder& b, const PersonLook& look, bool seated) {
  // Proportions of a 1.7 m figure; seated, the hips sit at the origin.
  const float hip = seated ? 0.0f : 0.86f;
  // Legs.
  b.setColor(look.trousers);
  for (float x : {-0.1f, 0.1f}) {
    if (seated) {
      b.box({x, 0.07f, 0.22f}, {0.15f, 0.14f, 0.46f});
      b.box({x, -0.22f, 0.43f}, {0.13f, 0.46f, 0.14f});
    } else {
      b.box({x, hip * 0.5f, 0.0f}, {0.15f, hip, 0.16f});
    }
  }
  b.setColor(Color::fromHex(0x2A211C));
  for (float x : {-0.1f, 0.1f}) b.box({x, seated ? -0.44f : 0.04f, seated ? 0.48f : 0.04f}, {0.14f, 0.08f, 0.26f});
  // Body and arms, reaching forward when seated (hands on the handlebar).
  b.setColor(look.shirt);
  b.roundedBox({0.0f, hip + 0.3f, 0.0f}, {0.42f, 0.6f, 0.24f}, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    if (seated) {
      b.setTransform(Vector3{side * 0.26f, hip + 0.5f, 0.05f}, Quaternion::euler(-70.0f, 0.0f, side * -8.0f));
      b.box({0.0f, -0.25f, 0.0f}, {0.11f, 0.52f, 0.11f});
      b.setColor(look.skin);
      b.box({0.0f, -0.55f, 0.0f}, {0.1f, 0.1f, 0.1f});
      b.setColor(look.shirt);
      b.resetTransform();
    } else {
      b.box({side * 0.27f, hip + 0.28f, 0.0f}, {0.11f, 0.56f, 0.12f});
      b.setColor(look.skin);
      b.box({side * 0.27f, hip - 0.04f, 0.0f}, {0.1f, 0.1f, 0.1f});
      b.setColor(look.shirt);
    }
  }
  // Neck and head.
  b.setColor(look.skin);
  b.cylinder({0.0f, hip + 0.64f, 0.0f}, 0.06f, 0.1f, 6, Axis::Y);
  b.sphere({0.0f, hip + 0.8f, 0.0f}, 0.13f, 5, 8);
  b.setColor(Color::fromHex(0x141414));
  for (float x : {-0.045f, 0.045f}) b.box({x, hip + 0.82f, 0.12f}, {0.025f, 0.025f, 0.02f});
  b.setColor(look.hair);
  b.roundedBox({0.0f, hip + 0.89f, -0.02f}, {0.25f, 0.08f, 0.25f}, 0.03f);
  switch (look.headwear) {
    case 1:
      b.setColor(look.headwearColor);
      b.cylinder({0.0f, hip + 0.93f, 0.0f}, 0.14f, 0.07f, 10, Axis::Y);
      b.box({0.0f, hip + 0.9f, 0.14f}, {0.22f, 0.02f, 0.12f});
      break;
    case 2:
      b.setColor(look.headwearColor);
      b.sphere({0.0f, hip + 0.92f, -0.01f}, 0.15f, 4, 8);
      b.cylinder({0.0f, hip + 0.9f, 0.0f}, 0.145f, 0.09f, 10, Axis::Y);
      break;
    case 3:
      b.setColor(look.hair);
      b.box({0.0f, hip + 0.7f, -0.12f}, {0.24f, 0.36f, 0.06f});
      b.setColor(look.headwearColor);
      b.box({0.0f, hip + 0.58f, 0.02f}, {0.46f, 0.06f, 0.28f});
      break;
    default:
      break;
  }
}

}  // namespace

void dressPerson(engine::SceneObject& object, const PersonLook& look, bool seated) {
  MeshBuilder b;
  person(b, look, seated);
  auto mesh = b.buildShared(object.name());
  if (auto* r = object.getComponent<engine::MeshRenderer>()) r->setMesh(mesh);
  else object.addComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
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
