/*
 * Adds simple street shapes to mesh builders that the caller passes in, so many pieces can share
 * one mesh. Markings, wall panels, slabs and tree trunks take whatever colour the builder already
 * has, while tree crowns set their own and leave it set.
 */
#include "content/models/TownPieces.h"

#include <cmath>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace content::models {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

void flatQuad(MeshBuilder& b, Vector3 c, float sizeX, float sizeZ) {
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  b.quad({c.x - hx, c.y, c.z - hz}, {c.x - hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z - hz});
}

void wallQuad(MeshBuilder& b, Vector3 c, Vector3 along, Vector3 normal, float width, float height) {
  const Vector3 up = Vector3::up();
  // Corner order decides which side shows, so along is flipped when the face would look inward:
  // with normal +z, along +x gives a cross product of -z and becomes -x.
  if (Vector3::dot(Vector3::cross(up, along), normal) < 0.0f) along = along * -1.0f;
  const Vector3 w = along * (width * 0.5f), h = up * (height * 0.5f);
  const Vector3 at = c + normal * 0.05f;
  b.quad(at - w - h, at - w + h, at + w + h, at + w - h);
}

namespace {

// A square with rounded corners, centred on the origin: a block's pavement,
// so the kerbs sweep round each street corner.
std::vector<engine::Vector2> roundedSquare(float half, float radius) {
  constexpr int kSteps = 4;
  std::vector<engine::Vector2> out;
  // The radius must not exceed half. With half 10 and radius 2, the first arc runs from (10, 8) to
  // (8, 10).
  const float inner = half - radius;
  const engine::Vector2 corners[4] = {{inner, inner}, {-inner, inner}, {-inner, -inner}, {inner, -inner}};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= kSteps; ++s) {
      const float a = (static_cast<float>(c) + static_cast<float>(s) / kSteps) * 0.5f * 3.14159265f;
      out.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
    }
  return out;
}

}  // namespace

void groundSlab(MeshBuilder& b, Vector3 centre, float half, float radius, float height) {
  // The tilt sends the extrusion downward, so it starts at the slab's top and ends at centre.y.
  b.setTransform(centre + Vector3{0.0f, height, 0.0f}, engine::Quaternion::euler(90.0f, 0.0f, 0.0f));
  b.extrude(roundedSquare(half, radius), height);
  b.resetTransform();
}

void addTree(MeshBuilder& trunks, MeshBuilder& leaves, Vector3 at, bool palm, float scale, bool darkLeaves) {
  if (palm) {
    trunks.cylinder(at + Vector3{0.0f, 2.8f * scale, 0.0f}, 0.18f * scale, 5.6f * scale, 5);
    leaves.setColor(Color::fromHex(darkLeaves ? 0x3E8E3E : 0x58A848));
    // Only the height is squashed: at scale 1 the crown spans 4.93 to 6.47, hiding the trunk's top
    // at 5.6.
    leaves.setTransform(at + Vector3{0.0f, 5.7f * scale, 0.0f}, engine::Quaternion::identity(), {1.0f, 0.35f, 1.0f});
    leaves.sphere(Vector3::zero(), 2.2f * scale, 3, 7);
    leaves.resetTransform();
  } else {
    trunks.cylinder(at + Vector3{0.0f, 1.5f * scale, 0.0f}, 0.25f * scale, 3.0f * scale, 5);
    leaves.setColor(Color::fromHex(darkLeaves ? 0x3F8F3A : 0x5DA34A));
    leaves.sphere(at + Vector3{0.0f, 3.9f * scale, 0.0f}, 2.0f * scale, 3, 6);
  }
}


}  // namespace content::models
