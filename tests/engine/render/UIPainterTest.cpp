/*
 * Draws a small canvas through the window renderer and checks how its button and bar look in
 * different states, then tests icon names and line breaking without a window. The fixture lays the
 * canvas out at 320x180, so canvas units are used directly as pixel positions and pointer
 * positions. A test moves the pointer or changes a widget, runs frames so that the change reaches
 * the picture, and then reads pixels. The layout test builds its own ImGui context for the font it
 * measures with.
 */
#include "engine/window/UIPainter.h"

#include <imgui.h>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBuilders.h"
#include "engine/window/IconPainter.h"
#include "engine/window/WindowRenderer.h"

namespace {

using engine::Color;
namespace ui = engine::ui;

// A 320x180 window with one canvas laid out at that size: a dark-blue solid
// background and a green button left of centre with no label over its middle.
class UIPainterTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;
  // The scene owns the button and the bar; these pointers hold until TearDown unloads it.
  engine::UIButton* button = nullptr;
  engine::UIImage* bar = nullptr;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
    startScene([this](engine::Scene& s) {
      auto& cam = s.createObject("Camera").addComponent<engine::Camera>();
      cam.clear = engine::CameraClear::SolidColor;
      cam.backgroundColor = Color::fromHex(0x102040);
      auto& canvas = ui::makeCanvas(s, "Canvas");
      canvas.referenceResolution = {320.0f, 180.0f};
      // Anchored to the left edge at mid height and moved 20 to the right, the button covers x 20
      // to 120 and y 60 to 120, so the tests probe and press it at (70, 95).
      button = &ui::makeButton(canvas.sceneObject(), "Go", ui::Layout::anchored({0.0f, 0.5f}, {100.0f, 60.0f}, {20.0f, 0.0f}),
                               "", {}, "rounded", Color::fromHex(0x2E9E4F));
      bar = &ui::makeFilledImage(canvas.sceneObject(), "Bar", ui::Layout::anchored({1.0f, 1.0f}, {100.0f, 20.0f}, {-10.0f, -10.0f}),
                                 {}, engine::FillMethod::Horizontal, 0.5f, Color::fromHex(0xFF0000));
    });
  }
  void TearDown() override {
    // The engine lets go of the renderer before the fixture destroys it, and the scene goes while
    // the renderer still exists.
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }
  void pointAt(float x, float y) {
    engine.input().movePointer({x, y});
    frames(2);
  }
};

int brightness(const render_testing::GlTestContext::Rgb& c) { return c.r + c.g + c.b; }

TEST_F(UIPainterTest, AButtonLightsWhenHoveredAndSinksWhenHeld) {
  pointAt(300.0f, 170.0f);  // far from the button
  const auto idle = gl.pixel(70, 95);
  EXPECT_GT(idle.g, idle.r + 60) << "the button's green face is drawn";
  EXPECT_GT(idle.g, idle.b + 30);

  pointAt(70.0f, 95.0f);
  // Checked before any pixel is compared, so a failure in pointer handling is not mistaken for one
  // in painting.
  ASSERT_TRUE(button->hovered());
  const auto lit = gl.pixel(70, 95);
  EXPECT_GT(brightness(lit), brightness(idle) + 60) << "hover lights the face";

  engine.input().pressPointer({70.0f, 95.0f});
  frames(2);
  ASSERT_TRUE(button->pressed());
  const auto held = gl.pixel(70, 95);
  EXPECT_LT(brightness(held), brightness(lit)) << "a held button is darker than a hovered one";
  // Ends the press, so that the pointer is not left held down when the scene is unloaded.
  engine.input().releasePointer({70.0f, 95.0f});
  frames(1);
}

TEST_F(UIPainterTest, ADisabledButtonNeitherLightsNorHidesTheBackground) {
  button->setInteractable(false);
  // The pointer rests on the button on purpose, since hover would light an enabled one. The
  // button's own green is 158, so a value under 150 below means a dimmed face.
  pointAt(70.0f, 95.0f);
  const auto face = gl.pixel(70, 95);
  // The disabled tint is half transparent: the dark blue shows through.
  EXPECT_LT(face.g, 150);
  EXPECT_GT(face.b, 20);
}

TEST_F(UIPainterTest, AFilledBarShowsOnlyItsFilledPart) {
  frames(1);
  // The bar spans x 210..310 at the top right; half filled from the left.
  const auto filled = gl.pixel(230, 20);
  // Half of the 100 pixel bar ends at x = 260, so 230 lies in the filled part and 290 in the empty
  // part, where the dark background with its red of 16 shows.
  const auto empty = gl.pixel(290, 20);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(empty.r, 60);
  bar->setFillAmount(1.0f);
  frames(1);
  EXPECT_GT(gl.pixel(290, 20).r, 200);
}

// The bench splits a frame into its 3D and GUI passes; splitting must not
// change what the player sees, and the GUI pass's size is counted either way.
TEST_F(UIPainterTest, TimingThePassesLeavesTheFrameAsItWas) {
  // Two points on the button, one on each half of the bar, and two on the bare background.
  const std::vector<std::pair<int, int>> probes{{70, 95}, {30, 70}, {230, 20}, {290, 20}, {160, 170}, {5, 5}};
  frames(1);
  std::vector<int> untimed;
  for (auto [x, y] : probes) {
    const auto p = gl.pixel(x, y);
    untimed.insert(untimed.end(), {p.r, p.g, p.b});
  }
  // This is a copy, so the next frame cannot change the numbers that the timed frame is compared
  // with.
  const auto counted = renderer->lastPassCosts();
  EXPECT_GT(counted.guiVertices, 0) << "the canvas went through the GUI pass";
  EXPECT_GT(counted.guiDrawCalls, 0);

  renderer->setPassTiming(true);
  frames(1);
  std::vector<int> timed;
  for (auto [x, y] : probes) {
    const auto p = gl.pixel(x, y);
    timed.insert(timed.end(), {p.r, p.g, p.b});
  }
  EXPECT_EQ(timed, untimed);
  EXPECT_EQ(renderer->lastPassCosts().guiVertices, counted.guiVertices);
  EXPECT_GE(renderer->lastPassCosts().guiCpuMs, 0.0);
}

TEST(IconPainterTest, SceneSpellingsOfIconsAreTheSame) {
  for (const char* name : {"music_on", "music-on", "Music On", "sound-off", "night-mode", "day_mode", "coin", "lock",
                           "arrow_left", "arrow_right", "star", "rickshaw_icon", "tag_star", "frame", "knob", "fuel"})
    EXPECT_TRUE(engine::IconPainter::knows(name)) << name;
  // The button above uses this name for its shape, but it is not an icon.
  EXPECT_FALSE(engine::IconPainter::knows("rounded"));
  EXPECT_FALSE(engine::IconPainter::knows(""));
  EXPECT_FALSE(engine::IconPainter::knows("no such icon"));
}

TEST(UIPainterLayoutTest, TextsWrapAtWordsAndKeepTheirOwnBreaks) {
  ImGuiContext* ctx = ImGui::CreateContext();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  ImFont* font = atlas.AddFontDefault();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels makes ImGui build the atlas; before that the font has no glyph widths to
  // measure with. The pixels themselves are not used.
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
  const float size = font->FontSize;
  const float wordWidth = font->CalcTextSizeA(size, FLT_MAX, 0.0f, "wheel ").x;

  // ImGui's default font has a fixed width, so one and a half times "wheel " leaves room for nine
  // letters. "rickshaw" fits with its eight, while "three wheel" would need eleven and is broken
  // at the space.
  auto lines = engine::UIPainter::layoutLines(*font, size, "three wheel rickshaw", wordWidth * 1.5f);
  EXPECT_EQ(lines, (std::vector<std::string_view>{"three", "wheel", "rickshaw"}));
  // A negative width turns wrapping off, which leaves the line break in the text as the one place
  // to split.
  lines = engine::UIPainter::layoutLines(*font, size, "one\ntwo words", -1.0f);
  EXPECT_EQ(lines, (std::vector<std::string_view>{"one", "two words"}));
  // Empty text still takes up one line.
  lines = engine::UIPainter::layoutLines(*font, size, "", 100.0f);
  EXPECT_EQ(lines.size(), 1u);
  // A box narrower than one letter still lays every letter out, one a line.
  lines = engine::UIPainter::layoutLines(*font, size, "abc", 1.0f);
  EXPECT_EQ(lines.size(), 3u);
  // The context owns the atlas and the font, so neither may be used after this.
  ImGui::DestroyContext(ctx);
}

}  // namespace
