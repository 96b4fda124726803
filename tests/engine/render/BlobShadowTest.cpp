/*
 * Tests the soft dark patches drawn on the ground beneath objects, at two levels. The first
 * fixture builds the shadow vertices for one camera's view and inspects their positions and alpha
 * as numbers. The second renders a floor, a shadow and a box, and judges the pixels read back. In
 * the first, the tests go through one batch, whose vertices are those of the latest build, so they
 * must be read before building again.
 */
#include "engine/render/BlobShadow.h"

#include <cmath>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShadowBatch.h"
#include "engine/render/VertexLayout.h"
#include "engine/render/ViewFrustum.h"

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr std::size_t kAlphaAt = 9;  // colour alpha's place in a vertex
constexpr int kShadowLayer = 9;

// The shadows one camera's view would draw, built without any GL.
class ShadowBatchTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](engine::Scene&) {});
    camera = &scene().createObject("Camera").addComponent<engine::Camera>();
  }
  engine::BlobShadow& addShadow(Vector3 at, float darkness) {
    auto& obj = scene().createObject("Walker");
    obj.transform().setPosition(at);
    return obj.addComponent<engine::BlobShadow>(Vector2{0.5f, 0.8f}, darkness);
  }
  // The opacity of the middle of the only shadow built, if one was.
  std::optional<float> middleOpacity(const engine::RenderSettings& settings) {
    // The scene has a single camera, so the first view is the only one; 640 by 360 merely gives it
    // a size, as no window exists.
    const engine::RenderView view = engine::gatherViews(scene(), 640, 360).front();
    const engine::ViewFrustum frustum(view.proj * view.view);
    int count = 0;
    batch.build(scene().findObjectsOfType<engine::BlobShadow>(), view, frustum, settings, count);
    // The batch is reused from case to case, so vertices left over from an earlier build would
    // show up here.
    EXPECT_EQ(batch.vertices().empty(), count == 0);
    if (count == 0) return std::nullopt;
    EXPECT_EQ(count, 1);
    // Relies on a patch starting with its middle vertex; alpha falls off towards the rim, so
    // another vertex would give a lower value.
    return batch.vertices()[kAlphaAt];
  }

  engine::Camera* camera = nullptr;
  engine::ShadowBatch batch;
};

TEST_F(ShadowBatchTest, ShadowsShowOnlyWhereTheViewSeesThemAndFadeIntoTheFog) {
  struct Case {
    const char* name;
    Vector3 at;
    float darkness;
    bool fog;
    bool enabled;
    bool layerHidden;
    // Empty means that no shadow is built at all, which is stricter than one built with an opacity
    // of 0.
    std::optional<float> opacity;
  };
  // The camera sits at the origin looking along +z; fog, when on, runs 10..50 m.
  const Case cases[] = {
      {"near and clear", {0, -1, 8}, 0.6f, false, true, false, 0.6f},
      {"darkness past one is black", {0, -1, 8}, 2.0f, false, true, false, 1.0f},
      {"switched off", {0, -1, 8}, 0.6f, false, false, false, std::nullopt},
      {"no darkness", {0, -1, 8}, 0.0f, false, true, false, std::nullopt},
      {"behind the camera", {0, -1, -8}, 0.6f, false, true, false, std::nullopt},
      {"on a layer the camera leaves out", {0, -1, 8}, 0.6f, false, true, true, std::nullopt},
      {"inside the clear air", {0, 0, 8}, 0.6f, true, true, false, 0.6f},
      {"halfway into the fog", {0, 0, 30}, 0.6f, true, true, false, 0.3f},
      {"past the fog's end", {0, 0, 55}, 0.6f, true, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::BlobShadow& s = addShadow(c.at, c.darkness);
    s.setEnabled(c.enabled);
    if (c.layerHidden) {
      s.sceneObject().setLayer(kShadowLayer);
      camera->cullingMask = ~engine::layerBit(kShadowLayer);
    }
    engine::RenderSettings settings;
    settings.fog = c.fog;
    // At 30 m a shadow is (30 - 10) / (50 - 10) = 0.5 of the way into the fog, so a darkness of
    // 0.6 shows as 0.3. At 8 m nothing is lost, and at 55 m nothing is left to draw.
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 50.0f;
    const std::optional<float> opacity = middleOpacity(settings);
    // Has to stop the test on a mismatch, because the comparison below reads both values.
    ASSERT_EQ(opacity.has_value(), c.opacity.has_value());
    if (opacity) {
      EXPECT_NEAR(*opacity, *c.opacity, 1e-4f);
    }
    // middleOpacity expects one shadow at most, so a walker left behind would spoil the next case,
    // as would a mask that still hides the layer.
    scene().destroy(s.sceneObject());
    camera->cullingMask = 0xFFFFFFFFu;
  }
}

TEST_F(ShadowBatchTest, PatchLiesInTheObjectsOwnGroundPlaneAndFadesToNothingAtItsRim) {
  // The patch at (1, 0, 4) is 10 m ahead and 6 m down, about 31 degrees below level, so a camera
  // pitched down by 40 has it in view and it is not culled.
  camera->transform().setPositionAndRotation({0, 6, -6}, Quaternion::euler(40.0f, 0.0f, 0.0f));
  engine::BlobShadow& s = addShadow({1, 0, 4}, 0.7f);
  s.transform().setRotation(Quaternion::euler(10.0f, 70.0f, -5.0f));  // on a banked slope
  // Called for the vertices it leaves in the batch; the opacity it returns is not needed here.
  middleOpacity(engine::RenderSettings{.fog = false});
  const engine::Transform& t = s.transform();
  // The lift goes along the object's own up, not the world's, so a correct patch has no offset
  // along that axis from this point, however the slope tilts.
  const Vector3 middle = t.position() + t.up() * s.lift;
  const auto& v = batch.vertices();
  ASSERT_FALSE(v.empty());
  float furthestAcross = 0.0f, furthestAlong = 0.0f;
  for (std::size_t i = 0; i < v.size(); i += static_cast<std::size_t>(engine::kVertexFloats)) {
    const Vector3 offset = Vector3{v[i], v[i + 1], v[i + 2]} - middle;
    EXPECT_NEAR(Vector3::dot(offset, t.up()), 0.0f, 1e-4f);
    const float across = std::fabs(Vector3::dot(offset, t.right()));
    const float along = std::fabs(Vector3::dot(offset, t.forward()));
    furthestAcross = std::max(furthestAcross, across);
    furthestAlong = std::max(furthestAlong, along);
    // Out on the rim (the oval's edge) nothing is taken from the ground.
    const float onOval = (across / s.halfSize.x) * (across / s.halfSize.x) + (along / s.halfSize.y) * (along / s.halfSize.y);
    // The sum is 1 on the oval: with half sizes 0.5 and 0.8, a point 0.3 across and 0.64 along
    // gives 0.36 + 0.64. The limit of 0.99 allows for rounding.
    if (onOval > 0.99f) {
      EXPECT_FLOAT_EQ(v[i + kAlphaAt], 0.0f);
    }
    EXPECT_LE(v[i + kAlphaAt], 0.7f + 1e-6f);
  }
  EXPECT_NEAR(furthestAcross, s.halfSize.x, 1e-4f);
  EXPECT_NEAR(furthestAlong, s.halfSize.y, 1e-4f);
}

// Drawn: a grey floor seen from straight above, a shadow on it and a red box
// hovering over the shadow's middle.
class BlobShadowDrawTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene&) {});
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
    auto& cam = scene().createObject("Camera");
    cam.transform().setPositionAndRotation({0, 10, 0}, Quaternion::euler(90.0f, 0.0f, 0.0f));
    cam.addComponent<engine::Camera>();
    addFlat("Floor", {0, 0, 0}, {40, 0.1f, 40}, Color::fromHex(0x808080));
  }
  void addFlat(const char* name, Vector3 at, Vector3 size, Color color) {
    engine::MeshBuilder b;
    // Sinks the box by half its height, so the given position is the middle of its top face; the
    // floor's surface is then at y = 0, where the shadow goes.
    b.box({0, -size.y * 0.5f, 0}, size);
    auto material = std::make_shared<engine::Material>(engine::Material::colored(color));
    // Without lighting, the floor has one even shade, and a darker pixel can only come from the
    // shadow.
    material->unlit = true;
    auto& obj = scene().createObject(name);
    obj.transform().setPosition(at);
    obj.addComponent<engine::MeshRenderer>(b.buildShared(name), material);
  }
  render_testing::GlTestContext::Rgb at(int dx, int dy) {
    return gl.pixel(gl.width() / 2 + dx, gl.height() / 2 + dy);
  }
};

TEST_F(BlobShadowDrawTest, DarkensTheFloorAroundWhatStandsOnItButNotWhatIsAboveIt) {
  const int aside = gl.height() / 12;
  const int farAway = gl.height() * 4 / 10;
  gl.renderer->render(scene(), gl.width(), gl.height());
  const auto bareFloor = at(aside, 0);
  scene().createObject("Walker").addComponent<engine::BlobShadow>(Vector2{3.0f, 3.0f}, 0.8f);
  addFlat("Hat", {0, 2, 0}, {0.6f, 0.6f, 0.6f}, Color::red());
  gl.renderer->render(scene(), gl.width(), gl.height());
  EXPECT_EQ(gl.renderer->stats().shadows, 1);
  // At 0.8 darkness the middle keeps 0.2 of the floor's shade and the rim keeps all of it; this
  // point between them must lose more than 40 percent.
  EXPECT_LT(at(aside, 0).r, bareFloor.r * 0.6);
  EXPECT_NEAR(at(farAway, 0).r, bareFloor.r, 2);
  const auto hat = at(0, 0);
  // The hat covers the shadow's darkest spot. Had the shadow been blended over it, red would drop
  // to about 255 * 0.2 = 51.
  EXPECT_GT(hat.r, 240);
  EXPECT_LT(hat.g, 15);
}

}  // namespace
