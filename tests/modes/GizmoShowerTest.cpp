/*
 * Checks the debug drawing of a waypoint chain at two levels. The parameterised tests give
 * WaypointDrawing a row of points and compare the marks and lines it works out, with no scene
 * involved. The fixture tests build a real chain with a GizmoShower and check that an object is
 * drawn only when GizmoView asks for it, and that it follows the chain.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "VectorAsserts.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "modes/GizmoShower.h"
#include "modes/GizmoView.h"
#include "modes/WaypointDrawing.h"

namespace {

using engine::Color;
using engine::Vector3;
using modes::WaypointDrawing;
using Shape = WaypointDrawing::Shape;

const Color kInner = Color::fromHex(0xFF00FF);

// One row of the table. The shapes and colors hold one entry per point, in chain order, and the
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct DrawingCase {
  std::string name;
  int points;
  std::vector<Shape> shapes;
  std::vector<Color> colors;
};

class WaypointDrawingTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(WaypointDrawingTest, MarksTheEndsWithSpheresTheRestWithCubesAndJoinsNeighbours) {
  const DrawingCase& c = GetParam();
  std::vector<Vector3> points;
  for (int i = 0; i < c.points; ++i) points.push_back({static_cast<float>(i) * 10.0f, 0, 0});
  const WaypointDrawing drawing = WaypointDrawing::of(points, kInner);
  ASSERT_EQ(drawing.marks.size(), c.shapes.size());
  for (std::size_t i = 0; i < drawing.marks.size(); ++i) {
    EXPECT_EQ(drawing.marks[i].shape, c.shapes[i]) << "mark " << i;
    EXPECT_EQ(drawing.marks[i].color, c.colors[i]) << "mark " << i;
    EXPECT_EQ(drawing.marks[i].at, points[i]);
  }
  // The empty case is split off because size() is unsigned and 0 - 1 would wrap round; four points
  // give three lines.
  ASSERT_EQ(drawing.lines.size(), points.empty() ? 0u : points.size() - 1);
  for (std::size_t i = 0; i < drawing.lines.size(); ++i) {
    EXPECT_EQ(drawing.lines[i].from, points[i]);
    EXPECT_EQ(drawing.lines[i].to, points[i + 1]);
  }
}

// These stand above the table because globals in one file are initialised from top to bottom, and
// the table copies their values.
const Color kFirst = WaypointDrawing::firstColor();
const Color kLast = WaypointDrawing::lastColor();

const DrawingCase kDrawingCases[] = {
    {"NoPoints", 0, {}, {}},
    {"ASinglePointIsTheFirst", 1, {Shape::Sphere}, {kFirst}},
    {"TwoPointsAreBothEnds", 2, {Shape::Sphere, Shape::Sphere}, {kFirst, kLast}},
    {"FourPoints", 4, {Shape::Sphere, Shape::Cube, Shape::Cube, Shape::Sphere}, {kFirst, kInner, kInner, kLast}},
};

INSTANTIATE_TEST_SUITE_P(Chains, WaypointDrawingTest, testing::ValuesIn(kDrawingCases),
                         [](const testing::TestParamInfo<DrawingCase>& tested) { return tested.param.name; });

class GizmoShowerTest : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* chain = nullptr;
  modes::GizmoShower* shower = nullptr;

  void build() {
    startScene([&](engine::Scene& s) {
      chain = &s.createObject("Loop");
      for (int i = 0; i < 3; ++i)
        s.createObject("Point", &chain->transform()).transform().setLocalPosition({static_cast<float>(i) * 10, 0, 0});
      shower = &chain->addComponent<modes::GizmoShower>();
    });
    frames(1);
  }
};

TEST_F(GizmoShowerTest, TheGameDrawsNothingAndTheDebugViewDrawsTheChainWhereverItIs) {
  build();
  EXPECT_EQ(shower->drawing(), nullptr);
  EXPECT_EQ(chain->transform().childCount(), 3u);
  engine.scenes().unloadAll();

  // Set before the second build, so that the new shower finds the view already switched on when it
  // starts.
  engine.services().getOrCreate<modes::GizmoView>().shown = true;
  build();
  ASSERT_NE(shower->drawing(), nullptr);
  // Three children are still just the three points: the drawing hangs elsewhere, since a child of
  // the chain would be counted as a waypoint.
  EXPECT_EQ(chain->transform().childCount(), 3u) << "the drawing is no waypoint";
  const auto* renderer = shower->drawing()->getComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_GT(renderer->mesh()->positions().size(), 0u);
  chain->transform().setPosition({5, 0, 7});
  // As the drawing is not a child, it does not move with the chain by itself; one frame lets it
  // catch up.
  frames(1);
  EXPECT_TRUE(testing_support::near(shower->drawing()->transform().position(), {5, 0, 7}));
}

}  // namespace
