// The renderer skips work it can prove invisible: objects outside a camera's
// view, cameras painted over by a later one, lamps that can't reach a
// surface, and shading of pixels a nearer surface hides. Each shortcut must
// leave the picture exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewFrustum.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::ViewFrustum;

// A camera at the origin looking along +z, 90 degrees tall and wide, 1 to 100 m.
Matrix4x4 lookingDownZ() {
  const Matrix4x4 view = Matrix4x4::trs({}, Quaternion::identity(), Vector3::one()).inverseAffine();
  return Matrix4x4::perspective(90.0f, 1.0f, 1.0f, 100.0f) * view;
}

Bounds box(Vector3 centre, float half) { return {centre - Vector3::one() * half, centre + Vector3::one() * half}; }

TEST(ViewFrustumTest, KeepsWhatCouldShowAndDropsWhatCannot) {
  const ViewFrustum frustum(lookingDownZ());
  struct Case {
    const char* what;
    Bounds bounds;
    bool kept;
  };
  const Case cases[] = {
      {"straight ahead", box({0, 0, 10}, 1), true},
      {"behind the camera", box({0, 0, -10}, 1), false},
      {"past the far plane", box({0, 0, 150}, 1), false},
      {"nearer than the near plane", box({0, 0, 0.2f}, 0.1f), false},
      {"far off to the left", box({-40, 0, 10}, 1), false},
      {"above the view", box({0, 40, 10}, 1), false},
      {"straddling the left edge", box({-10.5f, 0, 10}, 1), true},
      {"just touching the right edge", box({11, 0, 10}, 1), true},
      {"around the camera", box({0, 0, 0}, 5), true},
      {"a street longer than the view is deep", Bounds{{-2, -1, -500}, {2, 0, 500}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.intersects(c.bounds), c.kept) << c.what;
}

TEST(ViewFrustumTest, WorldBoundsFollowMoveTurnAndScale) {
  const Bounds local{{-1, -0.5f, -2}, {1, 0.5f, 2}};
  const Bounds moved = ViewFrustum::worldBounds(local, Matrix4x4::trs({10, 0, 0}, Quaternion::identity(), Vector3::one()));
  EXPECT_NEAR(moved.min.x, 9.0f, 1e-5f);
  EXPECT_NEAR(moved.max.z, 2.0f, 1e-5f);
  // A quarter turn about y swaps the long and short sides; doubling the scale doubles them.
  const Bounds turned = ViewFrustum::worldBounds(local, Matrix4x4::trs({}, Quaternion::euler(0, 90, 0), Vector3::one() * 2.0f));
  EXPECT_NEAR(turned.max.x, 4.0f, 1e-4f);
  EXPECT_NEAR(turned.max.z, 2.0f, 1e-4f);
  EXPECT_NEAR(turned.max.y, 1.0f, 1e-4f);
  // Every corner of the turned box lies inside the world box.
  const Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(30, 45, 10), Vector3::one());
  const Bounds w = ViewFrustum::worldBounds(local, m);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-2.0f, 2.0f}) {
        const Vector3 p = m.multiplyPoint3x4({x, y, z});
        EXPECT_TRUE(p.x >= w.min.x - 1e-4f && p.x <= w.max.x + 1e-4f && p.y >= w.min.y - 1e-4f && p.y <= w.max.y + 1e-4f &&
                    p.z >= w.min.z - 1e-4f && p.z <= w.max.z + 1e-4f);
      }
}

TEST(ViewFrustumTest, ALampReachesABoxOnlyWithinItsRange) {
  const Bounds b = box({0, 0, 0}, 1);
  EXPECT_TRUE(ViewFrustum::sphereTouchesBox({0, 0, 0}, 0.5f, b));   // inside
  EXPECT_TRUE(ViewFrustum::sphereTouchesBox({3, 0, 0}, 2.0f, b));   // reaches the face
  EXPECT_FALSE(ViewFrustum::sphereTouchesBox({3, 0, 0}, 1.9f, b));  // just short
  // Towards a corner the gap is the diagonal, not the distance along an axis.
  EXPECT_FALSE(ViewFrustum::sphereTouchesBox({2, 2, 2}, 1.6f, b));
  EXPECT_TRUE(ViewFrustum::sphereTouchesBox({2, 2, 2}, 1.8f, b));
}

// A row of boxes, `count` of them 10 m apart along x: a merged street.
engine::Mesh streetOfBoxes(int count) {
  engine::MeshBuilder b;
  for (int i = 0; i < count; ++i) b.box({static_cast<float>(i) * 10.0f, 0.5f, 0.0f}, {1, 1, 1});
  return b.build("street");
}

TEST(MeshChunksTest, ALargeMeshIsCutIntoPatchesThatKeepEveryTriangle) {
  engine::Mesh street = streetOfBoxes(60);  // 590 m long, 720 triangles
  std::vector<std::uint32_t> indices = street.indices();
  const auto chunks = engine::MeshChunks::split(street.positions(), indices);
  ASSERT_GE(chunks.size(), 5u);
  // The same triangles, each whole, none lost or doubled.
  auto triangles = [](const std::vector<std::uint32_t>& ix) {
    std::vector<std::array<std::uint32_t, 3>> t;
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3) t.push_back({ix[i], ix[i + 1], ix[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
  };
  EXPECT_EQ(triangles(indices), triangles(street.indices()));
  // The patches follow one another through the buffer, and each box holds its triangles.
  std::uint32_t next = 0;
  for (const auto& c : chunks) {
    EXPECT_EQ(c.firstIndex, next);
    EXPECT_EQ(c.indexCount % 3, 0u);
    next += c.indexCount;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const Vector3 p = street.positions()[indices[i]];
      EXPECT_TRUE(p.x >= c.bounds.min.x && p.x <= c.bounds.max.x && p.z >= c.bounds.min.z && p.z <= c.bounds.max.z);
    }
    EXPECT_LT(c.bounds.size().x, engine::MeshChunks::kCellSize + 2.0f);
  }
  EXPECT_EQ(next, indices.size());
}

TEST(MeshChunksTest, SmallOrCompactMeshesStayWhole) {
  engine::Mesh few = streetOfBoxes(20);  // long but only 240 triangles
  std::vector<std::uint32_t> ix = few.indices();
  EXPECT_TRUE(engine::MeshChunks::split(few.positions(), ix).empty());
  EXPECT_EQ(ix, few.indices());
  engine::MeshBuilder ball;  // many triangles, one spot
  ball.sphere({}, 1.0f, 24, 32);
  const engine::Mesh compact = ball.build("ball");
  ix = compact.indices();
  ASSERT_GE(compact.triangleCount(), engine::MeshChunks::kMinTriangles);
  EXPECT_TRUE(engine::MeshChunks::split(compact.positions(), ix).empty());
}

class DrawingShortcutsTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene&) {});
  }
  engine::RenderSettings& settings() { return engine.services().getOrCreate<engine::RenderSettings>(); }

  engine::Camera& addCamera(Vector3 position = {0, 1, -6}) {
    auto& obj = scene().createObject("Camera");
    obj.transform().setPosition(position);
    return obj.addComponent<engine::Camera>();
  }
  engine::MeshRenderer& addBox(Vector3 position, engine::Material material, float size = 1.0f) {
    engine::MeshBuilder b;
    b.box({}, {size, size, size});
    auto& obj = scene().createObject("Box");
    obj.transform().setPosition(position);
    return obj.addComponent<engine::MeshRenderer>(b.buildShared("box"), std::make_shared<engine::Material>(material));
  }
  std::vector<std::uint8_t> draw() {
    gl.renderer->render(scene(), gl.width(), gl.height());
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
  // A lit street corner: textured ground, stacked boxes that hide one
  // another, a see-through pane, a sun and fog.
  void buildStreet() {
    addCamera().transform().setEulerAngles({10, 0, 0});
    auto& sun = scene().createObject("Sun").addComponent<engine::Light>();
    sun.transform().setEulerAngles({50, 30, 0});
    engine::MeshBuilder ground;
    ground.planeGrid(60, 60, 4, 4);
    scene().createObject("Ground").addComponent<engine::MeshRenderer>(
        ground.buildShared("ground"), std::make_shared<engine::Material>(engine::Material::worldTextured("tiles", Color::white(), 0.5f)));
    for (int i = 0; i < 6; ++i)
      addBox({static_cast<float>(i % 3) - 1.0f, 0.5f, static_cast<float>(i)}, engine::Material::textured("brick", Color::fromHex(0xD08040)), 1.2f);
    addBox({0, 1, -2}, engine::Material::colored(Color{0.4f, 0.7f, 1.0f, 0.4f}), 1.0f);
    settings().fog = true;
    settings().fogStartDistance = 4.0f;
    settings().fogEndDistance = 30.0f;
  }
};

TEST_F(DrawingShortcutsTest, ObjectsOutOfSightAreLeftOutWithoutChangingThePicture) {
  buildStreet();
  const auto before = draw();
  const int drawn = gl.renderer->stats().drawCalls;
  auto& behind = addBox({0, 1, -20}, engine::Material::colored(Color::red()), 2.0f);
  auto& aside = addBox({80, 1, 5}, engine::Material::colored(Color::red()), 2.0f);
  EXPECT_EQ(draw(), before);
  EXPECT_EQ(gl.renderer->stats().drawCalls, drawn);
  EXPECT_EQ(gl.renderer->stats().culled, 2);

  // A dent or an edit that moves the mesh into view is seen at once: the
  // bounds follow the mesh, not the first upload.
  for (auto& p : behind.mesh()->editPositions()) p.z += 24.0f;
  draw();
  EXPECT_EQ(gl.renderer->stats().culled, 1);
  EXPECT_EQ(gl.renderer->stats().drawCalls, drawn + 1);
  // A moving object is judged where it is now.
  aside.transform().setPosition({0, 1, 3});
  draw();
  EXPECT_EQ(gl.renderer->stats().culled, 0);
}

TEST_F(DrawingShortcutsTest, AMergedStreetCutIntoPatchesLooksAsDrawnWhole) {
  addCamera({300, 3, -20}).transform().setEulerAngles({8, 0, 0});  // across the middle of the street
  scene().createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles({50, 30, 0});
  auto merged = std::make_shared<engine::Mesh>(streetOfBoxes(60));
  auto material = std::make_shared<engine::Material>(engine::Material::textured("brick", Color::fromHex(0xD08040)));
  auto& street = scene().createObject("Street").addComponent<engine::MeshRenderer>(merged, material);
  const auto patched = draw();
  EXPECT_GT(gl.renderer->stats().culled, 0);  // the patches behind and beside the camera
  const auto trianglesInView = gl.renderer->stats().triangles;
  EXPECT_LT(trianglesInView, static_cast<std::int64_t>(merged->triangleCount()));
  // The same boxes as separate objects, each too small to be cut.
  street.setEnabled(false);
  for (int i = 0; i < 60; ++i) {
    engine::MeshBuilder b;
    b.box({static_cast<float>(i) * 10.0f, 0.5f, 0.0f}, {1, 1, 1});
    scene().createObject("Box").addComponent<engine::MeshRenderer>(b.buildShared("box"), material);
  }
  EXPECT_EQ(draw(), patched);
  // Patches are coarser than boxes, so they keep a few unseen triangles more.
  EXPECT_LE(gl.renderer->stats().triangles, trianglesInView);
}

TEST_F(DrawingShortcutsTest, TheDepthPassDrawsTheSamePictureAsShadingEverySurface) {
  buildStreet();
  auto& lamp = scene().createObject("Lamp").addComponent<engine::Light>(engine::LightType::Point);
  lamp.transform().setPosition({0, 2, 1});
  lamp.range = 4.0f;
  lamp.color = Color{1.0f, 0.6f, 0.2f};
  gl.renderer->setDepthPrepass(true);
  const auto withPass = draw();
  EXPECT_GT(gl.renderer->stats().depthDrawCalls, 0);
  gl.renderer->setDepthPrepass(false);
  const auto without = draw();
  EXPECT_EQ(gl.renderer->stats().depthDrawCalls, 0);
  EXPECT_EQ(withPass, without);
}

// Closed meshes hide their own back faces, so skipping them changes nothing;
// a mirroring scale turns a mesh's winding round, and the renderer must turn
// its idea of the front round with it or the mirrored box shows its inside.
TEST_F(DrawingShortcutsTest, SkippingBackFacesDrawsTheSamePictureMirroredOrNot) {
  buildStreet();
  struct Mirror {
    const char* what;
    Vector3 scale;
  };
  const Mirror mirrors[] = {{"left for right", {-1, 1, 1}}, {"upside down", {1, -1, 1}}, {"twice, which turns nothing", {-1, -1, 1}}};
  float x = -2.5f;
  for (const Mirror& m : mirrors) {
    engine::MeshRenderer& r = addBox({x, 1.5f, 3.0f}, engine::Material::colored(Color::fromHex(0x40A060)), 0.8f);
    r.transform().setLocalScale(m.scale);
    r.transform().setEulerAngles({0, 35, 0});  // three faces in sight, each lit differently
    x += 2.5f;
  }
  gl.renderer->setCullBackFaces(true);
  const auto culled = draw();
  gl.renderer->setCullBackFaces(false);
  const auto whole = draw();
  ASSERT_EQ(culled.size(), whole.size());
  const int w = gl.width();
  for (std::size_t i = 0; i < std::size(mirrors); ++i) {
    // Each box's column of the frame, so a fault names the mirror at fault.
    const int x0 = w * static_cast<int>(i) / 3, x1 = w * static_cast<int>(i + 1) / 3;
    int differing = 0;
    for (int y = 0; y < gl.height(); ++y)
      for (int px = x0; px < x1; ++px) {
        const auto at = static_cast<std::size_t>((y * w + px) * 4);
        differing += culled[at] != whole[at] || culled[at + 1] != whole[at + 1] || culled[at + 2] != whole[at + 2];
      }
    EXPECT_EQ(differing, 0) << mirrors[i].what;
  }
}

TEST_F(DrawingShortcutsTest, ALampLightsOnlyWhatItReachesAndTheRestLooksAsWithoutIt) {
  settings().fog = false;
  addCamera({0, 0, -8});
  scene().createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles({50, 30, 0});
  addBox({-2, 0, 0}, engine::Material::colored(Color::gray()), 1.5f);
  addBox({2, 0, 0}, engine::Material::colored(Color::gray()), 1.5f);
  const int w = gl.width(), h = gl.height();
  auto half = [&](const std::vector<std::uint8_t>& px, bool right) {
    long sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = right ? w / 2 : 0; x < (right ? w : w / 2); ++x)
        for (int c = 0; c < 3; ++c) sum += px[static_cast<std::size_t>((y * w + x) * 4 + c)];
    return sum;
  };
  const auto dark = draw();
  auto& lamp = scene().createObject("Lamp").addComponent<engine::Light>(engine::LightType::Point);
  lamp.transform().setPosition({-2, 0, -1.5f});
  lamp.range = 2.5f;
  lamp.intensity = 2.0f;
  const auto lit = draw();
  EXPECT_GT(half(lit, false), half(dark, false) + 1000);  // the near box glows
  EXPECT_EQ(half(lit, true), half(dark, true));           // the far one can't tell
}

TEST_F(DrawingShortcutsTest, ACameraPaintedOverByALaterOneIsNotDrawn) {
  addBox({0, 0, 0}, engine::Material::colored(Color::red()));
  auto& under = addCamera({0, 0, -5});
  auto& over = addCamera({0, 0, -5});
  over.depth = 1.0f;
  over.cullingMask = 0;  // sky only
  struct Case {
    const char* what;
    engine::CameraClear clear;
    engine::ViewportRect rect;
    int cameras;
  };
  const Case cases[] = {
      {"full screen with its sky", engine::CameraClear::Sky, {0, 0, 1, 1}, 1},
      {"full screen with a colour", engine::CameraClear::SolidColor, {0, 0, 1, 1}, 1},
      {"full screen, depth only", engine::CameraClear::DepthOnly, {0, 0, 1, 1}, 2},
      {"full screen, clearing nothing", engine::CameraClear::Nothing, {0, 0, 1, 1}, 2},
      {"a corner mirror", engine::CameraClear::Sky, {0.7f, 0.7f, 0.3f, 0.3f}, 2},
  };
  for (const Case& c : cases) {
    over.clear = c.clear;
    over.rect = c.rect;
    over.setEnabled(true);
    const auto both = draw();
    EXPECT_EQ(gl.renderer->stats().cameras, c.cameras) << c.what;
    // What the screen shows is what drawing both in full shows: the one
    // underneath, drawn alone first, changes nothing the later one leaves.
    under.setEnabled(false);
    const auto overAlone = draw();
    under.setEnabled(true);
    if (c.cameras == 1) EXPECT_EQ(both, overAlone) << c.what;
    else EXPECT_NE(both, overAlone) << c.what;
  }
  (void)under;
}

}  // namespace
