// Pixels read back from real frames: the sky of each environment, and a
// rickshaw drawn on the showroom stand.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "content/models/RickshawModel.h"
#include "content/models/ShowroomDressing.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/ProgressStore.h"
#include "play/SkyBox.h"
#include "progress/ProgressKeys.h"

namespace {

using engine::Color;

// Draws with the test context's own renderer instead of attaching one to the engine, so a picture
// takes two steps: frames() lets the scene's behaviours run, then draw() paints the scene as they
// left it.
class DressingRenderTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  void SetUp() override { OPEN_GL_OR_SKIP(gl); }
  void draw() { gl.renderer->render(scene(), gl.width(), gl.height()); }
  // Sum of the three channel differences, from 0 for the same colour to 765 for black against
  // white. The float channels are first brought to 0..255 and rounded, so 0.5 becomes 127.5 and
  // then 128.
  static int distance(const render_testing::GlTestContext::Rgb& a, Color b) {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return std::abs(a.r - ch(b.r)) + std::abs(a.g - ch(b.g)) + std::abs(a.b - ch(b.b));
  }
};

TEST_F(DressingRenderTest, EachEnvironmentShowsItsOwnSky) {
  const char* names[4] = {"day", "night", "desert", "snow"};
  std::vector<render_testing::GlTestContext::Rgb> overhead;
  for (int env = 0; env < 4; ++env) {
    SCOPED_TRACE(names[env]);
    // The stored level number is what differs between the four rounds: each scene gets the same
    // four presets in the same fields, so the sky on screen shows which one the number picked. The
    // order of names has to match the order in which the fields are filled below.
    engine.store().setInt(progress::keys::kLevelNumber, env);
    std::shared_ptr<engine::SkyMaterial> skies[4];
    for (int i = 0; i < 4; ++i) skies[i] = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset(names[i]));
    startScene([&](engine::Scene& s) {
      // Looking nearly straight up, where the sky is its zenith colour.
      auto& cam = s.createObject("Camera").addComponent<engine::Camera>();
      cam.transform().setEulerAngles({-85.0f, 0.0f, 0.0f});
      auto& sky = s.createObject("SkyBox").addComponent<play::SkyBox>();
      sky.DayBox = skies[0];
      sky.NightBox = skies[1];
      sky.DestBox = skies[2];
      sky.SnowBox = skies[3];
    });
    frames(1);
    draw();
    const auto centre = gl.pixel(gl.width() / 2, gl.height() / 2);
    EXPECT_LT(distance(centre, skies[env]->zenith), 30)
        << "got " << centre.r << "," << centre.g << "," << centre.b;
    overhead.push_back(centre);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      // Two pictures of one and the same zenith colour, each less than 30 away from it, could
      // differ by less than 60 from each other. A difference above 60 therefore means different
      // skies, not drawing tolerance.
      const int d = std::abs(overhead[a].r - overhead[b].r) + std::abs(overhead[a].g - overhead[b].g) +
                    std::abs(overhead[a].b - overhead[b].b);
      EXPECT_GT(d, 60) << names[a] << " and " << names[b] << " look alike";
    }
}

// Pixels of a vivid magenta at any brightness: a paint nothing else in the
// showroom wears, so every one of them is the rickshaw's body.
int magentaPixels(const std::vector<std::uint8_t>& rgba) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
    // Comparing green with the weaker of red and blue keeps the test working in shade: the full
    // paint (208, 32, 192) passes with 64 < 192, and at two fifths of that light (83, 13, 77)
    // still passes with 26 < 77. Greys and whites fail because their green equals the other two.
    if (r > 70 && b > 60 && g * 2 < std::min(r, b)) ++n;
  }
  return n;
}

TEST_F(DressingRenderTest, TheShowroomStandShowsARickshaw) {
  const Color paint = Color::fromHex(0xD020C0);
  auto frame = [&](bool withRickshaw) {
    startScene([&](engine::Scene& s) {
      auto& stand = s.createObject("Showroom Stand");
      auto& turntable = s.createObject("Turntable", &stand.transform());
      content::models::dressShowroom(s, stand, turntable);
      if (withRickshaw) {
        content::models::RickshawLook look;
        look.paint = paint;
        auto& rickshaw = content::models::buildRickshawModel(s, "RickshawClassic", look);
        rickshaw.transform().setPositionAndRotation(stand.transform().position(), stand.transform().rotation());
      }
      auto& cam = s.createObject("Main Camera").addComponent<engine::Camera>();
      // From 1.6 up and 5 back, a 12 degree downward pitch drops about 1.06 on the way to z = 0,
      // so the view is centred roughly 0.54 above the origin.
      cam.transform().setPosition({0.0f, 1.6f, -5.0f});
      cam.transform().setEulerAngles({12.0f, 0.0f, 0.0f});
    });
    frames(1);
    draw();
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  };
  const auto empty = frame(false);
  const auto shown = frame(true);
  const int total = gl.width() * gl.height();
  // The empty showroom is the control: with no magenta in it, the magenta counted in the other
  // frame must come from the rickshaw.
  EXPECT_EQ(magentaPixels(empty), 0);
  EXPECT_GT(magentaPixels(shown), total / 60) << "the painted body fills a good part of the screen";
  // The black canopy sits over the body: dark pixels in the top half of the middle.
  int dark = 0;
  for (int y = gl.height() / 6; y < gl.height() / 2; ++y)
    for (int x = gl.width() / 3; x < gl.width() * 2 / 3; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.width()) + static_cast<std::size_t>(x)) * 4u;
      if (shown[i] < 70 && shown[i + 1] < 70 && shown[i + 2] < 70) ++dark;
    }
  EXPECT_GT(dark, 100);
}

}  // namespace
