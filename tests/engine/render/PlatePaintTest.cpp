#include "engine/window/UIPainterPlate.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiPassTesting.h"

namespace {

using engine::Color;
using Rgb = render_testing::GlTestContext::Rgb;

constexpr Color kBackground = Color::fromHex(0x102040);

// Plates painted straight into the GUI pass of a 320x180 window and read back.
class PlatePaintTest : public render_testing::GuiPassTest {
 protected:
  // Every pixel of the window (RGB rows from the top) after one GUI frame of plates.
  template <typename Paint>
  std::vector<std::uint8_t> paintFrame(Paint paint) {
    glViewport(0, 0, gl.width(), gl.height());
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gui->beginFrame(false, -100.0f, -100.0f, false);
    paint(*ImGui::GetBackgroundDrawList());
    gui->endFrame();
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
  Rgb at(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.width()) + static_cast<std::size_t>(x)) * 4u;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Rgb bytes(Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}
// `top` at the given alpha over `below`, as the GUI pass blends.
Rgb over(Rgb top, float alpha, Rgb below) {
  auto ch = [&](int t, int b) { return static_cast<int>(std::lround(t * alpha + b * (1.0f - alpha))); };
  return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b)};
}
Rgb shade(Rgb c, float f) {
  return bytes(Color{c.r / 255.0f * f, c.g / 255.0f * f, c.b / 255.0f * f, 1.0f});
}

void expectNear(Rgb actual, Rgb expected, const std::string& where) {
  constexpr int kRounding = 2;  // the GL's blend rounds each layer
  EXPECT_LE(std::abs(actual.r - expected.r), kRounding) << where;
  EXPECT_LE(std::abs(actual.g - expected.g), kRounding) << where;
  EXPECT_LE(std::abs(actual.b - expected.b), kRounding) << where;
}

// A raised 100x60 plate at (20, 60) at one pixel per unit: its lip shows 5 px
// below it, and a light band (white at 14 %) covers the top 45 % of the face
// inside a 2 px rim.
TEST_F(PlatePaintTest, ARaisedPlateKeepsItsLipFaceAndBandWhereTheyWere) {
  const Color green = Color::fromHex(0x2E9E4F);
  const auto pixels = paintFrame([&](ImDrawList& l) {
    engine::paintPlate(l, {20.0f, 60.0f}, {120.0f, 120.0f}, green, {.pixelsPerUnit = 1.0f, .raised = true});
  });
  const Rgb face = bytes(green), back = bytes(kBackground);
  const Rgb band = over({255, 255, 255}, 36.0f / 255.0f, face);
  const Rgb lip = shade(face, 0.62f);
  expectNear(at(pixels, 70, 100), face, "the face below the band");
  expectNear(at(pixels, 70, 75), band, "the middle of the band");
  expectNear(at(pixels, 23, 75), band, "the band near its left end");
  expectNear(at(pixels, 70, 61), face, "the rim above the band");
  expectNear(at(pixels, 21, 100), face, "the face beside the band's rows");
  expectNear(at(pixels, 70, 122), lip, "the lip below the face");
  expectNear(at(pixels, 26, 119), lip, "the lip beside the face's rounded corner");
  expectNear(at(pixels, 70, 127), back, "below the lip");
  expectNear(at(pixels, 70, 57), back, "above the plate");
}

// What shows through a see-through plate stays: the lip (see-through twice
// over) under the whole face.
TEST_F(PlatePaintTest, ASeeThroughPlateShowsItsLipThroughTheFace) {
  const Color veil{0.9f, 0.3f, 0.1f, 0.5f};
  const auto pixels = paintFrame([&](ImDrawList& l) {
    engine::paintPlate(l, {20.0f, 60.0f}, {120.0f, 120.0f}, veil, {.pixelsPerUnit = 1.0f, .raised = true});
  });
  const Rgb back = bytes(kBackground), face = bytes(veil);
  const Rgb lipOverBack = over(shade(face, 0.62f), 64.0f / 255.0f, back);
  expectNear(at(pixels, 70, 100), over(face, 128.0f / 255.0f, lipOverBack), "the face over its lip");
  expectNear(at(pixels, 70, 62), over(face, 128.0f / 255.0f, back), "the face above its lip");
  expectNear(at(pixels, 70, 122), lipOverBack, "the lip below the face");
}

// Upright plates are drawn in pieces, their layers blended once where they
// are whole; turned ones in layers. Both must give the same pixels (up to
// the GL's rounding of each blend), wherever a plate lands between pixels.
struct PlateCase {
  std::string name;
  ImVec2 min, max;
  float pixelsPerUnit;
  Color colour;
  bool raised;
};

class PlatePieces : public PlatePaintTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlatePieces, LookLikeThePlateDrawnInLayers) {
  const PlateCase& c = GetParam();
  auto paint = [&](bool upright) {
    return paintFrame([&](ImDrawList& l) {
      engine::paintPlate(l, c.min, c.max, c.colour, {.pixelsPerUnit = c.pixelsPerUnit, .raised = c.raised, .upright = upright});
    });
  };
  const auto layered = paint(false);
  const auto pieces = paint(true);
  ASSERT_EQ(layered.size(), pieces.size());
  int worst = 0, different = 0;
  for (std::size_t i = 0; i < layered.size(); ++i) {
    const int d = std::abs(static_cast<int>(layered[i]) - static_cast<int>(pieces[i]));
    worst = std::max(worst, d);
    if (d > 0) ++different;
  }
  EXPECT_LE(worst, 1) << different << " channels differ";
  // The plate was drawn at all (not the background twice).
  const Rgb middle = at(pieces, static_cast<int>((c.min.x + c.max.x) * 0.5f), static_cast<int>(c.max.y) - 4);
  EXPECT_NE(middle.b, bytes(kBackground).b);
}

INSTANTIATE_TEST_SUITE_P(
    Plates, PlatePieces,
    ::testing::Values(PlateCase{"OnWholePixels", {20.0f, 60.0f}, {120.0f, 120.0f}, 1.0f, Color::fromHex(0xF2B705), true},
                      PlateCase{"BetweenPixels", {31.3f, 20.6f}, {187.85f, 71.2f}, 0.8f, Color::fromHex(0xF2B705), true},
                      PlateCase{"LargeOnAWideScreen", {12.4f, 30.7f}, {300.2f, 150.1f}, 1.5f, Color::fromHex(0x2E9E4F), true},
                      PlateCase{"SmallAndTight", {40.5f, 40.5f}, {76.25f, 62.75f}, 0.6f, Color::fromHex(0xD94B3C), true},
                      PlateCase{"SeeThroughWithItsBand", {22.7f, 31.4f}, {201.1f, 160.6f}, 1.0f, Color{0.85f, 0.85f, 0.85f, 0.7f}, true},
                      PlateCase{"FaintlySeeThrough", {15.5f, 20.2f}, {160.4f, 90.9f}, 0.8f, Color{0.2f, 0.5f, 0.9f, 0.35f}, true},
                      PlateCase{"FlatPanel", {10.2f, 10.7f}, {250.6f, 170.3f}, 1.0f, Color::fromHex(0x1E2A44), false}),
    [](const ::testing::TestParamInfo<PlateCase>& param) { return param.param.name; });

// A glow of six faint backings, each inside the one before, blended once
// where they are all whole: the same pixels as six layers, up to the GL's
// rounding of each of the six blends.
TEST_F(PlatePaintTest, NestedBackingsLookLikeTheirLayers) {
  std::vector<engine::FlatPlate> plates;
  for (int i = 0; i < 6; ++i) {
    const float inset = 9.3f * static_cast<float>(i);
    plates.push_back({{20.4f + inset, 15.8f + inset}, {290.6f - inset, 150.2f - inset}, Color{1.0f, 0.9f, 0.6f, 0.07f}, 1.2f});
  }
  const auto layered = paintFrame([&](ImDrawList& l) {
    for (const engine::FlatPlate& p : plates)
      l.AddRectFilled(p.min, p.max, IM_COL32(255, 230, 153, 18), engine::plateCornerRadius(p.min, p.max, p.pixelsPerUnit));
  });
  const auto once = paintFrame([&](ImDrawList& l) { engine::paintNestedPlates(l, plates); });
  ASSERT_EQ(layered.size(), once.size());
  int worst = 0;
  for (std::size_t i = 0; i < layered.size(); ++i)
    worst = std::max(worst, std::abs(static_cast<int>(layered[i]) - static_cast<int>(once[i])));
  EXPECT_LE(worst, 3);
  // The middle, under all six, is lighter than the outer rim under one.
  EXPECT_GT(at(once, 155, 83).r, at(once, 22, 83).r + 20);
}

}  // namespace
