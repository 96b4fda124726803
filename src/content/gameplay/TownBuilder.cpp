#include "content/gameplay/TownBuilder.h"

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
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

// A flat marking lying on the road, seen from above.
void flatQuad(MeshBuilder& b, Vector3 c, float sizeX, float sizeZ) {
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  b.quad({c.x - hx, c.y, c.z - hz}, {c.x - hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z - hz});
}

// An upright rectangle on a wall, facing `normal` (horizontal), seen from outside.
void wallQuad(MeshBuilder& b, Vector3 c, Vector3 along, Vector3 normal, float width, float height) {
  const Vector3 up = Vector3::up();
  if (Vector3::dot(Vector3::cross(up, along), normal) < 0.0f) along = along * -1.0f;
  const Vector3 w = along * (width * 0.5f), h = up * (height * 0.5f);
  const Vector3 at = c + normal * 0.05f;
  b.quad(at - w - h, at - w + h, at + w + h, at + w - h);
}

// A square with rounded corners, centred on the origin: a block's pavement,
// so the kerbs sweep round each street corner.
std::vector<engine::Vector2> roundedSquare(float half, float radius) {
  constexpr int kSteps = 4;
  std::vector<engine::Vector2> out;
  const float inner = half - radius;
  const engine::Vector2 corners[4] = {{inner, inner}, {-inner, inner}, {-inner, -inner}, {inner, -inner}};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= kSteps; ++s) {
      const float a = (static_cast<float>(c) + static_cast<float>(s) / kSteps) * 0.5f * 3.14159265f;
      out.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
    }
  return out;
}

// A slab with that outline lying on the ground, `height` thick.
void groundSlab(MeshBuilder& b, Vector3 centre, float half, float radius, float height) {
  b.setTransform(centre + Vector3{0.0f, height, 0.0f}, engine::Quaternion::euler(90.0f, 0.0f, 0.0f));
  b.extrude(roundedSquare(half, radius), height);
  b.resetTransform();
}

constexpr float kKerbCornerRadius = 3.0f;

// A palm (tall trunk, flat crown) or a neem (short trunk, round crown),
// low-poly enough to line every street.
void addTree(MeshBuilder& trunks, MeshBuilder& leaves, Vector3 at, bool palm, float scale, bool darkLeaves) {
  if (palm) {
    trunks.cylinder(at + Vector3{0.0f, 2.8f * scale, 0.0f}, 0.18f * scale, 5.6f * scale, 5);
    leaves.setColor(Color::fromHex(darkLeaves ? 0x3E8E3E : 0x58A848));
    leaves.setTransform(at + Vector3{0.0f, 5.7f * scale, 0.0f}, engine::Quaternion::identity(), {1.0f, 0.35f, 1.0f});
    leaves.sphere(Vector3::zero(), 2.2f * scale, 3, 7);
    leaves.resetTransform();
  } else {
    trunks.cylinder(at + Vector3{0.0f, 1.5f * scale, 0.0f}, 0.25f * scale, 3.0f * scale, 5);
    leaves.setColor(Color::fromHex(darkLeaves ? 0x3F8F3A : 0x5DA34A));
    leaves.sphere(at + Vector3{0.0f, 3.9f * scale, 0.0f}, 2.0f * scale, 3, 6);
  }
}

// Sodium-warm, like the lamps over any town's main road.
const Color kLampGlow = Color::fromHex(0xFFD08A);
// Enough to reach the far kerb, and no more: every patch of town inside a
// lamp's reach is shaded once more per lamp, which a software GL feels.
constexpr float kLampRange = 15.0f;
constexpr float kLampIntensity = 2.0f;

// The light of one street lamp and the glass it shines through: a pane just
// under the head, drawn only while the lamp is on, so by day the head shows
// its plain metal underside. The light sits a little out over the road from
// the head, so the street gets it and the house front behind is not burnt white.
void addStreetLight(engine::Scene& scene, engine::SceneObject& group, MeshBuilder& glass, Vector3 head, Vector3 out) {
  glass.box(head - Vector3{0.0f, 0.09f, 0.0f}, {0.42f, 0.06f, 0.42f});
  auto& object = scene.createObject("Street Light", &group.transform());
  object.transform().setPosition(head + out * 1.0f - Vector3{0.0f, 0.3f, 0.0f});
  auto& light = object.addComponent<engine::Light>(engine::LightType::Point);
  light.color = kLampGlow;
  light.intensity = kLampIntensity;
  light.range = kLampRange;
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
    addRenderer(scene, root, "Grass", grass, engine::Material::worldTextured("noise", Color::white(), 0.08f));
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
  // Past the zebra crossings, so the dashes start where the crossings end.
  const float dashesFrom = halfRoad + 6.0f;
  for (int r = 0; r < town.rows; ++r)
    for (int c = 0; c + 1 < town.columns; ++c)
      for (float d = dashesFrom; d < town.blockSize - dashesFrom - 3.0f; d += 6.0f)
        flatQuad(markings, {static_cast<float>(c) * town.blockSize + d + 1.5f, 0.05f, static_cast<float>(r) * town.blockSize},
                 3.0f, 0.25f);
  for (int c = 0; c < town.columns; ++c)
    for (int r = 0; r + 1 < town.rows; ++r)
      for (float d = dashesFrom; d < town.blockSize - dashesFrom - 3.0f; d += 6.0f)
        flatQuad(markings, {static_cast<float>(c) * town.blockSize, 0.05f, static_cast<float>(r) * town.blockSize + d + 1.5f},
                 0.25f, 3.0f);
  // Zebra crossings on every street that leaves a junction.
  for (int c = 0; c < town.columns; ++c)
    for (int r = 0; r < town.rows; ++r) {
      const Vector3 j = town.junctionPosition({c, r});
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& step : steps) {
        if (!town.contains({c + step[0], r + step[1]})) continue;
        const Vector3 along{static_cast<float>(step[0]), 0.0f, static_cast<float>(step[1])};
        const Vector3 across{along.z, 0.0f, along.x};
        const Vector3 crossing = j + along * (halfRoad + 2.5f) + Vector3{0.0f, 0.05f, 0.0f};
        for (float w = -halfRoad + 1.0f; w <= halfRoad - 1.0f; w += 1.6f) {
          const Vector3 at = crossing + across * w;
          flatQuad(markings, at, step[0] != 0 ? 3.0f : 0.7f, step[0] != 0 ? 0.7f : 3.0f);
        }
      }
    }
  // The road runs on into the corners of each block that its rounded kerb
  // leaves open, so no grass shows at a street corner.
  for (int c = 0; c + 1 < town.columns; ++c)
    for (int r = 0; r + 1 < town.rows; ++r) {
      const float size = town.blockSize - town.roadWidth;
      const Vector3 centre{static_cast<float>(c) * town.blockSize + halfRoad + size * 0.5f, 0.0f,
                           static_cast<float>(r) * town.blockSize + halfRoad + size * 0.5f};
      const float off = (size - kKerbCornerRadius) * 0.5f;
      for (const float cx : {-1.0f, 1.0f})
        for (const float cz : {-1.0f, 1.0f})
          asphalt.box(centre + Vector3{cx * off, 0.0f, cz * off}, {kKerbCornerRadius, 0.04f, kKerbCornerRadius});
    }
  addRenderer(scene, root, "Streets", asphalt, engine::Material::worldTextured("tarmac", Color::white(), 0.2f));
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
  MeshBuilder windows;
  MeshBuilder tanks;
  MeshBuilder props;
  windows.setColor(Color::fromHex(0x3A4A5C));
  tanks.setColor(Color::fromHex(0x222222));
  pavements.setColor(Color::fromHex(0xC8C2B4));
  kerbs.setColor(Color::fromHex(0xE8E4DA));
  trunks.setColor(Color::fromHex(0x7A5230));
  lamps.setColor(Color::fromHex(0x4A4F57));
  // Lit only at night: the game switches this group on with the night sky.
  auto& streetLights = scene.createObject("Street Lights", &root.transform());
  streetLights.setActive(false);
  MeshBuilder glass;
  for (int c = 0; c + 1 < town.columns; ++c) {
    for (int r = 0; r + 1 < town.rows; ++r) {
      const float x0 = static_cast<float>(c) * town.blockSize + halfRoad;
      const float z0 = static_cast<float>(r) * town.blockSize + halfRoad;
      const float size = town.blockSize - town.roadWidth;
      const Vector3 centre{x0 + size * 0.5f, 0.0f, z0 + size * 0.5f};
      const std::string id = std::to_string(c) + "," + std::to_string(r);

      // Drawn with round corners; the kerb box below stays square, which a
      // rickshaw cutting a corner only feels as the kerb it is.
      groundSlab(pavements, centre + Vector3{0.0f, 0.005f, 0.0f}, size * 0.5f, kKerbCornerRadius, town.kerbHeight);
      groundSlab(kerbs, centre, size * 0.5f + 0.15f, kKerbCornerRadius + 0.15f, town.kerbHeight - 0.01f);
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
        // A size given as length along the street, height and depth across
        // it, in the world's axes for this side.
        const auto streetwise = [&side](float length, float up, float across) {
          return side % 2 == 0 ? Vector3{length, up, across} : Vector3{across, up, length};
        };
        const int houses = 4;
        const float span = built / static_cast<float>(houses);
        for (int h = 0; h < houses; ++h) {
          const float offset = -built * 0.5f + span * (static_cast<float>(h) + 0.5f);
          const float houseHeight = std::fmin(height, pick(6.0f, 16.0f));
          const Vector3 front = centre + along * offset + out * (built * 0.5f - town.buildingDepth * 0.5f);
          const Vector3 boxSize = streetwise(span - 0.4f, houseHeight, town.buildingDepth);
          buildings.setColor(Color::fromHex(kPlaster[rng() % kPlaster.size()]));
          buildings.box(front + Vector3{0.0f, houseHeight * 0.5f, 0.0f}, boxSize);
          // A shop sign over the ground floor, on the street face.
          signs.setColor(Color::fromHex(kSigns[rng() % kSigns.size()]));
          const Vector3 signAt = centre + along * offset + out * (built * 0.5f + 0.1f) + Vector3{0.0f, 3.2f, 0.0f};
          wallQuad(signs, signAt, along, out, span * 0.7f, 1.1f);
          // Upper floors: a band of windows each, on the street face.
          const Vector3 face = centre + along * offset + out * (built * 0.5f);
          for (float floorY = 5.5f; floorY + 1.0f < houseHeight; floorY += 3.2f)
            wallQuad(windows, face + Vector3{0.0f, floorY, 0.0f}, along, out, span * 0.7f, 1.3f);
          // Black water tanks on some roofs, as on every town in the plains.
          if (rng() % 4 == 0)
            tanks.cylinder(front + Vector3{0.0f, houseHeight + 0.7f, 0.0f}, 0.8f, 1.4f, 6);
        }
        // One piece of street life per side, between the trees: a bench, a
        // bin or a fruit stall under an awning.
        {
          const Vector3 spot = centre + along * 6.0f + out * (size * 0.5f - 1.4f);
          switch (rng() % 3) {
            case 0:
              props.setColor(Color::fromHex(0x8A5A34));
              props.box(spot + Vector3{0.0f, 0.45f, 0.0f}, streetwise(1.8f, 0.1f, 0.5f));
              props.box(spot + Vector3{0.0f, 0.2f, 0.0f}, streetwise(1.6f, 0.4f, 0.1f));
              // A rickshaw up on the pavement stops at the bench, not in it.
              addBox(scene, colliders, "Bench " + id, spot + Vector3{0.0f, 0.25f, 0.0f},
                     streetwise(1.8f, 0.5f, 0.5f));
              break;
            case 1:
              props.setColor(Color::fromHex(0x2F7D4A));
              props.cylinder(spot + Vector3{0.0f, 0.45f, 0.0f}, 0.3f, 0.9f, 6);
              addBox(scene, colliders, "Bin " + id, spot + Vector3{0.0f, 0.45f, 0.0f}, {0.6f, 0.9f, 0.6f});
              break;
            default: {
              constexpr float kStallLength = 2.4f, kStallDepth = 1.1f;
              const Vector3 stall = streetwise(kStallLength, 0.9f, kStallDepth);
              props.setColor(Color::fromHex(0x9C6B3C));
              props.box(spot + Vector3{0.0f, 0.45f, 0.0f}, stall);
              props.setColor(Color::fromHex(rng() % 2 ? 0xF28C28 : 0xE8C547));
              props.box(spot + Vector3{0.0f, 1.05f, 0.0f}, stall * 0.9f + Vector3{0.0f, -0.55f, 0.0f});
              props.setColor(Color::fromHex(kSigns[rng() % kSigns.size()]));
              props.box(spot + Vector3{0.0f, 2.3f, 0.0f}, Vector3{stall.x + 0.4f, 0.12f, stall.z + 0.4f});
              // Two poles at the back hold the awning up.
              props.setColor(Color::fromHex(0x6B4A2B));
              for (float sideOf : {-1.0f, 1.0f}) {
                const Vector3 pole = along * (sideOf * 0.45f * kStallLength) - out * 0.45f * kStallDepth;
                props.box(spot + pole + Vector3{0.0f, 1.15f, 0.0f}, {0.08f, 2.3f, 0.08f});
              }
              addBox(scene, colliders, "Stall " + id, spot + Vector3{0.0f, 1.15f, 0.0f}, {stall.x, 2.3f, stall.z});
              break;
            }
          }
        }
        // Trees and lamps on the pavement, clear of the corners.
        for (float d = -built * 0.5f + 8.0f; d < built * 0.5f - 6.0f; d += town.treeSpacing) {
          const Vector3 spot = centre + along * d + out * (size * 0.5f - 1.2f);
          const bool lamp = static_cast<int>(std::fabs(d)) % 3 == 0;
          if (lamp) {
            const Vector3 head = spot + Vector3{0.0f, 5.0f, 0.0f} + out * 0.6f;
            lamps.box(spot + Vector3{0.0f, 2.5f, 0.0f}, {0.2f, 5.0f, 0.2f});
            lamps.box(head, {0.5f, 0.15f, 0.5f});
            addStreetLight(scene, streetLights, glass, head, out);
          } else {
            addTree(trunks, leaves, spot, rng() % 3 == 0, pick(0.85f, 1.2f), rng() % 2 == 0);
          }
          addBox(scene, colliders, lamp ? "Lamp " + id : "Tree " + id, spot + Vector3{0.0f, 1.5f, 0.0f},
                 {0.5f, 3.0f, 0.5f});
        }
      }
    }
  }
  addRenderer(scene, root, "Pavements", pavements, engine::Material::worldTextured("tiles", Color::white(), 0.5f));
  addRenderer(scene, root, "Kerbs", kerbs, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Buildings", buildings, engine::Material::worldTextured("plaster", Color::white(), 0.1f));
  addRenderer(scene, root, "Shop Signs", signs, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Tree Trunks", trunks, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Tree Tops", leaves, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Street Lamps", lamps, engine::Material::colored(Color::white()));
  {
    engine::Material lit = engine::Material::colored(Color::fromHex(0x40382A));
    lit.emission = kLampGlow;
    addRenderer(scene, streetLights, "Street Lamp Glow", glass, lit);
  }
  addRenderer(scene, root, "Windows", windows, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Water Tanks", tanks, engine::Material::colored(Color::white()));
  addRenderer(scene, root, "Street Props", props, engine::Material::colored(Color::white()));

  // Fields beyond the fence: a loose ring of palms and neems, drawn only.
  {
    MeshBuilder farTrunks, farLeaves;
    farTrunks.setColor(Color::fromHex(0x7A5230));
    for (int i = 0; i < 70; ++i) {
      const float side = pick(0.0f, 4.0f);
      const float t = side - std::floor(side);
      const float out = pick(halfRoad + 14.0f, margin);
      Vector3 at;
      switch (static_cast<int>(side)) {
        case 0: at = {t * width, 0.0f, -out}; break;
        case 1: at = {t * width, 0.0f, depth + out}; break;
        case 2: at = {-out, 0.0f, t * depth}; break;
        default: at = {width + out, 0.0f, t * depth}; break;
      }
      addTree(farTrunks, farLeaves, at, rng() % 2 == 0, pick(1.0f, 1.5f), rng() % 2 == 0);
    }
    addRenderer(scene, root, "Field Tree Trunks", farTrunks, engine::Material::colored(Color::white()));
    addRenderer(scene, root, "Field Tree Tops", farLeaves, engine::Material::colored(Color::white()));
  }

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
