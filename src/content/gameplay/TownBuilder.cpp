#include "content/gameplay/TownBuilder.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "content/models/TownPieces.h"
#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace content {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;
using models::addTree;
using models::flatQuad;
using models::groundSlab;
using models::wallQuad;

namespace {

constexpr std::array<std::uint32_t, 8> kPlaster{0xF2C6A0, 0xF4E1A6, 0xB9DDC8, 0xF3B6B0,
                                                0xC9D6F0, 0xEFD8C2, 0xD9C2E8, 0xF6EEDD};
constexpr std::array<std::uint32_t, 5> kSigns{0xD93B3B, 0x2E86C1, 0x27AE60, 0xF39C12, 0x8E44AD};

void addRenderer(engine::Scene& scene, engine::SceneObject& parent, const char* name, const MeshBuilder& mesh,
                 engine::Material material) {
  auto& object = scene.createObject(name, &parent.transform());
  auto built = mesh.buildShared(name);
  built->setFreedAfterUpload();  // the town stands as built
  object.addComponent<engine::MeshRenderer>(std::move(built), std::make_shared<engine::Material>(material));
}

constexpr float kKerbCornerRadius = 3.0f;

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

// How far the ground and the fields run on past the outer streets.
constexpr float kFieldMargin = 80.0f;     // metres
constexpr float kGroundOverhang = 200.0f; // metres, on top of the margin, so no edge ever shows
constexpr int kHousesPerSide = 4;
constexpr int kFieldTrees = 70;

// The merged meshes of every block, filled block by block and drawn as one
// renderer each.
struct BlockMeshes {
  MeshBuilder pavements, kerbs, buildings, signs, trunks, leaves, lamps, windows, tanks, props, glass;

  // Discarding: the run draws no frames, so only the colliders are wanted.
  explicit BlockMeshes(bool discarding) {
    for (MeshBuilder* mesh : {&pavements, &kerbs, &buildings, &signs, &trunks, &leaves, &lamps, &windows, &tanks,
                              &props, &glass})
      mesh->setDiscarding(discarding);
    windows.setColor(Color::fromHex(0x3A4A5C));
    tanks.setColor(Color::fromHex(0x222222));
    pavements.setColor(Color::fromHex(0xC8C2B4));
    kerbs.setColor(Color::fromHex(0xE8E4DA));
    trunks.setColor(Color::fromHex(0x7A5230));
    lamps.setColor(Color::fromHex(0x4A4F57));
  }
};

// One block between four streets: its pavement square and the built part inside it.
struct Block {
  Vector3 centre;
  float size = 0.0f;    // metres, kerb to kerb
  float built = 0.0f;   // metres, inside the pavement
  float height = 0.0f;  // metres, the tallest house
  std::string id;
};

// One of a block's four street faces.
struct BlockSide {
  int index = 0;
  Vector3 along;  // along the street
  Vector3 out;    // from the block toward the street

  explicit BlockSide(int side)
      : index(side),
        along(side % 2 == 0 ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f}),
        out(side == 0   ? Vector3{0.0f, 0.0f, -1.0f}
            : side == 1 ? Vector3{1.0f, 0.0f, 0.0f}
            : side == 2 ? Vector3{0.0f, 0.0f, 1.0f}
                        : Vector3{-1.0f, 0.0f, 0.0f}) {}
  // A size given as length along the street, height and depth across it,
  // in the world's axes for this side.
  Vector3 streetwise(float length, float up, float across) const {
    return index % 2 == 0 ? Vector3{length, up, across} : Vector3{across, up, length};
  }
};

// Builds the town in stages. Every random draw comes from one generator in a
// fixed order, so the same seed always gives the same town.
class TownBuilder {
 public:
  TownBuilder(engine::Scene& scene, const TownLayout& town)
      : scene_(scene), town_(town), rng_(town.seed), halfRoad_(town.roadWidth * 0.5f), width_(town.width()),
        depth_(town.depth()), middle_{width_ * 0.5f, 0.0f, depth_ * 0.5f},
        root_(scene.createObject("Town")), colliders_(scene.createObject("Town Colliders", &root_.transform())) {}

  engine::SceneObject& build() {
    addGround();
    addStreets();
    addBlocks();
    addFieldTrees();
    addFence();
    return root_;
  }

 private:
  float pick(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // A builder for scenery. Where no frame is drawn nobody sees it, so its
  // shapes are dropped; the random draws and the colliders stay as they are.
  bool sceneryUnseen() const { return !scene_.engine().framesDrawn(); }
  MeshBuilder scenery() const {
    MeshBuilder mesh;
    mesh.setDiscarding(sceneryUnseen());
    return mesh;
  }
  Vector3 blockCentre(int c, int r) const;
  void collider(const std::string& name, Vector3 centre, Vector3 size) {
    addBox(scene_, colliders_, name, centre, size);
  }

  void addGround();
  void addStreets();
  void addCentreDashes(MeshBuilder& markings) const;
  void addZebraCrossings(MeshBuilder& markings) const;
  void addCornerFill(MeshBuilder& asphalt) const;
  void addBlocks();
  void addBlock(int c, int r, BlockMeshes& meshes, engine::SceneObject& streetLights);
  void addHouseRow(const Block& block, const BlockSide& side, BlockMeshes& meshes);
  void addStreetLife(const Block& block, const BlockSide& side, MeshBuilder& props);
  void addTreesAndLamps(const Block& block, const BlockSide& side, BlockMeshes& meshes,
                        engine::SceneObject& streetLights);
  void addBlockRenderers(BlockMeshes& meshes, engine::SceneObject& streetLights);
  void addFieldTrees();
  void addFence();

  engine::Scene& scene_;
  const TownLayout& town_;
  std::mt19937 rng_;
  const float halfRoad_;  // metres
  const float width_;     // metres, first junction column to last
  const float depth_;     // metres, first junction row to last
  const Vector3 middle_;
  engine::SceneObject& root_;
  engine::SceneObject& colliders_;
};

Vector3 TownBuilder::blockCentre(int c, int r) const {
  const float size = town_.blockSize - town_.roadWidth;
  return {static_cast<float>(c) * town_.blockSize + halfRoad_ + size * 0.5f, 0.0f,
          static_cast<float>(r) * town_.blockSize + halfRoad_ + size * 0.5f};
}

// One coarse box for the wheels, a grass field drawn on top.
void TownBuilder::addGround() {
  const float across = width_ + 2.0f * kFieldMargin + kGroundOverhang;
  const float deep = depth_ + 2.0f * kFieldMargin + kGroundOverhang;
  collider("Ground", middle_ + Vector3{0.0f, -0.5f, 0.0f}, {across, 1.0f, deep});
  MeshBuilder grass = scenery();
  grass.setColor(Color::fromHex(0x8DBF5A));
  grass.setTransform(middle_ + Vector3{0.0f, -0.02f, 0.0f});
  grass.planeGrid(across, deep, 4, 4);
  addRenderer(scene_, root_, "Grass", grass, engine::Material::worldTextured("noise", Color::white(), 0.08f));
}

// A strip along every row and every column, with white markings.
void TownBuilder::addStreets() {
  MeshBuilder asphalt = scenery();
  MeshBuilder markings = scenery();
  asphalt.setColor(Color::fromHex(0x3B3D42));
  markings.setColor(Color::fromHex(0xF2F2EE));
  for (int r = 0; r < town_.rows; ++r) {
    const float z = static_cast<float>(r) * town_.blockSize;
    asphalt.box({width_ * 0.5f, 0.0f, z}, {width_ + town_.roadWidth, 0.04f, town_.roadWidth});
  }
  for (int c = 0; c < town_.columns; ++c) {
    const float x = static_cast<float>(c) * town_.blockSize;
    asphalt.box({x, 0.005f, depth_ * 0.5f}, {town_.roadWidth, 0.04f, depth_ + town_.roadWidth});
  }
  addCentreDashes(markings);
  addZebraCrossings(markings);
  addCornerFill(asphalt);
  addRenderer(scene_, root_, "Streets", asphalt, engine::Material::worldTextured("tarmac", Color::white(), 0.2f));
  addRenderer(scene_, root_, "Road Markings", markings, engine::Material::colored(Color::white()));
}

// Dashes between junctions only, so junctions read as open squares, and
// past the zebra crossings, so the dashes start where the crossings end.
void TownBuilder::addCentreDashes(MeshBuilder& markings) const {
  const float dashesFrom = halfRoad_ + 6.0f;
  const float blockSize = town_.blockSize;
  for (int r = 0; r < town_.rows; ++r)
    for (int c = 0; c + 1 < town_.columns; ++c)
      for (float d = dashesFrom; d < blockSize - dashesFrom - 3.0f; d += 6.0f)
        flatQuad(markings, {static_cast<float>(c) * blockSize + d + 1.5f, 0.05f, static_cast<float>(r) * blockSize},
                 3.0f, 0.25f);
  for (int c = 0; c < town_.columns; ++c)
    for (int r = 0; r + 1 < town_.rows; ++r)
      for (float d = dashesFrom; d < blockSize - dashesFrom - 3.0f; d += 6.0f)
        flatQuad(markings, {static_cast<float>(c) * blockSize, 0.05f, static_cast<float>(r) * blockSize + d + 1.5f},
                 0.25f, 3.0f);
}

// On every street that leaves a junction.
void TownBuilder::addZebraCrossings(MeshBuilder& markings) const {
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int c = 0; c < town_.columns; ++c)
    for (int r = 0; r < town_.rows; ++r) {
      const Vector3 j = town_.junctionPosition({c, r});
      for (const auto& step : steps) {
        if (!town_.contains({c + step[0], r + step[1]})) continue;
        const Vector3 along{static_cast<float>(step[0]), 0.0f, static_cast<float>(step[1])};
        const Vector3 across{along.z, 0.0f, along.x};
        const Vector3 crossing = j + along * (halfRoad_ + 2.5f) + Vector3{0.0f, 0.05f, 0.0f};
        for (float w = -halfRoad_ + 1.0f; w <= halfRoad_ - 1.0f; w += 1.6f) {
          const Vector3 at = crossing + across * w;
          flatQuad(markings, at, step[0] != 0 ? 3.0f : 0.7f, step[0] != 0 ? 0.7f : 3.0f);
        }
      }
    }
}

// The road runs on into the corners of each block that its rounded kerb
// leaves open, so no grass shows at a street corner.
void TownBuilder::addCornerFill(MeshBuilder& asphalt) const {
  const float size = town_.blockSize - town_.roadWidth;
  const float off = (size - kKerbCornerRadius) * 0.5f;
  for (int c = 0; c + 1 < town_.columns; ++c)
    for (int r = 0; r + 1 < town_.rows; ++r) {
      const Vector3 centre = blockCentre(c, r);
      for (const float cx : {-1.0f, 1.0f})
        for (const float cz : {-1.0f, 1.0f})
          asphalt.box(centre + Vector3{cx * off, 0.0f, cz * off}, {kKerbCornerRadius, 0.04f, kKerbCornerRadius});
    }
}

void TownBuilder::addBlocks() {
  BlockMeshes meshes(sceneryUnseen());
  // Lit only at night: the game switches this group on with the night sky.
  auto& streetLights = scene_.createObject("Street Lights", &root_.transform());
  streetLights.setActive(false);
  for (int c = 0; c + 1 < town_.columns; ++c)
    for (int r = 0; r + 1 < town_.rows; ++r) addBlock(c, r, meshes, streetLights);
  addBlockRenderers(meshes, streetLights);
}

// A raised pavement ring behind a kerb, buildings on it, a tree line and
// lamps along the kerb.
void TownBuilder::addBlock(int c, int r, BlockMeshes& meshes, engine::SceneObject& streetLights) {
  Block block;
  block.size = town_.blockSize - town_.roadWidth;
  block.centre = blockCentre(c, r);
  block.id = std::to_string(c) + "," + std::to_string(r);

  // Drawn with round corners; the kerb box below stays square, which a
  // rickshaw cutting a corner only feels as the kerb it is.
  groundSlab(meshes.pavements, block.centre + Vector3{0.0f, 0.005f, 0.0f}, block.size * 0.5f, kKerbCornerRadius,
             town_.kerbHeight);
  groundSlab(meshes.kerbs, block.centre, block.size * 0.5f + 0.15f, kKerbCornerRadius + 0.15f,
             town_.kerbHeight - 0.01f);
  collider("Kerb " + block.id, block.centre + Vector3{0.0f, town_.kerbHeight * 0.5f, 0.0f},
           {block.size, town_.kerbHeight, block.size});

  // The built part inside the pavement, one box to hit.
  block.built = block.size - 2.0f * town_.pavementWidth;
  block.height = pick(7.0f, 16.0f);
  collider("Block " + block.id, block.centre + Vector3{0.0f, block.height * 0.5f, 0.0f},
           {block.built, block.height, block.built});
  for (int index = 0; index < 4; ++index) {
    const BlockSide side(index);
    addHouseRow(block, side, meshes);
    addStreetLife(block, side, meshes.props);
    addTreesAndLamps(block, side, meshes, streetLights);
  }
}

// Drawn: a row of houses along the side, each its own height and colour,
// with a shop sign, bands of windows and maybe a water tank.
void TownBuilder::addHouseRow(const Block& block, const BlockSide& side, BlockMeshes& meshes) {
  const float span = block.built / static_cast<float>(kHousesPerSide);
  for (int h = 0; h < kHousesPerSide; ++h) {
    const float offset = -block.built * 0.5f + span * (static_cast<float>(h) + 0.5f);
    const float houseHeight = std::fmin(block.height, pick(6.0f, 16.0f));
    const Vector3 front = block.centre + side.along * offset + side.out * (block.built * 0.5f - town_.buildingDepth * 0.5f);
    const Vector3 boxSize = side.streetwise(span - 0.4f, houseHeight, town_.buildingDepth);
    meshes.buildings.setColor(Color::fromHex(kPlaster[rng_() % kPlaster.size()]));
    meshes.buildings.box(front + Vector3{0.0f, houseHeight * 0.5f, 0.0f}, boxSize);
    // A shop sign over the ground floor, on the street face.
    meshes.signs.setColor(Color::fromHex(kSigns[rng_() % kSigns.size()]));
    const Vector3 signAt =
        block.centre + side.along * offset + side.out * (block.built * 0.5f + 0.1f) + Vector3{0.0f, 3.2f, 0.0f};
    wallQuad(meshes.signs, signAt, side.along, side.out, span * 0.7f, 1.1f);
    // Upper floors: a band of windows each, on the street face.
    const Vector3 face = block.centre + side.along * offset + side.out * (block.built * 0.5f);
    for (float floorY = 5.5f; floorY + 1.0f < houseHeight; floorY += 3.2f)
      wallQuad(meshes.windows, face + Vector3{0.0f, floorY, 0.0f}, side.along, side.out, span * 0.7f, 1.3f);
    // Black water tanks on some roofs, as on every town in the plains.
    if (rng_() % 4 == 0) meshes.tanks.cylinder(front + Vector3{0.0f, houseHeight + 0.7f, 0.0f}, 0.8f, 1.4f, 6);
  }
}

// One piece of street life per side, between the trees: a bench, a bin or a
// fruit stall under an awning.
void TownBuilder::addStreetLife(const Block& block, const BlockSide& side, MeshBuilder& props) {
  const Vector3 spot = block.centre + side.along * 6.0f + side.out * (block.size * 0.5f - 1.4f);
  switch (rng_() % 3) {
    case 0:
      props.setColor(Color::fromHex(0x8A5A34));
      props.box(spot + Vector3{0.0f, 0.45f, 0.0f}, side.streetwise(1.8f, 0.1f, 0.5f));
      props.box(spot + Vector3{0.0f, 0.2f, 0.0f}, side.streetwise(1.6f, 0.4f, 0.1f));
      // A rickshaw up on the pavement stops at the bench, not in it.
      collider("Bench " + block.id, spot + Vector3{0.0f, 0.25f, 0.0f}, side.streetwise(1.8f, 0.5f, 0.5f));
      break;
    case 1:
      props.setColor(Color::fromHex(0x2F7D4A));
      props.cylinder(spot + Vector3{0.0f, 0.45f, 0.0f}, 0.3f, 0.9f, 6);
      collider("Bin " + block.id, spot + Vector3{0.0f, 0.45f, 0.0f}, {0.6f, 0.9f, 0.6f});
      break;
    default: {
      constexpr float kStallLength = 2.4f, kStallDepth = 1.1f;
      const Vector3 stall = side.streetwise(kStallLength, 0.9f, kStallDepth);
      props.setColor(Color::fromHex(0x9C6B3C));
      props.box(spot + Vector3{0.0f, 0.45f, 0.0f}, stall);
      props.setColor(Color::fromHex(rng_() % 2 ? 0xF28C28 : 0xE8C547));
      props.box(spot + Vector3{0.0f, 1.05f, 0.0f}, stall * 0.9f + Vector3{0.0f, -0.55f, 0.0f});
      props.setColor(Color::fromHex(kSigns[rng_() % kSigns.size()]));
      props.box(spot + Vector3{0.0f, 2.3f, 0.0f}, Vector3{stall.x + 0.4f, 0.12f, stall.z + 0.4f});
      // Two poles at the back hold the awning up.
      props.setColor(Color::fromHex(0x6B4A2B));
      for (float sideOf : {-1.0f, 1.0f}) {
        const Vector3 pole = side.along * (sideOf * 0.45f * kStallLength) - side.out * 0.45f * kStallDepth;
        props.box(spot + pole + Vector3{0.0f, 1.15f, 0.0f}, {0.08f, 2.3f, 0.08f});
      }
      collider("Stall " + block.id, spot + Vector3{0.0f, 1.15f, 0.0f}, {stall.x, 2.3f, stall.z});
      break;
    }
  }
}

// Trees and lamps on the pavement, clear of the corners.
void TownBuilder::addTreesAndLamps(const Block& block, const BlockSide& side, BlockMeshes& meshes,
                                   engine::SceneObject& streetLights) {
  for (float d = -block.built * 0.5f + 8.0f; d < block.built * 0.5f - 6.0f; d += town_.treeSpacing) {
    const Vector3 spot = block.centre + side.along * d + side.out * (block.size * 0.5f - 1.2f);
    const bool lamp = static_cast<int>(std::fabs(d)) % 3 == 0;
    if (lamp) {
      const Vector3 head = spot + Vector3{0.0f, 5.0f, 0.0f} + side.out * 0.6f;
      meshes.lamps.box(spot + Vector3{0.0f, 2.5f, 0.0f}, {0.2f, 5.0f, 0.2f});
      meshes.lamps.box(head, {0.5f, 0.15f, 0.5f});
      addStreetLight(scene_, streetLights, meshes.glass, head, side.out);
    } else {
      addTree(meshes.trunks, meshes.leaves, spot, rng_() % 3 == 0, pick(0.85f, 1.2f), rng_() % 2 == 0);
    }
    collider(lamp ? "Lamp " + block.id : "Tree " + block.id, spot + Vector3{0.0f, 1.5f, 0.0f}, {0.5f, 3.0f, 0.5f});
  }
}

void TownBuilder::addBlockRenderers(BlockMeshes& meshes, engine::SceneObject& streetLights) {
  const engine::Material plain = engine::Material::colored(Color::white());
  addRenderer(scene_, root_, "Pavements", meshes.pavements, engine::Material::worldTextured("tiles", Color::white(), 0.5f));
  addRenderer(scene_, root_, "Kerbs", meshes.kerbs, plain);
  addRenderer(scene_, root_, "Buildings", meshes.buildings,
              engine::Material::worldTextured("plaster", Color::white(), 0.1f));
  addRenderer(scene_, root_, "Shop Signs", meshes.signs, plain);
  addRenderer(scene_, root_, "Tree Trunks", meshes.trunks, plain);
  addRenderer(scene_, root_, "Tree Tops", meshes.leaves, plain);
  addRenderer(scene_, root_, "Street Lamps", meshes.lamps, plain);
  engine::Material lit = engine::Material::colored(Color::fromHex(0x40382A));
  lit.emission = kLampGlow;
  addRenderer(scene_, streetLights, "Street Lamp Glow", meshes.glass, lit);
  addRenderer(scene_, root_, "Windows", meshes.windows, plain);
  addRenderer(scene_, root_, "Water Tanks", meshes.tanks, plain);
  addRenderer(scene_, root_, "Street Props", meshes.props, plain);
}

// Fields beyond the fence: a loose ring of palms and neems, drawn only.
void TownBuilder::addFieldTrees() {
  MeshBuilder farTrunks = scenery();
  MeshBuilder farLeaves = scenery();
  farTrunks.setColor(Color::fromHex(0x7A5230));
  for (int i = 0; i < kFieldTrees; ++i) {
    const float side = pick(0.0f, 4.0f);
    const float t = side - std::floor(side);
    const float out = pick(halfRoad_ + 14.0f, kFieldMargin);
    Vector3 at;
    switch (static_cast<int>(side)) {
      case 0: at = {t * width_, 0.0f, -out}; break;
      case 1: at = {t * width_, 0.0f, depth_ + out}; break;
      case 2: at = {-out, 0.0f, t * depth_}; break;
      default: at = {width_ + out, 0.0f, t * depth_}; break;
    }
    addTree(farTrunks, farLeaves, at, rng_() % 2 == 0, pick(1.0f, 1.5f), rng_() % 2 == 0);
  }
  addRenderer(scene_, root_, "Field Tree Trunks", farTrunks, engine::Material::colored(Color::white()));
  addRenderer(scene_, root_, "Field Tree Tops", farLeaves, engine::Material::colored(Color::white()));
}

// A fence round the outer streets keeps everyone in town.
void TownBuilder::addFence() {
  MeshBuilder fence = scenery();
  fence.setColor(Color::fromHex(0xB07A45));
  const float edge = halfRoad_ + 4.0f;
  const Vector3 sides[4][2] = {
      {{width_ * 0.5f, 0.6f, -edge}, {width_ + 2.0f * edge, 1.2f, 0.4f}},
      {{width_ * 0.5f, 0.6f, depth_ + edge}, {width_ + 2.0f * edge, 1.2f, 0.4f}},
      {{-edge, 0.6f, depth_ * 0.5f}, {0.4f, 1.2f, depth_ + 2.0f * edge}},
      {{width_ + edge, 0.6f, depth_ * 0.5f}, {0.4f, 1.2f, depth_ + 2.0f * edge}},
  };
  for (const auto& side : sides) {
    fence.box(side[0], side[1]);
    collider("Fence", side[0], side[1]);
  }
  addRenderer(scene_, root_, "Fence", fence, engine::Material::colored(Color::white()));
}

}  // namespace

engine::SceneObject& buildTown(engine::Scene& scene, const TownLayout& town) { return TownBuilder(scene, town).build(); }

}  // namespace content
