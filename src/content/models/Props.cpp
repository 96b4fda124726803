/*
 * Builds street props from coloured primitives appended to the caller's mesh builder, so many
 * props can share one mesh. Each function measures from the ground point it is given and sets a
 * colour before the shapes that use it. The last colour stays set on return, and the palm and shop
 * front also leave the transform reset.
 */
#include "content/models/Props.h"

#include <cmath>

namespace content::models {

using engine::Axis;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;

void addPalm(engine::MeshBuilder& b, Vector3 at, float height) {
  // A trunk of leaning segments, then a crown of drooping fronds.
  b.setColor(Color::fromHex(0x8A6A45));
  Vector3 p = at;
  const int segments = 5;
  for (int i = 0; i < segments; ++i) {
    const float h = height / segments;
    // The sideways step grows with each segment, 0 to 0.32, so the trunk curves and its top ends
    // 0.8 along x.
    const Vector3 next = p + Vector3{0.08f * static_cast<float>(i), h, 0.0f};
    b.cylinder((p + next) * 0.5f, 0.16f - 0.015f * static_cast<float>(i), h * 1.05f, 6, Axis::Y);
    p = next;
  }
  b.setColor(Color::fromHex(0x3E9B3A));
  for (int k = 0; k < 7; ++k) {
    const float yaw = static_cast<float>(k) * 360.0f / 7.0f;
    // The tilt applies first, then the yaw, so each frond droops 28 degrees outward in its own
    // direction.
    b.setTransform(p, Quaternion::euler(0.0f, yaw, 0.0f) * Quaternion::euler(28.0f, 0.0f, 0.0f));
    b.extrude({{-0.05f, 0.0f}, {0.35f, 0.02f}, {0.05f, 0.0f}}, 2.2f);
    b.resetTransform();
  }
  b.setColor(Color::fromHex(0x5C3B1E));
  b.sphere(p + Vector3{0.0f, -0.1f, 0.0f}, 0.25f, 4, 6);
}

void addNeem(engine::MeshBuilder& b, Vector3 at, float height) {
  b.setColor(Color::fromHex(0x6B4F35));
  b.cylinder(at + Vector3{0.0f, height * 0.3f, 0.0f}, 0.18f, height * 0.6f, 6, Axis::Y);
  const Color leaves[3] = {Color::fromHex(0x4E8F32), Color::fromHex(0x5FA63B), Color::fromHex(0x467F2C)};
  const Vector3 blobs[4] = {{0.0f, 0.78f, 0.0f}, {0.55f, 0.68f, 0.2f}, {-0.5f, 0.7f, -0.2f}, {0.1f, 0.95f, -0.35f}};
  for (int i = 0; i < 4; ++i) {
    b.setColor(leaves[i % 3]);
    // The first blob reaches down to 0.46 of the height, hiding the trunk's top at 0.6; the
    // highest rises to about 1.19.
    b.sphere(at + Vector3{blobs[i].x * height * 0.4f, blobs[i].y * height, blobs[i].z * height * 0.4f},
             height * (i == 0 ? 0.32f : 0.24f), 4, 7);
  }
}

void addTrafficCone(engine::MeshBuilder& b, Vector3 at) {
  b.setColor(Color::fromHex(0xF06A1C));
  b.box(at + Vector3{0.0f, 0.025f, 0.0f}, {0.42f, 0.05f, 0.42f});
  b.cone(at + Vector3{0.0f, 0.05f, 0.0f}, 0.17f, 0.62f, 10, Axis::Y);
  b.setColor(Color::white());
  b.cylinder(at + Vector3{0.0f, 0.36f, 0.0f}, 0.105f, 0.08f, 10, Axis::Y);
}

void addShopFront(engine::MeshBuilder& b, Vector3 at, float width, float height, Color plaster, Color accent) {
  b.setColor(plaster);
  b.box(at + Vector3{0.0f, height * 0.5f, 1.5f}, {width, height, 3.0f});
  b.setColor(Color{plaster.r * 0.85f, plaster.g * 0.85f, plaster.b * 0.85f, 1.0f});
  b.box(at + Vector3{0.0f, height + 0.1f, 1.5f}, {width + 0.2f, 0.2f, 3.2f});
  // Shutter, awning and sign.
  b.setColor(Color::fromHex(0x6F7A82));
  // Heights from here up are fixed, so walls under 3.7 leave the sign board poking above them.
  b.box(at + Vector3{0.0f, 1.2f, -0.02f}, {width * 0.7f, 2.4f, 0.05f});
  b.setColor(accent);
  // The negative pitch lowers the street edge to about 2.5.
  b.setTransform(at + Vector3{0.0f, 2.7f, -0.5f}, Quaternion::euler(-20.0f, 0.0f, 0.0f));
  b.box(Vector3::zero(), {width * 0.8f, 0.06f, 1.1f});
  b.resetTransform();
  b.setColor(Color::fromHex(0xFFF8E1));
  b.box(at + Vector3{0.0f, 3.4f, -0.05f}, {width * 0.6f, 0.6f, 0.08f});
  b.setColor(accent);
  b.box(at + Vector3{0.0f, 3.4f, -0.1f}, {width * 0.45f, 0.16f, 0.04f});
}

}  // namespace content::models
