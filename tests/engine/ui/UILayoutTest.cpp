/*
 * Checks how anchors, pivot, position, size and scale turn into pixel rectangles, and how screen
 * points turn back into local ones. The tests change a canvas or an element and read the result at
 * once, without running a frame. Canvas units have y up and a 1280x720 reference, while screen
 * pixels have y down, so most expected values involve a flip in y and a scale factor. The last
 * test covers an element with no canvas above it.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class UILayoutTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { startScene([](Scene&) {}); }
  // The canvas is made on first use and kept, so later calls return the same one. A test that does
  // not call this has a scene without a canvas, which the last test needs.
  Canvas& canvas() {
    if (!canvas_) canvas_ = &ui::makeCanvas(scene(), "Canvas");
    return *canvas_;
  }
  Canvas* canvas_ = nullptr;
};

// Positions and sizes are in canvas units with y up, so they match pixels just where the scale
// factor is 1.
struct LayoutCase {
  const char* name;
  Vector2 screen;
  float match;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedScreen;  // pixels, y down
};

// One element directly under the canvas, laid out at several screen sizes.
TEST_F(UILayoutTest, ElementsResolveToScreenRectanglesThroughAnchorsPivotAndScale) {
  // Moved by (100, 50), the box centre goes from (640, 360) to (740, 310) on screen, and taking
  // off half of 200x100 gives (640, 260). With stretched anchors sizeDelta adds to the span
  // between them: 1280 - 40 = 1240. At 2560x720 matching the width, the scale is 2 and a 100 unit
  // box is 200 pixels.
  const LayoutCase cases[] = {
      {"centred box at reference", {1280, 720}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
       {540, 310, 200, 100}},
      {"moved up and right (y up)", {1280, 720}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100},
       {640, 260, 200, 100}},
      {"pinned to the top-left corner", {1280, 720}, 0.5f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 40},
       {10, 20, 100, 40}},
      {"pivot at bottom-right", {1280, 720}, 0.5f, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 40},
       {1180, 680, 100, 40}},
      {"stretched with margins", {1280, 720}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
       {20, 10, 1240, 700}},
      {"bottom strip", {1280, 720}, 0.5f, {0, 0}, {1, 0.25f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 540, 1280, 180}},
      {"double size screen scales all", {2560, 1440}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0},
       {200, 100}, {1280, 620, 400, 200}},
      {"wider screen, match width", {2560, 720}, 0.0f, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100},
       {0, 0, 200, 200}},
      {"wider screen, match height", {2560, 720}, 1.0f, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100},
       {2460, 0, 100, 100}},
      {"stretch follows a wider screen", {2560, 720}, 1.0f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {0, 0, 2560, 720}},
  };
  // One element serves every case, so each round sets all the fields a case names; one left out
  // would carry over from the case before.
  UIRect& rect = ui::makeRect(canvas().sceneObject(), "Box", {});
  for (const LayoutCase& c : cases) {
    canvas().setScreenSize(c.screen);
    canvas().matchWidthOrHeight = c.match;
    rect.setAnchors(c.anchorMin, c.anchorMax);
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    expectRect(rect.screenRect(), c.expectedScreen, c.name);
  }
}

// The two ratios to the reference are blended by their logarithms. 2560x360 has ratios 2 and 0.5,
// and match 0.5 gives 1, where a plain average would give 1.25.
TEST_F(UILayoutTest, ScaleFactorBlendsWidthAndHeightByTheMatchFactor) {
  struct Case {
    Vector2 screen;
    float match;
    float factor;
  } cases[] = {
      {{1280, 720}, 0.3f, 1.0f},  {{640, 360}, 0.5f, 0.5f}, {{2560, 720}, 0.0f, 2.0f},
      {{2560, 720}, 1.0f, 1.0f},  {{2560, 360}, 0.5f, 1.0f}, {{1920, 1080}, 0.5f, 1.5f},
  };
  for (const Case& c : cases) {
    canvas().setScreenSize(c.screen);
    canvas().matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas().scaleFactor(), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(UILayoutTest, TheScreenComesFromTheEngineUnlessTheCanvasOverridesIt) {
  EXPECT_EQ(canvas().screenSize(), (Vector2{1280, 720}));
  ui::setScreenSize(engine, {1920, 1080});
  EXPECT_EQ(canvas().screenSize(), (Vector2{1920, 1080}));
  EXPECT_NEAR(canvas().scaleFactor(), 1.5f, 1e-4f);
  // A minimised window reports nothing usable: layout keeps the reference.
  ui::setScreenSize(engine, {0, 0});
  EXPECT_EQ(canvas().screenSize(), (Vector2{1280, 720}));
  canvas().setScreenSize({640, 360});
  EXPECT_EQ(canvas().screenSize(), (Vector2{640, 360}));
}

TEST_F(UILayoutTest, ChildrenLayOutInTheirParentAndPlainObjectsPassTheRectangleThrough) {
  UIRect& panel = ui::makeRect(canvas().sceneObject(), "Panel", ui::Layout::anchored({0, 0}, {400, 200}, {100, 100}));
  // Panel: canvas x 100..500, y 100..300 (y up) -> screen y 420..620.
  expectRect(panel.screenRect(), {100, 420, 400, 200}, "panel");
  UIRect& half = ui::makeRect(panel.sceneObject(), "RightHalf", ui::Layout::stretch({0.5f, 0}, {1, 1}));
  expectRect(half.screenRect(), {300, 420, 200, 200}, "right half");
  SceneObject& group = scene().createObject("Group", &panel.sceneObject().transform());
  UIRect& inGroup = ui::makeRect(group, "TopLeft", ui::Layout::anchored({0, 1}, {50, 50}));
  expectRect(inGroup.screenRect(), {100, 420, 50, 50}, "through a plain object");

  canvas().setScreenSize({2560, 1440});
  expectRect(half.screenRect(), {600, 840, 400, 400}, "right half at double size");
}

TEST_F(UILayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  UIRect& panel = ui::makeRect(canvas().sceneObject(), "Panel", ui::Layout::centered({200, 100}));
  // The pivot is the centre, so 200x100 around (640, 360) becomes 400x200 from (440, 260). The
  // child's 20x10 doubles as well, and its top-right corner stays on the panel's at (840, 260).
  panel.sceneObject().transform().setLocalScale({2, 2, 1});
  expectRect(panel.screenRect(), {440, 260, 400, 200}, "scaled panel");
  UIRect& corner = ui::makeRect(panel.sceneObject(), "Corner", ui::Layout::anchored({1, 1}, {20, 10}));
  expectRect(corner.screenRect(), {800, 260, 40, 20}, "child of scaled panel");
}

TEST_F(UILayoutTest, ScreenPointsMapToLocalPointsAndBack) {
  canvas().setScreenSize({2560, 1440});
  UIRect& pad = ui::makeRect(canvas().sceneObject(), "Pad", ui::Layout::anchored({0, 0}, {200, 200}, {50, 50}));
  // Pivot and position move together, so the pad stays at canvas 50..250 while local (0, 0)
  // becomes its middle. The scale is 2, so a point 100 pixels right of and above the middle is
  // local (50, 50).
  pad.pivot = {0.5f, 0.5f};
  pad.anchoredPosition = {150, 150};
  // Pivot at canvas (150, 150) -> screen (300, 1440 - 300).
  const auto centre = pad.screenPointToLocal({300, 1140});
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre->y, 0.0f, 1e-3f);
  const auto upRight = pad.screenPointToLocal({400, 1040});
  ASSERT_TRUE(upRight.has_value());
  EXPECT_NEAR(upRight->x, 50.0f, 1e-3f);
  EXPECT_NEAR(upRight->y, 50.0f, 1e-3f);
  const Vector2 back = pad.localToScreenPoint({50, 50});
  EXPECT_NEAR(back.x, 400.0f, 1e-3f);
  EXPECT_NEAR(back.y, 1040.0f, 1e-3f);
  EXPECT_TRUE(pad.containsScreenPoint({300, 1140}));
  EXPECT_FALSE(pad.containsScreenPoint({600, 1140}));
}

TEST_F(UILayoutTest, SetSizeKeepsStretchedAnchorsAndHitsTheAskedSize) {
  UIRect& bar = ui::makeRect(canvas().sceneObject(), "Bar", ui::Layout::stretch({0, 0}, {1, 0}));
  // The anchors already span 1280 across and nothing in height, so the size asked for has to be
  // taken relative to that span: a delta of 0 for the width and 60 for the height.
  bar.setSize({1280, 60});
  EXPECT_NEAR(bar.size().x, 1280.0f, 1e-3f);
  EXPECT_NEAR(bar.size().y, 60.0f, 1e-3f);
  EXPECT_EQ(bar.anchorMax, (Vector2{1, 0}));
}

TEST_F(UILayoutTest, AnElementOutsideAnyCanvasHasNoScreenRectangle) {
  SceneObject& loose = scene().createObject("Loose");
  UIRect& rect = loose.addComponent<UIRect>();
  EXPECT_EQ(rect.canvas(), nullptr);
  // With no canvas there is no scale to lay out by, so the answers are an empty rectangle and an
  // empty optional.
  EXPECT_EQ(rect.screenRect(), Rect{});
  EXPECT_FALSE(rect.screenPointToLocal({1, 1}).has_value());
  EXPECT_EQ(hitTest(scene(), {640, 360}), nullptr);
}

}  // namespace
