/*
 * Draws a world label through the real window renderer and counts the pixels it changes. SetUp
 * places a camera with a plain background and a tag in front of it, then runs one frame so there
 * is a picture to read. The tests move or hide the tag, run another frame and count again, since
 * the pixels change only when a frame is drawn. Where to look comes from collectWorldLabels, so
 * the painted picture is compared with the placement the engine itself computes.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldLabelList.h"
#include "engine/window/WindowRenderer.h"

namespace {

using engine::Color;
using engine::Vector3;

// A 320x180 window on a plain sky-blue view, and one name tag 10 m ahead.
class WorldLabelPaintTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;
  // Both pointers refer to components owned by the scene and are set in SetUp.
  engine::WorldLabel* label = nullptr;
  engine::Camera* camera = nullptr;
  static constexpr Color kBackground = Color::fromHex(0x80C0FF);

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
    startScene([this](engine::Scene& s) {
      camera = &s.createObject("Camera").addComponent<engine::Camera>();
      // A flat colour instead of a sky lets each differing pixel be blamed on the label.
      camera->clear = engine::CameraClear::SolidColor;
      camera->backgroundColor = kBackground;
      auto& tag = s.createObject("Tag");
      tag.transform().setPosition({0.0f, 0.0f, 10.0f});
      label = &tag.addComponent<engine::WorldLabel>();
      label->text = "Kelmi";
      label->pixelSize = 60.0f;  // 15 pixels on this 180-pixel-high view
    });
    frames(1);
  }
  // The engine lets go of its raw renderer pointer before the renderer is destroyed.
  void TearDown() override {
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }
  // Pixels of a box that are clearly not the background.
  int paintedIn(int x0, int y0, int width, int height) const {
    const auto px = engine::SceneRenderer::readPixels(x0, y0, width, height, gl.height());
    const int bg[3] = {0x80, 0xC0, 0xFF};
    int count = 0;
    // Four bytes make one pixel; the fourth is not compared.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
      const int d = std::abs(px[i] - bg[0]) + std::abs(px[i + 1] - bg[1]) + std::abs(px[i + 2] - bg[2]);
      // The three channel differences are added up. White against this background gives 127 + 63 +
      // 0 = 190 and counts, while slight shading differences stay under 90.
      if (d > 90) ++count;
    }
    return count;
  }
  // The box just above where the label's point lands.
  int paintedOverAnchor() {
    const auto items = engine::collectWorldLabels(scene());
    // Without a label there is no front item to read; 0 then fails the callers that expect paint.
    if (items.empty()) return 0;
    const engine::Vector2 a = items.front().placement.anchor;
    // The box is 40 by 20 pixels and ends 4 rows above the anchor. An anchor at (160, 90) gives x
    // from 140 to 179 and y from 66 to 85.
    return paintedIn(static_cast<int>(a.x) - 20, static_cast<int>(a.y) - 24, 40, 20);
  }
};

TEST_F(WorldLabelPaintTest, TheLabelIsPaintedWhereItsPointProjectsAndNowhereElse) {
  ASSERT_EQ(engine::collectWorldLabels(scene()).size(), 1u);
  // The box holds 800 pixels, so more than half of it must be painted.
  EXPECT_GT(paintedOverAnchor(), 400) << "a plate with the name just above the screen centre";
  EXPECT_EQ(paintedIn(0, 0, 80, 60), 0) << "the top-left corner keeps the background";
  EXPECT_EQ(paintedIn(0, 100, 320, 80), 0) << "nothing under the point";

  label->sceneObject().transform().setPosition({6.0f, 0.0f, 10.0f});
  frames(1);
  EXPECT_GT(paintedOverAnchor(), 400) << "it follows its object to the right";
  // This box surrounds the spot where the label stood before the move, so old paint left behind
  // would show up here.
  EXPECT_EQ(paintedIn(130, 50, 60, 40), 0) << "and leaves the middle";
}

TEST_F(WorldLabelPaintTest, AHiddenOrBehindLabelPaintsNothing) {
  const struct {
    const char* what;
    Vector3 at;
    bool visible;
  } cases[] = {{"switched off", {0.0f, 0.0f, 10.0f}, false}, {"behind the camera", {0.0f, 0.0f, -10.0f}, true}};
  // Both cases set visibility and position afresh, so neither depends on what the one before it
  // left.
  for (const auto& c : cases) {
    label->visible = c.visible;
    label->sceneObject().transform().setPosition(c.at);
    frames(1);
    EXPECT_EQ(paintedIn(0, 0, gl.width(), gl.height()), 0) << c.what;
  }
}

}  // namespace
