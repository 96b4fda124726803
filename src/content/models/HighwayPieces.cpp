/*
 * Builds the meshes for one piece of road: asphalt, paint, ground, roadside objects and night
 * lamps, each returned as a separate builder. They share one frame, with z starting at 0 and the
 * constants below keeping heights and positions in step. Surface colours come from a table indexed
 * by look. Roadside objects are placed by a seeded generator whose numbers are drawn in a fixed
 * order, so the same length, look and seed repeat the same layout.
 */
#include "content/models/HighwayPieces.h"

#include <algorithm>
#include <array>
#include <random>

#include "content/models/Props.h"
#include "content/models/TownPieces.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace content::models {

using engine::Axis;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kAsphaltY = 0.02f;   // metres: drawn a hair over the collider's top
// The flat layers need distinct heights or they would flicker through each other: land at 0,
// shoulder at 0.015, asphalt at 0.02, paint at 0.03.
constexpr float kMarkingY = 0.03f;
constexpr float kShoulderY = 0.015f;
constexpr float kDashLength = 3.0f;  // metres, and the same again between dashes
constexpr float kLineWidth = 0.15f;
constexpr float kLampSpacing = 40.0f;  // metres between night lamps
constexpr float kLampX = 7.2f;
constexpr float kLampHeight = 6.0f;
constexpr float kFieldLength = 20.0f;  // metres along the road
constexpr float kFieldWidth = 32.0f;   // metres across it

struct LookColours {
  Color asphalt;
  Color shoulder;
  std::array<Color, 4> land;  // field or terrain patches, picked in turn
};

// The rows stand in the order of the enum's values, because the look itself is the index and has
// no range check. A new look needs its row at the matching place.
const LookColours& coloursOf(HighwayLook look) {
  static const LookColours kColours[] = {
      {Color::fromHex(0x4A4D52), Color::fromHex(0xB59B72),
       {Color::fromHex(0x6FA83E), Color::fromHex(0x89B848), Color::fromHex(0xD8C34A), Color::fromHex(0x5E9632)}},
      {Color::fromHex(0x3E4146), Color::fromHex(0x9A845F),
       {Color::fromHex(0x5F9636), Color::fromHex(0x77A53E), Color::fromHex(0xB9A63E), Color::fromHex(0x4F842B)}},
      {Color::fromHex(0x5A5652), Color::fromHex(0xD9B77E),
       {Color::fromHex(0xE3C48E), Color::fromHex(0xDDBB82), Color::fromHex(0xE8CC98), Color::fromHex(0xD6B27A)}},
      {Color::fromHex(0x44474C), Color::fromHex(0xBFC6CF),
       {Color::fromHex(0xF4F7FA), Color::fromHex(0xEAF0F6), Color::fromHex(0xE2EAF2), Color::fromHex(0xF0F4F8)}},
  };
  return kColours[static_cast<int>(look)];
}

// A place beside the road, `x` metres out on a side and `z` along the piece.
struct Spot {
  float x;
  float z;
};

// Spots on both sides, between `nearX` and `farX` metres out, from a seeded
// generator whose numbers the standard fixes, so a piece looks the same on
// every machine.
class SpotPicker {
 public:
  // The standard turns a seed of 0 into 1 for this generator, so those two seeds give the same
  // layout.
  SpotPicker(std::uint32_t seed, float length) : random_(seed), length_(length) {}
  // The generator yields 1 up to its max, so taking 1 off both ends maps that range onto 0 to 1,
  // with both ends possible.
  float unit() { return static_cast<float>(random_() - 1) / static_cast<float>(std::minstd_rand::max() - 1); }
  Spot next(float nearX, float farX) {
    const float side = unit() < 0.5f ? -1.0f : 1.0f;
    // Braces evaluate left to right, so a spot takes its draws as side, distance, then z. Plain
    // function arguments would have no such fixed order.
    return {side * (nearX + (farX - nearX) * unit()), length_ * unit()};
  }

 private:
  std::minstd_rand random_;
  float length_;
};

void addHut(MeshBuilder& b, Vector3 at, float yaw, Color walls) {
  const engine::Matrix4x4 hut = engine::Matrix4x4::trs(at, Quaternion::euler(0.0f, yaw, 0.0f), Vector3::one());
  b.setTransform(hut);
  b.setColor(walls);
  b.box({0.0f, 1.2f, 0.0f}, {4.0f, 2.4f, 3.2f});
  b.setColor(Color::fromHex(0x5A3A22));
  b.box({0.6f, 0.9f, 1.62f}, {0.9f, 1.8f, 0.06f});
  // A tiled gable roof: its end profile pulled along the hut.
  b.setColor(Color::fromHex(0x8E4B2E));
  // The extrusion runs from z = 0 towards +z, so half its 3.8 m is taken off to centre it, leaving
  // 0.3 m of overhang beyond each end of the 3.2 m walls. Multiplying on the right of the hut's
  // matrix makes the shift turn with the hut.
  b.setTransform(hut * engine::Matrix4x4::trs({0.0f, 0.0f, -1.9f}, Quaternion::identity(), Vector3::one()));
  b.extrude({{-2.3f, 2.3f}, {2.3f, 2.3f}, {0.0f, 3.6f}}, 3.8f);
  b.resetTransform();
}

void addHaystack(MeshBuilder& b, Vector3 at) {
  b.setColor(Color::fromHex(0xD9B650));
  b.cylinder(at + Vector3{0.0f, 0.7f, 0.0f}, 1.2f, 1.4f, 8, Axis::Y);
  b.cone(at + Vector3{0.0f, 1.4f, 0.0f}, 1.25f, 1.3f, 8, Axis::Y);
}

void addCactus(MeshBuilder& b, Vector3 at, float height) {
  b.setColor(Color::fromHex(0x4F7F3A));
  b.cylinder(at + Vector3{0.0f, height * 0.5f, 0.0f}, 0.28f, height, 7, Axis::Y);
  b.cylinder(at + Vector3{0.55f, height * 0.55f, 0.0f}, 0.18f, height * 0.35f, 6, Axis::Y);
  // The crosspiece spans x = 0 to 0.6 and so meets the upright at 0.55. Its height of 0.4 lies
  // just above the upright's foot, at 0.55 - 0.175 = 0.375 of the height, so the joint holds for
  // tall and short plants alike.
  b.cylinder(at + Vector3{0.3f, height * 0.4f, 0.0f}, 0.16f, 0.6f, 6, Axis::X);
  b.cylinder(at + Vector3{-0.5f, height * 0.65f, 0.0f}, 0.16f, height * 0.3f, 6, Axis::Y);
  b.cylinder(at + Vector3{-0.28f, height * 0.52f, 0.0f}, 0.14f, 0.5f, 6, Axis::X);
}

void addRock(MeshBuilder& b, Vector3 at, float size, Color c) {
  b.setColor(c);
  // The turn is derived from the size, which varies the rocks without using up a draw that would
  // shift everything placed later.
  b.setTransform(at, Quaternion::euler(0.0f, size * 47.0f, 0.0f), {size * 1.3f, size * 0.7f, size});
  b.sphere({0.0f, 0.3f, 0.0f}, 1.0f, 3, 6);
  b.resetTransform();
}

void addMound(MeshBuilder& b, Vector3 at, Vector3 size, Color c) {
  b.setColor(c);
  // The unit sphere is scaled by `size`, so its components are half extents: a height of 5 set at
  // y = -1 shows 4 m above the ground.
  b.setTransform(at, Quaternion::euler(0.0f, size.x * 13.0f, 0.0f), size);
  b.sphere(Vector3::zero(), 1.0f, 4, 10);
  b.resetTransform();
}

void addPine(MeshBuilder& b, Vector3 at, float height) {
  b.setColor(Color::fromHex(0x5A4030));
  b.cylinder(at + Vector3{0.0f, height * 0.12f, 0.0f}, 0.2f, height * 0.25f, 6, Axis::Y);
  // Each row is base, radius and height as fractions of the tree's height. A tier starts below the
  // tip of the one beneath (0.45 against 0.2 + 0.45 = 0.65), which leaves no gap, and the last
  // ends at 0.68 + 0.32 = 1.
  const float tiers[3][3] = {{0.2f, 0.42f, 0.45f}, {0.45f, 0.32f, 0.36f}, {0.68f, 0.22f, 0.32f}};
  for (const auto& tier : tiers) {
    b.setColor(Color::fromHex(0x2F5D3A));
    b.cone(at + Vector3{0.0f, height * tier[0], 0.0f}, height * tier[1], height * tier[2], 8, Axis::Y);
    // Snow lying on the top of each tier.
    b.setColor(Color::fromHex(0xF4F8FC));
    // Halfway up, the green cone has narrowed to 0.5 of its radius; 0.56 and the slightly greater
    // height keep the white outside it up to the tip.
    b.cone(at + Vector3{0.0f, height * (tier[0] + tier[2] * 0.5f), 0.0f}, height * tier[1] * 0.56f,
           height * tier[2] * 0.52f, 8, Axis::Y);
  }
}

// Night differs just in the count of the last loop, so a seed puts the same trees, huts and
// haystack in both looks and night merely lacks the final two far trees. A draw added earlier
// would move everything after it.
void dressFields(MeshBuilder& b, SpotPicker& pick, bool night) {
  const Color walls[3] = {Color::fromHex(0xE9D8B4), Color::fromHex(0xCFE3E8), Color::fromHex(0xF0C9A8)};
  for (int i = 0; i < 8; ++i) {
    const Spot s = pick.next(kShoulderHalfWidth + 2.0f, 30.0f);
    if (i % 2 == 0) addNeem(b, {s.x, 0.0f, s.z}, 4.0f + 2.0f * pick.unit());
    else addPalm(b, {s.x, 0.0f, s.z}, 5.0f + 2.0f * pick.unit());
  }
  for (int i = 0; i < 2; ++i) {
    const Spot s = pick.next(22.0f, 70.0f);
    addHut(b, {s.x, 0.0f, s.z}, 90.0f * pick.unit(), walls[i % 3]);
  }
  const Spot hay = pick.next(14.0f, 40.0f);
  addHaystack(b, {hay.x, 0.0f, hay.z});
  // Far tree lines, so the fields end at woods rather than at nothing.
  for (int i = 0; i < (night ? 4 : 6); ++i) {
    const Spot s = pick.next(70.0f, 150.0f);
    addNeem(b, {s.x, 0.0f, s.z}, 6.0f + 3.0f * pick.unit());
  }
}

void dressDesert(MeshBuilder& b, SpotPicker& pick) {
  for (int i = 0; i < 6; ++i) {
    const Spot s = pick.next(kShoulderHalfWidth + 2.0f, 45.0f);
    addCactus(b, {s.x, 0.0f, s.z}, 2.0f + 1.6f * pick.unit());
  }
  for (int i = 0; i < 7; ++i) {
    const Spot s = pick.next(kShoulderHalfWidth + 1.0f, 60.0f);
    addRock(b, {s.x, 0.0f, s.z}, 0.5f + 1.2f * pick.unit(), Color::fromHex(0x9C7B5A));
  }
  for (int i = 0; i < 4; ++i) {
    const Spot s = pick.next(35.0f, 150.0f);
    addMound(b, {s.x, -1.0f, s.z}, {18.0f + 12.0f * pick.unit(), 4.0f + 5.0f * pick.unit(), 14.0f}, Color::fromHex(0xE0BE86));
  }
}

void dressSnow(MeshBuilder& b, SpotPicker& pick) {
  for (int i = 0; i < 12; ++i) {
    const Spot s = pick.next(kShoulderHalfWidth + 2.0f, 60.0f);
    addPine(b, {s.x, 0.0f, s.z}, 5.0f + 4.0f * pick.unit());
  }
  for (int i = 0; i < 3; ++i) {
    const Spot s = pick.next(kShoulderHalfWidth + 1.0f, 40.0f);
    addRock(b, {s.x, 0.0f, s.z}, 0.5f + 0.8f * pick.unit(), Color::fromHex(0x7D838B));
  }
  for (int i = 0; i < 4; ++i) {
    const Spot s = pick.next(30.0f, 150.0f);
    addMound(b, {s.x, -0.8f, s.z}, {14.0f + 10.0f * pick.unit(), 3.0f + 3.0f * pick.unit(), 12.0f}, Color::fromHex(0xF6F9FC));
  }
  for (int i = 0; i < 5; ++i) {
    const Spot s = pick.next(70.0f, 150.0f);
    addPine(b, {s.x, 0.0f, s.z}, 9.0f + 4.0f * pick.unit());
  }
}

}  // namespace

MeshBuilder highwayAsphalt(float length, HighwayLook look) {
  MeshBuilder b;
  b.setColor(coloursOf(look).asphalt);
  flatQuad(b, {0.0f, kAsphaltY, length * 0.5f}, kAsphaltHalfWidth * 2.0f, length);
  return b;
}

MeshBuilder highwayMarkings(float length, std::span<const float> laneLinesX, bool twoWay) {
  MeshBuilder b;
  b.setColor(Color::fromHex(0xF2F2EC));
  for (float x : {-kEdgeLineX, kEdgeLineX}) flatQuad(b, {x, kMarkingY, length * 0.5f}, kLineWidth, length);
  for (float x : laneLinesX) {
    // The match is exact: a centre line must be passed as 0 to give way to the double yellow one.
    if (twoWay && x == 0.0f) continue;
    // Dashes cover 1.5 to 4.5 m, 7.5 to 10.5 m and so on. With a length that is a multiple of 6 m,
    // the half gaps at both ends join into a full 3 m gap across the seam between pieces.
    for (float z = kDashLength * 0.5f; z < length; z += kDashLength * 2.0f)
      flatQuad(b, {x, kMarkingY, z + kDashLength * 0.5f}, kLineWidth, kDashLength);
  }
  if (twoWay) {
    b.setColor(Color::fromHex(0xF2C230));
    for (float x : {-0.12f, 0.12f}) flatQuad(b, {x, kMarkingY, length * 0.5f}, kLineWidth * 0.8f, length);
  }
  return b;
}

MeshBuilder highwayGround(float length, HighwayLook look) {
  const LookColours& c = coloursOf(look);
  MeshBuilder b;
  b.setColor(c.shoulder);
  for (float side : {-1.0f, 1.0f})
    flatQuad(b, {side * (kAsphaltHalfWidth + kShoulderHalfWidth) * 0.5f, kShoulderY, length * 0.5f},
             kShoulderHalfWidth - kAsphaltHalfWidth, length);
  // Patches in the look's colours: crop fields by day and night, drifts of
  // sand or snow in a shade or two.
  int patch = 0;
  for (float side : {-1.0f, 1.0f})
    for (float x = kShoulderHalfWidth; x < kGroundHalfWidth; x += kFieldWidth)
      for (float z = 0.0f; z < length; z += kFieldLength) {
        // Strips start at 8, 40, 72, 104, 136 and 168 m, so the last is cut to 2 m to end at the
        // ground's edge.
        const float w = std::min(kFieldWidth, kGroundHalfWidth - x);
        // Multiplying by 7 before the remainder steps through the shades as 0, 3, 2, 1, so
        // neighbours along the road differ. The count runs on between strips: with five patches to
        // a strip, the second starts at shade 3.
        b.setColor(c.land[static_cast<std::size_t>(patch++ * 7 % 4)]);
        flatQuad(b, {side * (x + w * 0.5f), 0.0f, z + kFieldLength * 0.5f}, w, std::min(kFieldLength, length - z));
      }
  return b;
}

MeshBuilder highwayDressing(float length, HighwayLook look, std::uint32_t seed) {
  MeshBuilder b;
  // The picker lives for one call, so a piece's layout doesn't depend on which pieces were built
  // before it.
  SpotPicker pick(seed, length);
  switch (look) {
    case HighwayLook::Day: dressFields(b, pick, false); break;
    case HighwayLook::Night: dressFields(b, pick, true); break;
    case HighwayLook::Desert: dressDesert(b, pick); break;
    case HighwayLook::Snow: dressSnow(b, pick); break;
  }
  return b;
}

MeshBuilder highwayLampGlass(float length) {
  MeshBuilder b;
  b.setColor(Color::fromHex(0xFFE7A8));
  for (float z = kLampSpacing * 0.5f; z < length; z += kLampSpacing)
    for (float side : {-1.0f, 1.0f}) b.box({side * (kLampX - 1.0f), kLampHeight - 0.15f, z}, {0.6f, 0.12f, 0.3f});
  return b;
}

MeshBuilder highwayLampPosts(float length) {
  MeshBuilder b;
  b.setColor(Color::fromHex(0x6D7278));
  // This must step exactly as the glass loop does, or lamps and posts part. Starting half a
  // spacing in puts lamps at 20 m, 60 m and so on, which stays even across seams when the length
  // is a multiple of 40 m.
  for (float z = kLampSpacing * 0.5f; z < length; z += kLampSpacing)
    for (float side : {-1.0f, 1.0f}) {
      b.cylinder({side * kLampX, kLampHeight * 0.5f, z}, 0.1f, kLampHeight, 6, Axis::Y);
      b.box({side * (kLampX - 0.55f), kLampHeight, z}, {1.2f, 0.1f, 0.1f});
    }
  return b;
}

}  // namespace content::models
