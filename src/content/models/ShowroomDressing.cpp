#include "content/models/ShowroomDressing.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/models/Props.h"
#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace content::models {

using engine::Axis;
using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Pastel plaster for the shop fronts and the bright awnings over them.
constexpr Color kPlasters[] = {Color::fromHex(0xF6C9A8), Color::fromHex(0xB9E0D2), Color::fromHex(0xF3E3A1),
                               Color::fromHex(0xD7C4EC), Color::fromHex(0xF4B7B7), Color::fromHex(0xC6DDF2)};
constexpr Color kAccents[] = {Color::fromHex(0xC62828), Color::fromHex(0x2E9E4F), Color::fromHex(0x3B8ED0),
                              Color::fromHex(0xF2A516), Color::fromHex(0x6A3FA0), Color::fromHex(0xE8709A)};
constexpr int kPaletteSize = 6;

// The rickshaw shows its front three-quarters to the camera behind the stand.
constexpr float kStandYawDegrees = 145.0f;
constexpr int kRimLamps = 12;

void show(SceneObject& o, const engine::MeshBuilder& b, std::shared_ptr<engine::Material> m = nullptr) {
  o.addComponent<engine::MeshRenderer>(b.buildShared(o.name()), m ? m : std::make_shared<engine::Material>());
}

void lightShowroom(engine::Scene& scene) {
  auto& settings = scene.engine().services().getOrCreate<engine::RenderSettings>();
  settings.resetToDefaults();
  settings.ambientSkyColor = Color::fromHex(0x5E6B7A);
  settings.fogStartDistance = 40.0f;
  settings.fogEndDistance = 140.0f;

  SceneObject& sun = scene.createObject("Showroom Sun");
  // From behind the camera's left shoulder, so the rickshaw's face is lit.
  sun.transform().setEulerAngles({45.0f, 35.0f, 0.0f});
  auto& key = sun.addComponent<engine::Light>(engine::LightType::Directional);
  key.color = Color::fromHex(0xFFF1D6);
  key.intensity = 0.72f;
  SceneObject& fill = scene.createObject("Showroom Fill");
  fill.transform().setEulerAngles({20.0f, -120.0f, 0.0f});
  auto& soft = fill.addComponent<engine::Light>(engine::LightType::Directional);
  soft.color = Color::fromHex(0xCFE3FF);
  soft.intensity = 0.25f;
}

void layPlaza(engine::Scene& scene) {
  engine::MeshBuilder plaza;
  plaza.setColor(Color::fromHex(0xC9B089));
  plaza.planeGrid(160.0f, 160.0f, 8, 8);
  SceneObject& ground = scene.createObject("Showroom Plaza");
  show(ground, plaza, std::make_shared<engine::Material>(engine::Material::textured("tiles", Color::white(), {40.0f, 40.0f})));
  // A terracotta ring round the stand and a kerb where the street begins.
  engine::MeshBuilder ring;
  ring.setColor(Color::fromHex(0xC8744A));
  ring.cylinder({0.0f, 0.01f, 0.0f}, 3.4f, 0.02f, 36, Axis::Y);
  ring.setColor(Color::fromHex(0xD8C7A6));
  ring.cylinder({0.0f, 0.02f, 0.0f}, 3.0f, 0.02f, 36, Axis::Y);
  ring.setColor(Color::fromHex(0x5B5F66));
  ring.box({0.0f, 0.005f, 10.5f}, {80.0f, 0.02f, 4.0f});
  ring.setColor(Color::fromHex(0xDADADA));
  ring.box({0.0f, 0.08f, 8.4f}, {80.0f, 0.16f, 0.3f});
  SceneObject& rings = scene.createObject("Showroom Rings");
  show(rings, ring);
}

// The turning stand: a stepped disc with a coloured rim, on the turntable.
void buildStandDisc(engine::Scene& scene, SceneObject& turntable) {
  engine::MeshBuilder disc;
  disc.setColor(Color::fromHex(0x3B3F46));
  disc.cylinder({0.0f, 0.06f, 0.0f}, 2.3f, 0.12f, 28, Axis::Y);
  disc.setColor(Color::fromHex(0xF2A516));
  disc.cylinder({0.0f, 0.125f, 0.0f}, 2.2f, 0.03f, 28, Axis::Y);
  disc.setColor(Color::fromHex(0xB8BEC7));
  disc.cylinder({0.0f, 0.14f, 0.0f}, 2.0f, 0.03f, 28, Axis::Y);
  // Lamps round the rim, so the stand is seen to turn.
  for (int i = 0; i < kRimLamps; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    disc.setColor(i % 2 == 0 ? Color::fromHex(0xFFF3C4) : Color::fromHex(0x3B3F46));
    disc.box({2.1f * std::sin(a), 0.145f, 2.1f * std::cos(a)}, {0.12f, 0.025f, 0.12f});
  }
  SceneObject& top = scene.createObject("Stand Disc", &turntable.transform());
  show(top, disc);
  top.transform().setLocalPosition({0.0f, -kStandTopMetres, 0.0f});
}

// A street behind the stand, seen past the rickshaw.
void buildStreet(engine::Scene& scene) {
  engine::MeshBuilder street;
  for (int i = 0; i < 9; ++i) {
    const float x = -24.0f + 6.0f * static_cast<float>(i);
    const float h = 4.5f + static_cast<float>((i * 7) % 4) * 1.2f;
    addShopFront(street, {x, 0.0f, 16.0f}, 5.6f, h, kPlasters[i % kPaletteSize], kAccents[(i + 2) % kPaletteSize]);
  }
  for (int i = 0; i < 6; ++i) {
    const float x = -17.0f + 7.0f * static_cast<float>(i);
    if (i % 2 == 0) addPalm(street, {x, 0.0f, 12.5f}, 5.5f + static_cast<float>(i % 3) * 0.6f);
    else addNeem(street, {x, 0.0f, 13.0f}, 4.2f);
  }
  addTrafficCone(street, {-3.2f, 0.0f, 2.6f});
  addTrafficCone(street, {3.4f, 0.0f, 2.2f});
  SceneObject& backdrop = scene.createObject("Showroom Street");
  show(backdrop, street);
}

// The camera can be dragged all the way round: the other three sides of
// the plaza are shops and trees too, farther off, with gaps at the corners
// where lanes lead away, so no view ends in bare paving to the horizon.
void buildFarStreets(engine::Scene& scene) {
  for (int side = 1; side < 4; ++side) {
    engine::MeshBuilder row;
    const float across = 24.0f;
    for (int i = 0; i < 5; ++i) {
      const float x = -12.0f + 6.0f * static_cast<float>(i);
      const float h = 4.8f + static_cast<float>((i * 5 + side * 3) % 4) * 1.1f;
      addShopFront(row, {x, 0.0f, across}, 5.6f, h, kPlasters[(i + side * 2) % kPaletteSize],
                   kAccents[(i + side) % kPaletteSize]);
    }
    for (float x : {-19.0f, 19.0f}) addPalm(row, {x, 0.0f, across - 1.5f}, 5.8f);
    for (int i = 0; i < 2; ++i) addNeem(row, {-7.0f + 14.0f * static_cast<float>(i), 0.0f, across - 4.0f}, 4.0f);
    SceneObject& more = scene.createObject("Showroom Street " + std::to_string(side));
    more.transform().setRotation(Quaternion::euler(0.0f, 90.0f * static_cast<float>(side), 0.0f));
    show(more, row);
  }
}

}  // namespace

void dressShowroom(engine::Scene& scene, SceneObject& stand, SceneObject& turntable, SceneObject* cameraObject) {
  if (cameraObject && !cameraObject->getComponent<engine::Camera>()) cameraObject->addComponent<engine::Camera>();
  lightShowroom(scene);
  stand.transform().setRotation(Quaternion::euler(0.0f, kStandYawDegrees, 0.0f));
  layPlaza(scene);
  buildStandDisc(scene, turntable);
  stand.transform().setPosition({0.0f, kStandTopMetres, 0.0f});
  buildStreet(scene);
  buildFarStreets(scene);
}

}  // namespace content::models
