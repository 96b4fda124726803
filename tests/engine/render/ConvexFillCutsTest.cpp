#include "engine/window/ConvexFillCuts.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <vector>

#include "GuiPassTesting.h"
#include "engine/window/UIPainterPlate.h"

namespace {

using engine::Color;
using Paint = std::function<void(ImDrawList&)>;

// What the GUI pass draws on a race: see-through and opaque plates at
// fractional places, a panel, nested backings, a disc, a pill, and a plate so
// thin its fringe overlaps itself.
void paintHudShapes(ImDrawList& l) {
  engine::paintPlate(l, {12.3f, 100.6f}, {92.7f, 172.2f}, Color{0.93f, 0.93f, 0.93f, 0.62f},
                     {.pixelsPerUnit = 0.67f, .raised = true});
  engine::paintPlate(l, {101.5f, 108.1f}, {171.9f, 170.4f}, Color::fromHex(0x2E9E4F), {.pixelsPerUnit = 0.67f, .raised = true});
  engine::paintPlate(l, {180.2f, 112.8f}, {300.6f, 171.3f}, Color::fromHex(0x1E2A44), {.pixelsPerUnit = 0.67f});
  l.AddRectFilled({8.4f, 8.2f}, {158.9f, 92.7f}, IM_COL32(30, 42, 68, 150), 9.4f);
  std::vector<engine::FlatPlate> glow;
  for (int i = 0; i < 3; ++i) {
    const float inset = 6.1f * static_cast<float>(i);
    glow.push_back({{170.4f + inset, 10.3f + inset}, {310.2f - inset, 95.8f - inset}, Color{1.0f, 0.9f, 0.6f, 0.12f}, 0.67f});
  }
  engine::paintNestedPlates(l, glow);
  l.AddCircleFilled({260.5f, 60.5f}, 17.3f, IM_COL32(240, 180, 20, 255));
  l.AddRectFilled({20.2f, 40.4f}, {140.8f, 52.6f}, IM_COL32(255, 255, 255, 90), 6.1f);
  l.AddRectFilled({30.5f, 70.3f}, {90.5f, 71.4f}, IM_COL32(255, 255, 255, 200), 0.55f);
}

class ConvexFillCutsTest : public render_testing::GuiPassTest {
 protected:
  void clear() const {
    glViewport(0, 0, gl.width(), gl.height());
    glClearColor(0.25f, 0.5f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<std::uint8_t> pixels() const { return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height()); }

  // A GUI frame of `paint` as the GUI pass draws it.
  std::vector<std::uint8_t> throughTheGuiPass(const Paint& paint, std::vector<ImDrawIdx>* indices = nullptr) {
    clear();
    gui->beginFrame(false, -100.0f, -100.0f, false);
    paint(*ImGui::GetBackgroundDrawList());
    gui->endFrame();
    if (indices) *indices = indicesOf(*ImGui::GetBackgroundDrawList());
    return pixels();
  }
  // The same frame drawn with ImGui's own triangles.
  std::vector<std::uint8_t> asImGuiCutIt(const Paint& paint, std::vector<ImDrawIdx>* indices = nullptr) {
    clear();
    gui->beginFrame(false, -100.0f, -100.0f, false);
    paint(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    if (indices) *indices = indicesOf(*ImGui::GetBackgroundDrawList());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return pixels();
  }
  // The fills' triangles of a frame of `paint`, before and after they are cut again.
  struct Fills {
    double fanArea = 0.0, cutArea = 0.0;
    double fanInnerEdges = 0.0, cutInnerEdges = 0.0;  // pixels, the shape's own edges left out
    int recut = 0;
  };
  Fills measureFills(const Paint& paint) {
    gui->beginFrame(false, -100.0f, -100.0f, false);
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    paint(list);
    ImGui::Render();
    const std::vector<ImDrawIdx> fan = indicesOf(list);
    Fills f;
    f.recut = engine::recutConvexFills(list);
    const std::vector<ImDrawIdx> cut = indicesOf(list);
    for (std::size_t i = 0; i + 2 < fan.size(); i += 3) {
      if (fan[i] == cut[i] && fan[i + 1] == cut[i + 1] && fan[i + 2] == cut[i + 2]) continue;
      addTriangle(list, &fan[i], f.fanArea, f.fanInnerEdges);
      addTriangle(list, &cut[i], f.cutArea, f.cutInnerEdges);
    }
    return f;
  }

  static std::vector<ImDrawIdx> indicesOf(const ImDrawList& l) { return {l.IdxBuffer.Data, l.IdxBuffer.Data + l.IdxBuffer.Size}; }
  // Every fill triangle's area, and its edges that are not between neighbouring points.
  static void addTriangle(const ImDrawList& l, const ImDrawIdx* t, double& area, double& innerEdges) {
    const ImVec2 a = l.VtxBuffer[t[0]].pos, b = l.VtxBuffer[t[1]].pos, c = l.VtxBuffer[t[2]].pos;
    area += static_cast<double>(std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) * 0.5;
    for (int k = 0; k < 3; ++k) {
      const ImDrawIdx i = t[k], j = t[(k + 1) % 3];
      if (std::abs(static_cast<int>(i) - static_cast<int>(j)) == 2) continue;  // along the shape, probably
      const ImVec2 p = l.VtxBuffer[i].pos, q = l.VtxBuffer[j].pos;
      innerEdges += static_cast<double>(std::hypot(p.x - q.x, p.y - q.y));
    }
  }
};

// The point of it all: not one pixel moves, and the fills were really cut again.
TEST_F(ConvexFillCutsTest, TheGuiPassDrawsTheSamePixelsWithItsFillsCutAgain) {
  std::vector<ImDrawIdx> fan, cut;
  const auto imgui = asImGuiCutIt(paintHudShapes, &fan);
  const auto ours = throughTheGuiPass(paintHudShapes, &cut);
  ASSERT_EQ(imgui.size(), ours.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < imgui.size(); ++i) differing += imgui[i] != ours[i] ? 1u : 0u;
  EXPECT_EQ(differing, 0u);
  ASSERT_EQ(fan.size(), cut.size());
  EXPECT_NE(fan, cut);
}

// A panel's fill covers the same area in short cuts: its inner edges come
// to less than half the length of the fan's slivers.
TEST_F(ConvexFillCutsTest, ALargeRoundedPanelIsCutShortAndCoversTheSameArea) {
  const Fills f = measureFills([](ImDrawList& l) { l.AddRectFilled({10.5f, 10.5f}, {310.5f, 170.5f}, IM_COL32(30, 42, 68, 150), 14.0f); });
  EXPECT_EQ(f.recut, 1);
  EXPECT_NEAR(f.cutArea, f.fanArea, 1e-3 * f.fanArea);
  EXPECT_GT(f.fanArea, 290.0 * 150.0);
  EXPECT_LT(f.cutInnerEdges, 0.5 * f.fanInnerEdges);
}

// Text, plain rectangles and lines are left as ImGui made them.
TEST_F(ConvexFillCutsTest, LeavesShapesThatAreNotSmoothedFillsAlone) {
  const Fills f = measureFills([](ImDrawList& l) {
    l.AddRectFilled({10.0f, 10.0f}, {200.0f, 100.0f}, IM_COL32(255, 0, 0, 255));
    l.AddText({20.0f, 120.0f}, IM_COL32(255, 255, 255, 255), "HAND BRAKE 21 km/h");
    l.AddLine({5.0f, 5.0f}, {300.0f, 170.0f}, IM_COL32(0, 0, 0, 255), 3.0f);
    l.AddTriangleFilled({10.0f, 150.0f}, {60.0f, 170.0f}, {30.0f, 130.0f}, IM_COL32(0, 255, 0, 255));
  });
  EXPECT_EQ(f.recut, 0);
  EXPECT_EQ(f.fanArea, 0.0);
}

}  // namespace
