/*
 * Models the small moving props of the town out of coloured boxes, cylinders and flat faces. Each
 * public function fills a local mesh builder around the object's origin, and a shared helper turns
 * it into a mesh renderer on that object. The sign and the windmill keep their turning part on a
 * child object with its own origin, returned so the caller can rotate it; nothing is animated
 * here. Shapes take the builder's current colour and transform, so the order of those calls
 * matters.
 */
#include "content/models/TownLifeModels.h"

#include <memory>
#include <string>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace content::models {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The mesh takes the object's name. The material comes by value and is wrapped anew on each call,
// so changing one prop's tint or scroll leaves the others alone.
void draw(engine::SceneObject& object, const MeshBuilder& mesh, engine::Material material) {
  object.addComponent<engine::MeshRenderer>(mesh.buildShared(object.name()),
                                            std::make_shared<engine::Material>(std::move(material)));
}

const Color kWood = Color::fromHex(0x8A5A33);
const Color kCanopy = Color::fromHex(0xE8A33D);
const Color kMetal = Color::fromHex(0x9AA3AD);

}  // namespace

void dressBird(engine::SceneObject& object, Color plumage) {
  MeshBuilder bird;
  bird.setColor(plumage);
  bird.box({0.0f, 0.0f, 0.0f}, {0.18f, 0.16f, 0.5f});
  // Wings swept back a little, tips raised, as a bird gliding.
  bird.setTransform({-0.3f, 0.04f, -0.02f}, Quaternion::euler(0.0f, -12.0f, -14.0f));
  bird.box(Vector3::zero(), {0.5f, 0.03f, 0.2f});
  bird.setTransform({0.3f, 0.04f, -0.02f}, Quaternion::euler(0.0f, 12.0f, 14.0f));
  bird.box(Vector3::zero(), {0.5f, 0.03f, 0.2f});
  // Without this the beak would be placed in the right wing's tilted space.
  bird.resetTransform();
  bird.setColor(Color::fromHex(0xE0A030));
  bird.cone({0.0f, 0.0f, 0.25f}, 0.05f, 0.1f, 5, engine::Axis::Z);
  draw(object, bird, engine::Material::colored(Color::white()));
}

void dressKite(engine::SceneObject& object, Color paper) {
  MeshBuilder kite;
  kite.setColor(paper);
  const Vector3 top{0.0f, 0.55f, 0.0f}, left{-0.4f, 0.1f, 0.0f}, right{0.4f, 0.1f, 0.0f}, bottom{0.0f, -0.5f, 0.0f};
  // Both faces, so the kite shows from behind as well.
  kite.triangle(top, right, left);
  kite.triangle(left, right, bottom);
  kite.triangle(top, left, right);
  kite.triangle(left, bottom, right);
  kite.setColor(Color::fromHex(0xF4F1E8));
  for (int i = 0; i < 4; ++i) kite.box({0.0f, -0.65f - 0.22f * static_cast<float>(i), 0.0f}, {0.08f, 0.16f, 0.01f});
  draw(object, kite, engine::Material::colored(Color::white()));
}

void dressBoat(engine::SceneObject& object) {
  MeshBuilder boat;
  boat.setColor(Color::fromHex(0x2E7DB5));
  boat.box({0.0f, 0.25f, 0.0f}, {1.4f, 0.5f, 4.2f});
  boat.setColor(kWood);
  boat.box({0.0f, 0.52f, 0.0f}, {1.2f, 0.06f, 3.8f});
  boat.box({0.0f, 0.55f, 2.2f}, {0.5f, 0.3f, 0.4f});
  boat.setColor(kCanopy);
  boat.box({0.0f, 1.45f, -0.3f}, {1.3f, 0.08f, 2.0f});
  boat.setColor(kWood);
  // The posts run from the deck's top at 0.55 up to 1.45, ending inside the canopy (1.41 to 1.49).
  // If the deck or canopy moves, their centre and height must follow.
  for (float x : {-0.55f, 0.55f})
    for (float z : {-1.2f, 0.6f}) boat.box({x, 1.0f, z}, {0.06f, 0.9f, 0.06f});
  draw(object, boat, engine::Material::colored(Color::white()));
}

void dressWater(engine::SceneObject& object, float length, float width) {
  MeshBuilder water;
  water.setColor(Color::white());
  water.planeGrid(length, width, 8, 1);
  constexpr float kRippleMetres = 6.0f;  // one texture width on the water
  // Repeats follow the strip's size, so ripples keep their scale: 60 m of length gives 60 / 6 = 10
  // repeats.
  engine::Material material = engine::Material::textured("noise", Color::fromHex(0x4A9CCB),
                                                         {length / kRippleMetres, width / kRippleMetres});
  // A second, coarser grain over the first: two ripples that scroll together
  // never line up into a visible tile.
  material.detailTexture.texture = "noise";
  // One detail tile covers 16.2 m by 11.4 m against 6 m by 6 m for the base, so their edges rarely
  // coincide.
  material.detailTexture.scale = {length / (kRippleMetres * 2.7f), width / (kRippleMetres * 1.9f)};
  draw(object, water, material);
}

// The pole is drawn on the object itself and only the returned child turns. The board's lower
// edge, 3.4 - 0.35 = 3.05, lies below the pole's top at 3.2, so the two stay joined.
engine::SceneObject& addTurningSign(engine::Scene& scene, engine::SceneObject& object, Color board) {
  MeshBuilder pole;
  pole.setColor(kMetal);
  pole.cylinder({0.0f, 1.6f, 0.0f}, 0.06f, 3.2f, 8);
  draw(object, pole, engine::Material::colored(Color::white()));
  engine::SceneObject& sign = scene.createObject("Board", &object.transform());
  sign.transform().setLocalPosition({0.0f, 3.4f, 0.0f});
  MeshBuilder face;
  face.setColor(board);
  face.roundedBox(Vector3::zero(), {1.6f, 0.7f, 0.12f}, 0.05f);
  face.setColor(Color::fromHex(0xFFF4D6));
  face.box({0.0f, 0.0f, 0.065f}, {1.2f, 0.3f, 0.01f});
  face.box({0.0f, 0.0f, -0.065f}, {1.2f, 0.3f, 0.01f});
  draw(sign, face, engine::Material::colored(Color::white()));
  return sign;
}

engine::SceneObject& addWindmill(engine::Scene& scene, engine::SceneObject& object) {
  constexpr float kHubHeight = 9.0f;  // metres
  MeshBuilder tower;
  tower.setColor(kMetal);
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.6f, 0.6f}) {
      tower.setTransform({x * 0.5f, kHubHeight * 0.5f, z * 0.5f}, Quaternion::euler(z * 6.0f, 0.0f, -x * 6.0f));
      tower.box(Vector3::zero(), {0.2f, kHubHeight, 0.2f});
    }
  tower.resetTransform();
  // Cross braces every few metres hold the four legs together.
  for (float y : {2.5f, 5.0f, 7.5f}) {
    const float half = 0.3f + 0.3f * (1.0f - y / kHubHeight) * 2.0f;
    tower.box({0.0f, y, -half}, {half * 2.0f, 0.12f, 0.12f});
    tower.box({0.0f, y, half}, {half * 2.0f, 0.12f, 0.12f});
    tower.box({-half, y, 0.0f}, {0.12f, 0.12f, half * 2.0f});
    tower.box({half, y, 0.0f}, {0.12f, 0.12f, half * 2.0f});
  }
  tower.setColor(Color::fromHex(0xC0392B));
  tower.box({0.0f, kHubHeight, -1.4f}, {0.06f, 0.9f, 1.2f});  // the tail vane keeps it to the wind
  tower.setColor(kMetal);
  tower.box({0.0f, kHubHeight, -0.3f}, {0.4f, 0.4f, 0.8f});
  draw(object, tower, engine::Material::colored(Color::white()));
  engine::SceneObject& rotor = scene.createObject("Rotor", &object.transform());
  // The hub is 0.3 deep, so its back sits at z 0, inside the housing that ends at 0.1, while the
  // thin blades pass 0.025 in front of it.
  rotor.transform().setLocalPosition({0.0f, kHubHeight, 0.15f});
  MeshBuilder blades;
  blades.setColor(Color::fromHex(0xFFF8E7));
  constexpr int kBlades = 4;
  for (int i = 0; i < kBlades; ++i) {
    // Quarter turns close the circle only for four blades, so a change to kBlades needs a new
    // angle. Each blade starts 0.2 from the axis, hidden in the hub of radius 0.3.
    blades.setTransform(Vector3::zero(), Quaternion::euler(0.0f, 0.0f, 90.0f * static_cast<float>(i)));
    blades.box({0.0f, 2.0f, 0.0f}, {0.7f, 3.6f, 0.05f});
  }
  blades.resetTransform();
  blades.setColor(Color::fromHex(0xC0392B));
  blades.cylinder(Vector3::zero(), 0.3f, 0.3f, 8, engine::Axis::Z);
  draw(rotor, blades, engine::Material::colored(Color::white()));
  return rotor;
}

}  // namespace content::models
