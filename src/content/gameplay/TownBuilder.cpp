#include "content/gameplay/TownBuilder.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace content {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

namespace {

constexpr std::array<std::uint32_t, 8> kPlaster{0xF2C6A0, 0xF4E1A6, 0xB9DDC8, 0xF3B6B0,
                                                0xC9D6F0, 0xEFD8C2, 0xD9C2E8, 0xF6EEDD};
constexpr std::array<std::uint32_t, 5> kSigns{0xD93B3B, 0x2E86C1, 0x27AE60, 0xF39C12, 0x8E44AD};

void addRenderer(engine::Scene& scene, engine::SceneObject& parent, const char* name, const MeshBuilder& mesh,
                 engine::Material material) {
  auto& object = scene.createObject(name, &parent.transform());
  object.addComponent<engine::MeshRenderer>(mesh.buildShared(name), std::make_shared<engine::Material>(material));
}

void addBox(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vector3 centre, Vector3 size) {
  auto& object = scene.createObject(name, &parent.transform());
  object.transform().setPosition(centre);
  object.addComponent<engine::BoxCollider>(Vector3::zero(), size);
}

}  // namespace

engine::SceneObject& buildTown(engine::Scene& scene, const TownLayout& town) {
  auto& root = scene.createObject("Town");
  auto& colliders = scene.createObject("Town Colliders", &root.transform());
  std::mt19937 rng(town.seed);
  auto pick = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

  const float halfRoad = town.roadWidth * 0.5f;
  const float margin = 80.0f;
  const float width = town.width();
  const float depth = town.depth();
  const Vector3 middle{width * 0.5f, 0.0f, depth * 0.5f};

  // Ground: one coarse box for the wheels, a grass field drawn on top.
  addBox(scene, colliders, "Ground", middle + Vector3{0.0f, -0.5f, 0.0f},
         {width + 2.0f * margin + 200.0f, 1.0f, depth + 2.0f * margin + 200.0f});
  {
    MeshBuilder grass;
    grass.setColor(Color::fromHex(0x8DBF5A));
    grass.setTransform(middle + Vector3{0.0f, -0.02f, 0.0f});
    grass.planeGrid(width + 2.0f * margin + 200.0f, depth + 2.0f * margin + 200.0f, 4, 4);
    addRenderer(scene, root, "Grass", grass, engine::Material::textured("noise", Color::white(), {40.0f, 40.0f}));
  }

  // Streets: a strip along every row and every column, dashed centre lines.
  MeshBuilder asphalt;
  MeshBuilder markings;
  asphalt.setColor(Color::fromHex(0x3B3D42));
  markings.setColor(Color::fromHex(0xF2F2EE));
  for (int r = 0; r < town.rows; ++r) {
    const float z = static_cast<float>(r) * town.blockSize;
    asphalt.box({width * 0.5f, 0.0f, z}, {width + town.roadWidth, 0.04f, town.roadWidth});
  }
  for (int c = 0; c < town.columns; ++c) {
    const float x = static_cast<float>(c) * town.blockSize;
    asphalt.box({x, 0.005f, depth * 0.5f}, {town.roadWidth, 0.04f, depth + town.roadWidth});
  }
  // Dashes between junctions only, so junctions read as open squares.
  for (int r = 0; r < town.rows; ++r)
    for (int c = 0; c + 1 < town.columns; ++c)
      for (float d = halfRoad + 3.0f; d < town.blockSize - halfRoad - 3.0f; d += 6.0f)
        markings.box({static_cast<float>(c) * town.blockSize + d + 1.5f, 0.03f, static_cast<float>(r) * town.blockSize},
                     {3.0f, 0.02f, 0.25f});
  for (int c = 0; c < town.columns; ++c)
    for (int r = 0; r + 1 < town.rows; ++r)
      for (float d = halfRoad + 3.0f; d < town.blockSize - halfRoad - 3.0f; d += 6.0f)
        markings.box({static_cast<float>(c) * town.blockSize, 0.03f, static_cast<float>(r) * town.blockSize + d + 1.5f},
                     {0.25f, 0.02f, 3.0f});
  addRenderer(scene, root, "Streets", asphalt, engine::Material::textured("asphalt", Color::white(), {60.0f, 60.0f}));
  addRenderer(scene, root, "Road Markings", markings, engine::Material::colored(Color::white()));

  // Blocks: a raised pavement ring behind a kerb, buildings on it, a tree
  // line and lamps along the kerb.
  MeshBuilder pavements;
  MeshBuilder kerbs;
  MeshBuilder buildings;
  MeshBuilder signs;
  MeshBuilder trunks;
  MeshBuilder leaves;
  MeshBuilder lamps;
  pavements.setColor(Color::fromHex(0xC8C2B4));
  kerbs.setColor(Color::fromHex(0xE8E4DA));
  trunks.setColor(Color::fromHex(0x7A5230));
  lamps.setColor(Color::fromHex(0x4A4F57));
  for (int c = 0; c + 1 < town.columns; ++c) {
    for (int r = 0; r + 1 < town.rows; ++r) {
      const float x0 = static_cast<float>(c) * town.blockSize + halfRoad;
      const float z0 = static_cast<float>(r) * town.blockSize + halfRoad;
      const float size = town.blockSize - town.roadWidth;
      const Vector3 centre{x0 + size * 0.5f, 0.0f, z0 + size * 0.5f};
      const std::string id = std::to_string(c) + "," + std::to_string(r);

      pavements.box(centre + Vector3{0.0f, town.kerbHeight * 0.5f, 0.0f}, {size, town.kerbHeight, size});
      kerbs.box(centre + Vector3{0.0f, town.kerbHeight * 0.5f + 0.005f, 0.0f},
                {size + 0.3f, town.kerbHeight - 0.01f, size + 0.3f});
      addBox(scene, colliders, "Kerb " + id, centre + Vector3{0.0f, town.kerbHeight * 0.5f, 0.0f},
             {size, town.kerbHeight, size});

      // The built part inside the pavement, one box to hit.
      const float built = size - 2.0f * town.pavementWidth;
      const float height = pick(7.0f, 16.0f);
      addBox(scene, colliders, "Block " + id, centre + Vector3{0.0f, height * 0.5f, 0.0f}, {built, height, built});
      // Drawn: a row of houses along each side, each its own height and colour.
      for (int side = 0; side < 4; ++side) {
        const Vector3 along = side % 2 == 0 ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
        const Vector3 out = side == 0 ? Vector3{0.0f, 0.0f, -1.0f}
                            : side == 1 ? Vector3{1.0f, 0.0f, 0.0f}
                            : side == 2 ? Vector3{0.0f, 0.0f, 1.0f}
                                        : Vector3{-1.0f, 0.0f, 0.0f};
        const int houses = 4;
        const float span = built / static_cast<float>(houses);
        for (int h = 0; h < houses; ++h) {
          const float offset = -built * 0.5f + span * (static_cast<float>(h) + 0.5f);
          const float houseHeight = std::fmin(height, pick(6.0f, 16.0f));
          const Vector3 front = centre + along * offset + out * (built * 0.5f - town.buildingDepth * 0.5f);
          const Vector3 boxSize = side % 2 == 0 ? Vector3{span - 0.4f, houseHeight, town.buildingDepth}
                                                : Vector3{town.buildingDepth, houseHeight, span - 0.4f};
          buildings.setColor(Color::fromHex(kPlaster[rng() % kPlaster.size()]));
          buildings.box(front + Vector3{0.0f, houseHeight * 0.5f, 0.0f}, boxSize);
          // A shop sign over the ground floor, on the street face.
          signs.setColor(Color::fromHex(kSigns[rng() % kSigns.size()]));
          const Vector3 signAt = centre + along * offset + out * (built * 0.5f + 0.15f) + Vector3{0.0f, 3.2f, 0.0f};
          signs.box(signAt, side % 2 == 0 ? Vector3{span * 0.7f, 1.1f, 0.3f} : Vector3{0.3f, 1.1f, span * 0.7f});
        }
        // Trees and lamps on the pavement, clear of the corners.
        for (float d = -built * 0.5f + 8.0f; d < built * 0.5f - 6.0f; d += town.treeSpacing) {
          const Vector3 spot = centre + along * d + out * (size * 0.5f - 1.2f);
          const bool lamp = static_cast<int>(std::fabs(d)) % 3 == 0;
          if (lamp) {
            lamps.box(spot + Vector3{0.0f, 2.5f, 0.0f}, {0.2f, 5.0f, 0.2f});
            lamps.box(spot + Vector3{0.0f, 5.0f, 0.0f} - out * 0.6f, {0.5f, 0.15f, 0.5f});
          } else {
            trunks.cylinder(spot + Vector3{0.0f, 1.6f, 0.0f}, 0.25f, 3.2f, 6);
            leaves.setColor(Color::fromHex(rng() % 2 ? 0x3F8F3A : 0x5DA34A));
            leaves.sphere(spot + Vector3{0.0f, 4.0f, 0.0f}, pick(1.6f, 2.3f), 4, 6);
          }
          addBox(scene, colliders, lamp ? "Lamp " + id : "Tree " + id, spot + Vector3{0.0f, 1.5f, 0.0f},
                 {0.5f, 3.0f, 0.5f});
        }
      }
    }
  }
  addRenderer(scene, root, "Pavements", pavements, engine::Material::textured("noise", Color::white(), {30.0f, 30.0f}));
  addRenderer(scene, root, "Kerbs", kerbs, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Buildings", buildings, engine::Material::textured("brick", Color::white(), {1.0f, 1.0f}));
  addRenderer(scene, root, "Shop Signs", signs, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Tree Trunks", trunks, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Tree Tops", leaves, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Street Lamps", lamps, engine::Material::colored(Color::white()));

  // A fence round the outer streets keeps everyone in town.
  MeshBuilder fence;
  fence.setColor(Color::fromHex(0xB07A45));
  const float edge = halfRoad + 4.0f;
  const Vector3 sides[4][2] = {
      {{width * 0.5f, 0.6f, -edge}, {width + 2.0f * edge, 1.2f, 0.4f}},
      {{width * 0.5f, 0.6f, depth + edge}, {width + 2.0f * edge, 1.2f, 0.4f}},
      {{-edge, 0.6f, depth * 0.5f}, {0.4f, 1.2f, depth + 2.0f * edge}},
      {{width + edge, 0.6f, depth * 0.5f}, {0.4f, 1.2f, depth + 2.0f * edge}},
  };
  for (const auto& side : sides) {
    fence.box(side[0], side[1]);
    addBox(scene, colliders, "Fence", side[0], side[1]);
  }
  addRenderer(scene, root, "Fence", fence, engine::Material::colored(Color::white()));
  return root;
}

}  // namespace content
