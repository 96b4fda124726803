/*
 * Renders small scenes with the scene renderer and checks single pixels, whole frames and the
 * renderer's counters. SetUp starts an empty scene with fog off; a test then adds cameras, boxes
 * and lights, changes the shared RenderSettings where it needs to, calls draw() and reads the
 * result with centre() or gl.pixel(). draw() renders the scene directly and runs no engine frame,
 * so what changes between two draws is what the test itself changed.
 */
#include "engine/render/SceneRenderer.h"

#include <stb/stb_image.h>

#include <filesystem>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/GlResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::Color;
using engine::Vector3;

class SceneRendererTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene&) {});
    settings().fog = false;
  }
  engine::RenderSettings& settings() { return engine.services().getOrCreate<engine::RenderSettings>(); }

  // An unrotated camera looks along +z, so from the default position a box at the origin is
  // straight ahead and covers the centre pixel.
  engine::Camera& addCamera(Vector3 position = {0, 0, -5}) {
    auto& obj = scene().createObject("Camera");
    obj.transform().setPosition(position);
    return obj.addComponent<engine::Camera>();
  }
  // An unlit box of one flat colour, so the pixel test reads the colour itself.
  engine::MeshRenderer& addBox(Vector3 position, Color color, float size = 1.0f, bool unlit = true) {
    engine::MeshBuilder b;
    b.box({}, {size, size, size});
    // Each box gets a mesh and a material of its own, so a test can edit one box without changing
    // another.
    auto material = std::make_shared<engine::Material>(engine::Material::colored(color));
    material->unlit = unlit;
    auto& obj = scene().createObject("Box");
    obj.transform().setPosition(position);
    return obj.addComponent<engine::MeshRenderer>(b.buildShared("box"), material);
  }
  void draw() { gl.renderer->render(scene(), gl.width(), gl.height()); }
  render_testing::GlTestContext::Rgb centre() const { return gl.pixel(gl.width() / 2, gl.height() / 2); }
};

TEST_F(SceneRendererTest, RedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
  addCamera();
  addBox({0, 0, 0}, Color::red());
  draw();
  const auto c = centre();
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 15);
  EXPECT_LT(c.b, 15);
  EXPECT_EQ(gl.renderer->stats().drawCalls, 1);
  // Six faces of two triangles each.
  EXPECT_EQ(gl.renderer->stats().triangles, 12);
}

TEST_F(SceneRendererTest, LitBoxFacingTheSunIsBrighterThanOneTurnedAway) {
  auto& cam = addCamera({0, 0, -5});
  (void)cam;
  auto& sun = scene().createObject("Sun").addComponent<engine::Light>();
  // Light travelling along +z hits the face that looks at the camera (-z) head on.
  sun.transform().setRotation(engine::Quaternion::lookRotation(Vector3::forward()));
  addBox({0, 0, 0}, Color::white(), 1.0f, false);
  draw();
  const auto facing = centre();
  // The same box is drawn again with the light reversed, so the change in brightness comes from
  // the light's direction alone.
  sun.transform().setRotation(engine::Quaternion::lookRotation(Vector3::back()));
  draw();
  const auto away = centre();
  EXPECT_GT(facing.r, away.r + 60);
}

TEST_F(SceneRendererTest, FogTintsAFarObjectButNotANearOne) {
  settings().fog = true;
  settings().fogColor = Color::blue();
  settings().fogStartDistance = 10.0f;
  settings().fogEndDistance = 50.0f;
  addCamera({0, 0, 0});
  auto& near = addBox({0, 0, 3}, Color::red());
  draw();
  const auto nearPx = centre();
  // The near box would hide the far one at the centre pixel, so it is switched off first. Its
  // front face, at 2.5 m, lies well short of the fog's start at 10 m.
  near.setEnabled(false);
  // A 15 m box centred at 45 m has its front face at 37.5 m, which is 27.5 of the 40 m between fog
  // start and end, or about 69 % of the way.
  addBox({0, 0, 45}, Color::red(), 15.0f);
  draw();
  const auto farPx = centre();
  EXPECT_GT(nearPx.r, 240);
  EXPECT_LT(nearPx.b, 15);
  // 37.5 m into the 10..50 m fog: mostly fog colour.
  EXPECT_GT(farPx.b, 150);
  EXPECT_LT(farPx.r, 100);
}

TEST_F(SceneRendererTest, EachSkyPresetHasItsOwnColourAtTheTopOfTheScreen) {
  addCamera();
  std::vector<std::pair<std::string, render_testing::GlTestContext::Rgb>> tops;
  for (const std::string& name : engine::SkyMaterial::presetNames()) {
    settings().skybox = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset(name));
    draw();
    tops.emplace_back(name, gl.pixel(gl.width() / 4, 2));
  }
  for (std::size_t i = 0; i < tops.size(); ++i) {
    for (std::size_t j = i + 1; j < tops.size(); ++j) {
      const auto a = tops[i].second, b = tops[j].second;
      const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      EXPECT_GT(diff, 40) << tops[i].first << " and " << tops[j].first << " look alike";
    }
  }
  // These indices rely on presetNames() listing day, night and desert first, in that order.
  const auto day = tops[0].second, night = tops[1].second, desert = tops[2].second;
  EXPECT_GT(day.b, day.r) << "a day sky is blue";
  EXPECT_LT(night.r + night.g + night.b, 150) << "a night sky is dark";
  EXPECT_GT(desert.r, desert.b) << "a desert sky is warm";
  // An unknown name gives an empty optional. The other calls in these tests dereference the result
  // unchecked, so they must pass names that exist.
  EXPECT_FALSE(engine::SkyMaterial::preset("mars").has_value());
}

// Programs are built the first time a surface or sky needs them, and the
// driver's compiler is let go of after each frame: a program built after that
// must draw exactly what one built while the compiler was loaded drew.
TEST_F(SceneRendererTest, ProgramsBuiltAfterTheCompilerWasReleasedDrawTheSamePixels) {
  addCamera({0, 1, -5});
  auto& sun = scene().createObject("Sun").addComponent<engine::Light>();
  sun.transform().setRotation(engine::Quaternion::lookRotation(Vector3{0.3f, -1.0f, 0.5f}.normalized()));
  addBox({0, 0, 0}, Color::white(), 1.5f, false);
  addBox({1.5f, 0, 1}, Color::red(), 1.0f, true);
  settings().fog = true;
  const auto frameOf = [&](engine::SceneRenderer& renderer, const std::string& sky) {
    settings().skybox = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset(sky));
    renderer.render(scene(), gl.width(), gl.height());
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  };
  std::vector<std::vector<std::uint8_t>> first;
  // These reference frames come from the context's own renderer, before the compiler is released
  // for the first time in this test.
  for (const std::string& sky : engine::SkyMaterial::presetNames()) first.push_back(frameOf(*gl.renderer, sky));

  engine::gl::releaseShaderCompiler();
  auto fresh = engine::SceneRenderer::create(gl.log);
  ASSERT_NE(fresh, nullptr) << "the renderer starts after the compiler was released";
  const auto& names = engine::SkyMaterial::presetNames();
  // Counting down with an unsigned index: the test runs before the decrement, so four names give
  // 3, 2, 1, 0 and the loop ends without wrapping. Going backwards also makes the fresh renderer
  // meet the skies in another order than the first one did.
  for (std::size_t i = names.size(); i-- > 0;) {
    engine::gl::releaseShaderCompiler();
    // The frames are compared inside EXPECT_TRUE so that a failure names the sky instead of
    // printing pixel bytes.
    EXPECT_TRUE(frameOf(*fresh, names[i]) == first[i]) << "the " << names[i] << " frame changed";
  }
}

TEST_F(SceneRendererTest, DisabledCameraDrawsNothingAndTheLowerDepthDrawsFirst) {
  auto& cam = addCamera();
  addBox({0, 0, 0}, Color::red());
  cam.setEnabled(false);
  draw();
  auto c = centre();
  EXPECT_EQ(c.r + c.g + c.b, 0);
  // A disabled camera leaves the frame black although the box is there. That differs from a scene
  // with no camera component, which is drawn from a default view.
  EXPECT_EQ(gl.renderer->stats().cameras, 0);

  // Two cameras over the whole screen: the higher depth is drawn last and wins.
  cam.setEnabled(true);
  cam.depth = 5.0f;
  // It shares the first camera's position but has depth 1 against 5, so it is drawn first and the
  // red box of the first camera ends up on top.
  auto& other = addCamera({0, 0, -5});
  other.depth = 1.0f;
  other.cullingMask = 0;  // sees nothing but its sky
  draw();
  c = centre();
  EXPECT_GT(c.r, 240);
  // Now the first camera has depth 0 against 1, so the other is drawn last. Its culling mask still
  // hides the box, and its solid clear paints the whole screen green over the red.
  cam.depth = 0.0f;
  other.clear = engine::CameraClear::SolidColor;
  other.backgroundColor = Color::green();
  draw();
  c = centre();
  EXPECT_LT(c.r, 15);
  EXPECT_GT(c.g, 240);
}

TEST_F(SceneRendererTest, ViewportRectLimitsACameraToItsPartOfTheScreen) {
  auto& cam = addCamera();
  cam.clear = engine::CameraClear::SolidColor;
  cam.backgroundColor = Color::green();
  // The rectangle is x, y, width and height as fractions of the screen. The left half belongs to
  // no camera, so even the clear colour must stay out of it.
  cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
  draw();
  const auto left = gl.pixel(gl.width() / 4, gl.height() / 2);
  const auto right = gl.pixel(gl.width() * 3 / 4, gl.height() / 2);
  EXPECT_EQ(left.g, 0);
  EXPECT_GT(right.g, 240);
}

TEST_F(SceneRendererTest, SceneWithoutACameraIsDrawnFromADefaultView) {
  addBox({0, 0, 0}, Color::red(), 2.0f);
  draw();
  EXPECT_GT(centre().r, 240);
}

TEST_F(SceneRendererTest, WorldToScreenPointMatchesWhereTheBoxIsDrawn) {
  auto& cam = addCamera({0, 0, -10});
  addBox({2, 1, 0}, Color::red(), 0.4f);
  draw();
  const Vector3 s = cam.worldToScreenPoint({2, 1, 0});
  // The z of a screen point is its depth in front of the camera: from -10 to 0 makes 10.
  EXPECT_NEAR(s.z, 10.0f, 1e-4f);
  EXPECT_GT(s.x, static_cast<float>(gl.width()) / 2.0f);   // right of centre
  EXPECT_LT(s.y, static_cast<float>(gl.height()) / 2.0f);  // above centre (y grows down)
  const auto px = gl.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  EXPECT_GT(px.r, 240);
  // And back: the ray through that pixel passes through the point.
  const engine::ScreenRay ray = cam.screenPointToRay({s.x, s.y});
  // Measuring from the ray's own origin makes the check hold wherever along the line of sight the
  // ray starts.
  const Vector3 hit = ray.pointAt(Vector3::distance(ray.origin, {2, 1, 0}));
  EXPECT_NEAR(hit.x, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.y, 1.0f, 1e-3f);
}

TEST_F(SceneRendererTest, EditedMeshIsUploadedAgain) {
  addCamera();
  auto& r = addBox({0, 0, 0}, Color::red());
  // The first draw puts the unedited mesh on the GPU. Without it the test could not tell a second
  // upload from a first one.
  draw();
  ASSERT_GT(centre().r, 240);
  // Push every vertex far to the side, as a big dent would.
  for (auto& p : r.mesh()->editPositions()) p.x += 50.0f;
  draw();
  EXPECT_LT(centre().r, 240);
}

TEST_F(SceneRendererTest, ProceduralTextureShowsOnTheSurfaceAndUnknownNamesWarnOnce) {
  addCamera({0, 0, -1.2f});
  auto& r = addBox({0, 0, 0}, Color::white());
  r.ownMaterial().mainTexture.texture = "checker";
  r.ownMaterial().mainTexture.scale = {1.0f, 1.0f};
  draw();
  // Two neighbouring checker squares differ.
  const auto a = gl.pixel(gl.width() / 2 - 4, gl.height() / 2);
  // The checker has eight squares across the face, so a border runs through the middle and four
  // pixels to either side land on different squares.
  const auto b = gl.pixel(gl.width() / 2 + 4, gl.height() / 2);
  EXPECT_NE(a.r, b.r);
  r.ownMaterial().mainTexture.texture = "marble";
  draw();
  // The second draw meets the unknown name again, and the count below shows that it is not
  // reported once a frame.
  draw();
  EXPECT_EQ(gl.log.count("no texture named \"marble\""), 1u);
  // A surface whose texture is unknown is still drawn, in its plain white.
  EXPECT_GT(centre().r, 240);
}

TEST_F(SceneRendererTest, ParticlesAreDrawnAndAScreenshotIsWrittenAsPng) {
  addCamera();
  auto& obj = scene().createObject("Burst");
  auto& ps = obj.addComponent<engine::ParticleSystem>(*engine::ParticleSettings::preset("checkpoint"));
  ps.emit(20);
  draw();
  EXPECT_EQ(gl.renderer->stats().particles, 20);

  // The process id in the name keeps test runs at the same time out of each other's folder.
  // Neither this folder nor the nested one exists yet, so captureScreenshot has to create both.
  const auto dir = std::filesystem::temp_directory_path() / ("rickshaw-shot-" + std::to_string(::getpid()));
  const auto file = dir / "nested" / "shot.png";
  ASSERT_TRUE(engine::SceneRenderer::captureScreenshot(file, gl.width(), gl.height(), gl.log));
  int w = 0, h = 0, n = 0;
  // The last argument asks for three channels whatever the file holds; n receives the file's own
  // channel count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, gl.width());
  EXPECT_EQ(h, gl.height());
  stbi_image_free(data);
  std::filesystem::remove_all(dir);
}

TEST_F(SceneRendererTest, WorldLaidTexturesKeepTheirSizeOnAWideFace) {
  // A 40 m square of checker seen from above: laid by the face's own uvs the
  // squares are 5 m wide, laid by world position at 1/8 a metre they are 1 m.
  auto& cam = addCamera({0.0f, 10.0f, 0.0f});
  cam.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  engine::MeshBuilder b;
  b.box({}, {40.0f, 0.1f, 40.0f});
  auto& obj = scene().createObject("Square");
  auto& r = obj.addComponent<engine::MeshRenderer>(b.buildShared("square"),
                                                   std::make_shared<engine::Material>(engine::Material::colored(Color::white())));
  r.ownMaterial().unlit = true;
  draw();
  // Reads the red channel where a point on the top face appears: the box is 0.1 thick and centred
  // on the origin, so its top is at y = 0.05. A z of 0.5 keeps the sample away from the border
  // between squares at z = 0.
  const auto at = [&](float x) {
    const Vector3 p = cam.worldToScreenPoint({x, 0.05f, 0.5f});
    return gl.pixel(static_cast<int>(p.x), static_cast<int>(p.y)).r;
  };
  struct Case {
    bool world;
    bool neighboursDiffer;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world ? "world uvs" : "face uvs");
    r.ownMaterial() = c.world ? engine::Material::worldTextured("checker", Color::white(), 1.0f / 8.0f)
                              : engine::Material::textured("checker", Color::white(), {1.0f, 1.0f});
    // The assignment above replaced the whole material, so unlit has to be set again; shading must
    // not add to the difference between squares.
    r.ownMaterial().unlit = true;
    draw();
    EXPECT_EQ(at(0.5f) != at(1.5f), c.neighboursDiffer);
    // With world uvs, 0.5, 1.5 and 2.5 fall in the first, second and third 1 m square, so the
    // first and third match. With face uvs all three lie in one 5 m square.
    EXPECT_EQ(at(0.5f) != at(2.5f), false);
  }
}

}  // namespace
