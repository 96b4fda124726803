/*
 * Builds meshes from primitive solids, an extruded outline, appended parts and a flat grid, then
 * checks the finished geometry rather than the builder's internal state. A solid passes through a
 * shared helper that ties three things together: the stored normal, the winding order and a point
 * inside the shape. Triangle counts are spelled out as sums so that a mismatch points to the
 * sides, caps or corners. The last test skips the builder and repairs a hand-filled mesh with
 * broken indices.
 */
#include "engine/assets/MeshBuilder.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// Every face of a closed solid around `center` must look away from it, or the
// flat shading lights it from the wrong side.
void expectOutwardNormals(const engine::Mesh& mesh, Vector3 center, const std::string& what) {
  const auto& p = mesh.positions();
  const auto& n = mesh.normals();
  // Normals are looked up below with position indices, so the sizes must match first. A failed
  // ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(n.size(), p.size()) << what;
  // Writing i + 2 on the left keeps an empty mesh from wrapping the unsigned size below zero.
  for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
    const auto a = mesh.indices()[i], b = mesh.indices()[i + 1], c = mesh.indices()[i + 2];
    const Vector3 centroid = (p[a] + p[b] + p[c]) / 3.0f;
    // This holds for convex shapes with the centre strictly inside, where every face plane has the
    // centre behind it.
    EXPECT_GT(Vector3::dot(n[a], centroid - center), 0.0f) << what << " triangle " << i / 3;
    // The winding agrees with the normal (clockwise from outside).
    const Vector3 wound = Vector3::cross(p[b] - p[a], p[c] - p[a]);
    // A triangle with no area fails here too, as its cross product is zero.
    EXPECT_GT(Vector3::dot(wound, n[a]), 0.0f) << what << " triangle " << i / 3;
  }
}

TEST(MeshBuilderTest, SolidsAreClosedOutwardAndSized) {
  struct Case {
    std::string name;
    std::function<void(MeshBuilder&)> add;
    Vector3 center;
    std::size_t triangles;
    Vector3 size;
  };
  // Off the origin, so a solid built without regard to its centre would have faces that look
  // towards this point.
  const Vector3 c{1, 2, 3};
  const std::vector<Case> cases{
      {"box", [&](MeshBuilder& b) { b.box(c, {2, 1, 4}); }, c, 12, {2, 1, 4}},
      {"rounded box", [&](MeshBuilder& b) { b.roundedBox(c, {2, 1, 4}, 0.2f); }, c, 12 + 24 + 8, {2, 1, 4}},
      {"cylinder", [&](MeshBuilder& b) { b.cylinder(c, 0.5f, 2.0f, 10); }, c, 10 * 2 + 2 * 8, {1, 2, 1}},
      {"wheel on x", [&](MeshBuilder& b) { b.cylinder(c, 0.5f, 0.2f, 8, engine::Axis::X); }, c, 8 * 2 + 2 * 6, {0.2f, 1, 1}},
      {"sphere", [&](MeshBuilder& b) { b.sphere(c, 1.0f, 6, 8); }, c, 8 * 2 + 8 * 4 * 2, {2, 2, 2}},
      {"cone", [&](MeshBuilder& b) { b.cone(c, 1.0f, 2.0f, 8); }, c + Vector3{0, 0.5f, 0}, 8 + 6, {2, 2, 2}},
  };
  for (const auto& k : cases) {
    MeshBuilder b;
    k.add(b);
    const engine::Mesh mesh = b.build(k.name);
    EXPECT_EQ(mesh.triangleCount(), k.triangles) << k.name;
    expectOutwardNormals(mesh, k.center, k.name);
    const Vector3 size = mesh.bounds().size();
    EXPECT_NEAR(size.y, k.size.y, 0.02f) << k.name;
    // Only the larger horizontal extent is compared: 4 for the box, 1 for the wheel, whose thin
    // side lies along x.
    EXPECT_NEAR(std::max(size.x, size.z), std::max(k.size.x, k.size.z), 0.06f) << k.name;
  }
}

TEST(MeshBuilderTest, ExtrudedLShapeKeepsItsNotchAndFacesOut) {
  // An L: the notch at the top right must stay empty.
  const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // The outline is given in both directions, and either must yield the same outward-facing solid.
  for (bool reversed : {false, true}) {
    auto outline = l;
    if (reversed) std::reverse(outline.begin(), outline.end());
    MeshBuilder b;
    b.extrude(outline, 0.5f);
    const engine::Mesh mesh = b.build();
    // Six outline edges give two wall triangles each, and each cap of six corners splits into
    // four: 12 + 8 = 20.
    EXPECT_EQ(mesh.triangleCount(), 6u * 2u + 4u * 2u);
    float capArea = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
      const auto& p = mesh.positions();
      const Vector3 a = p[mesh.indices()[i]], bb = p[mesh.indices()[i + 1]], c = p[mesh.indices()[i + 2]];
      const Vector3 n = mesh.normals()[mesh.indices()[i]];
      if (std::fabs(n.z) > 0.99f) {
        capArea += Vector3::cross(bb - a, c - a).magnitude() * 0.5f;
        const Vector3 centroid = (a + bb + c) / 3.0f;
        EXPECT_FALSE(centroid.x > 1.0f && centroid.y > 1.0f) << "cap triangle fills the notch";
        // Front cap at z = 0 looks along -z, back cap along +z.
        EXPECT_EQ(n.z < 0.0f, centroid.z < 0.25f);
      } else {
        // Side walls face away from the inside of the L.
        const Vector3 centroid = (a + bb + c) / 3.0f;
        // On the notch wall at x = 1 a right normal puts the probe at x = 0.99, in the L; a
        // flipped one puts it at 1.01, in the notch.
        const Vector3 probe = centroid - n * 0.01f;  // just inside
        const bool inside = probe.x > 0 && probe.y > 0 && probe.x < 2 && probe.y < 2 && !(probe.x > 1 && probe.y > 1);
        EXPECT_TRUE(inside) << "side wall faces inwards at " << centroid.x << "," << centroid.y;
      }
    }
    // The L covers a 2 by 2 square less its 1 by 1 notch, so overlapping or missing cap triangles
    // would shift the sum from 6.
    EXPECT_NEAR(capArea, 2.0f * 3.0f, 1e-3f);  // two caps of area 3
  }
}

TEST(MeshBuilderTest, PartsFollowTheTransformAndColourAndAppendRetints) {
  MeshBuilder part;
  part.setColor(engine::Color::red());
  part.box({}, {1, 1, 1});
  const engine::Mesh box = part.build();
  EXPECT_EQ(box.colors().front(), engine::Color::red());

  MeshBuilder whole;
  whole.setTransform({10, 0, 0}, engine::Quaternion::euler(0, 90, 0), {2, 1, 1});
  const engine::Color green = engine::Color::green();
  // The colour passed here replaces the part's red; the second append passes none and keeps it.
  whole.append(box, engine::Matrix4x4::identity(), &green);
  // Without this the second copy would also be moved, turned and stretched by the first one's
  // transform.
  whole.resetTransform();
  whole.append(box, engine::Matrix4x4::translation({0, 5, 0}));
  const engine::Mesh mesh = whole.build();
  ASSERT_EQ(mesh.triangleCount(), 24u);
  // First copy: scaled 2 along its own x, then turned 90 degrees: 2 long along world z.
  const engine::Bounds b = mesh.bounds();
  EXPECT_NEAR(b.min.z, -1.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 1.0f, 1e-4f);
  // The second copy is raised by 5 and reaches half a unit above its centre.
  EXPECT_NEAR(b.max.y, 5.5f, 1e-4f);
  EXPECT_EQ(mesh.colors().front(), green);
  EXPECT_EQ(mesh.colors().back(), engine::Color::red());
  // The stretch of 2 along x would leave some normals off unit length if they were not normalised
  // again.
  for (const auto& n : mesh.normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
}

TEST(MeshBuilderTest, PlaneGridLooksUpWithUvsAcrossTheWhole) {
  MeshBuilder b;
  b.planeGrid(10, 20, 5, 4);
  const engine::Mesh mesh = b.build();
  EXPECT_EQ(mesh.triangleCount(), 5u * 4u * 2u);
  for (const auto& n : mesh.normals()) EXPECT_GT(n.y, 0.999f);
  float maxU = 0, maxV = 0;
  for (const auto& uv : mesh.uvs()) {
    maxU = std::max(maxU, uv.x);
    maxV = std::max(maxV, uv.y);
  }
  // The coordinates span the grid once, rather than counting up to 5 and 4 with the cells.
  EXPECT_FLOAT_EQ(maxU, 1.0f);
  EXPECT_FLOAT_EQ(maxV, 1.0f);
}

TEST(MeshTest, SanitizeDropsBadIndicesAndPadsAttributes) {
  engine::Mesh mesh;
  mesh.editPositions() = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // One good triangle, one that names vertex 7 of only three, and a stray index that completes no
  // triangle.
  mesh.editIndices() = {0, 1, 2, 0, 1, 7, 2};
  // Taken after the edits, so the rise checked below comes from sanitize itself.
  const auto before = mesh.version();
  // The count is in indices: three from the bad triangle plus the stray one.
  EXPECT_EQ(mesh.sanitize(), 4u);
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.indices().size(), 3u);
  EXPECT_EQ(mesh.normals().size(), 3u);
  EXPECT_EQ(mesh.colors().size(), 3u);
  mesh.recalculateNormals();
  // Clockwise from -z: the normal points at -z.
  EXPECT_NEAR(mesh.normals()[0].z, -1.0f, 1e-5f);
}

}  // namespace
