#include <imgui.h>

#include <cstdint>
#include <vector>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/WindowRenderer.h"

namespace {

constexpr std::uint32_t kBackground = 0x808080;
constexpr int kBackgroundLevel = 0x80;
constexpr float kTextSizePixels = 64.0f;
constexpr float kTextLeftPixels = 10.0f;
constexpr float kTextTopPixels = 10.0f;

// White text on a grey screen, in the GUI pass, in the largest face at its
// own size (its strokes then cover whole pixels).
ImFont* largestFont() {
  ImFont* largest = nullptr;
  for (ImFont* font : ImGui::GetIO().Fonts->Fonts)
    if (!largest || font->FontSize > largest->FontSize) largest = font;
  return largest;
}

class WhiteText : public engine::Behaviour {
 public:
  void onGui() override {
    ImGui::GetForegroundDrawList()->AddText(largestFont(), kTextSizePixels, ImVec2(kTextLeftPixels, kTextTopPixels),
                                            IM_COL32(255, 255, 255, 255), "HOME");
  }
};

class GuiFontAtlasTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
    startScene([](engine::Scene& s) {
      auto& cam = s.createObject("Camera").addComponent<engine::Camera>();
      cam.clear = engine::CameraClear::SolidColor;
      cam.backgroundColor = engine::Color::fromHex(kBackground);
      s.createObject("Text").addComponent<WhiteText>();
    });
  }
  void TearDown() override {
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }
};

TEST_F(GuiFontAtlasTest, GlyphsDrawAsBeforeOnceTheAtlasLivesOnlyInTheDriver) {
  frames(2);
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
  EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);

  // The text's box (RGBA rows from the top): glyph strokes in pure white, the
  // gaps between them the untouched background, and nothing tinted or darker
  // (the texture is read as white with coverage).
  const int width = 4 * static_cast<int>(kTextSizePixels), height = static_cast<int>(kTextSizePixels);
  const int left = static_cast<int>(kTextLeftPixels), top = static_cast<int>(kTextTopPixels);
  const std::vector<std::uint8_t> pixels =
      engine::SceneRenderer::readPixels(left, top, width, height, gl.height());
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height * 4));
  int white = 0, background = 0, tinted = 0, darker = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
    if (r != g || g != b) ++tinted;
    if (r == 255) ++white;
    if (r == kBackgroundLevel) ++background;
    if (r < kBackgroundLevel) ++darker;
  }
  const int area = width * height;
  EXPECT_EQ(tinted, 0);
  EXPECT_GT(white, area / 20) << "the strokes are missing";
  EXPECT_EQ(darker, 0);
  EXPECT_GT(background, area / 3);

  // Between the stems of the H, above its bar, inside the glyph's own box.
  const ImFontGlyph* h = largestFont()->FindGlyph('H');
  ASSERT_NE(h, nullptr);
  const auto inH = gl.pixel(left + static_cast<int>((h->X0 + h->X1) / 2.0f),
                            top + static_cast<int>(h->Y0 + (h->Y1 - h->Y0) / 5.0f));
  EXPECT_EQ(inH.r, kBackgroundLevel) << "the glyph's box is filled";
}

}  // namespace
