/*
 * Checks where, how large and how opaque a label placed in the 3D world appears on screen, and
 * which labels and which camera are used for a whole scene. Most tests ask placeAt() for a single
 * point, where an empty result means the label does not show. The last two use the scene-wide
 * list, which picks its camera and leaves out labels that do not show. The expected pixels follow
 * from the camera's 60 degree view and the 1280x720 screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldLabelList.h"
#include "engine/ui/WorldLabelPlacement.h"

namespace {

using engine::Vector3;

// The headless screen (1280x720) seen by a camera at the origin looking
// along +z, 60 degrees high, and a label to move about in front of it.
class WorldLabelTest : public testing_support::EngineFixture {
 protected:
  engine::Camera* camera = nullptr;
  engine::WorldLabel* label = nullptr;

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      camera = &s.createObject("Camera").addComponent<engine::Camera>();
      label = &addLabel(s, "Tag", "Kelmi", {0.0f, 0.0f, 10.0f});
    });
  }
  engine::WorldLabel& addLabel(engine::Scene& s, const std::string& name, const std::string& text, Vector3 at) {
    auto& object = s.createObject(name);
    object.transform().setPosition(at);
    auto& l = object.addComponent<engine::WorldLabel>();
    l.text = text;
    return l;
  }
  // The point is passed in, so a test can try many places without moving the label's object.
  std::optional<engine::WorldLabelPlacement> placeAt(Vector3 point) const {
    return engine::placeWorldLabel(*label, point, *camera);
  }
};

TEST_F(WorldLabelTest, ShowsOnlyWhereTheCameraCanSeeItsPoint) {
  struct Case {
    const char* where;
    Vector3 point;
    bool shows;
  };
  // At depth 10 the view reaches about 5.8 up (tan 30 degrees times 10) and 10.3 to the side (16/9
  // of that), so (9, 5) just fits while 40 across or 30 up does not.
  const Case cases[] = {
      {"straight ahead", {0.0f, 0.0f, 10.0f}, true},
      {"ahead, near a corner of the screen", {9.0f, 5.0f, 10.0f}, true},
      {"behind the camera", {0.0f, 0.0f, -10.0f}, false},
      {"level with the camera, beside it", {1.0f, 0.0f, 0.1f}, false},
      {"ahead but far off to the right", {40.0f, 0.0f, 10.0f}, false},
      {"ahead but far above", {0.0f, 30.0f, 10.0f}, false},
      {"just inside its distance", {0.0f, 0.0f, 79.0f}, true},
      {"beyond its distance", {0.0f, 0.0f, 81.0f}, false},
  };
  label->maxDistance = 80.0f;
  for (const Case& c : cases) EXPECT_EQ(placeAt(c.point).has_value(), c.shows) << c.where;
}

TEST_F(WorldLabelTest, LandsWhereThePointProjects) {
  const auto ahead = placeAt({0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->anchor.x, 640.0f, 0.5f);
  EXPECT_NEAR(ahead->anchor.y, 360.0f, 0.5f);
  EXPECT_NEAR(ahead->distance, 10.0f, 1e-3f);

  // Right and up in the world is right and up on a y-down screen, by the
  // projection's own scale: half the screen height is tan(30 degrees) * depth.
  const auto upRight = placeAt({2.0f, 1.0f, 10.0f});
  ASSERT_TRUE(upRight);
  // This comes to about 62 pixels a metre, so the point lands near (765, 298).
  const float pixelsPerMetre = 360.0f / (std::tan(30.0f * engine::kDeg2Rad) * 10.0f);
  EXPECT_NEAR(upRight->anchor.x, 640.0f + 2.0f * pixelsPerMetre, 1.0f);
  EXPECT_NEAR(upRight->anchor.y, 360.0f - 1.0f * pixelsPerMetre, 1.0f);

  label->screenOffset = {0.0f, -30.0f};
  const auto lifted = placeAt({0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(lifted);
  EXPECT_NEAR(lifted->anchor.y, 330.0f, 0.5f) << "the screen offset moves it, in pixels at full size";
}

TEST_F(WorldLabelTest, FarLabelsShrinkToAFloorAndFadeBeforeTheirLimit) {
  label->pixelSize = 20.0f;
  label->maxDistance = 80.0f;
  // Against a limit of 80, these distances stand for full size, for shrunk but still opaque, and
  // for the smallest size while fading.
  const auto close = placeAt({0.0f, 0.0f, 5.0f});
  const auto middle = placeAt({0.0f, 0.0f, 24.0f});
  const auto far = placeAt({0.0f, 0.0f, 75.0f});
  ASSERT_TRUE(close && middle && far);
  EXPECT_FLOAT_EQ(close->pixelSize, 20.0f) << "full size up close";
  EXPECT_LT(middle->pixelSize, close->pixelSize);
  EXPECT_FLOAT_EQ(far->pixelSize, 20.0f * engine::kMinLabelScale) << "never smaller than readable";
  EXPECT_FLOAT_EQ(close->alpha, 1.0f);
  EXPECT_FLOAT_EQ(middle->alpha, 1.0f);
  EXPECT_GT(far->alpha, 0.0f);
  EXPECT_LT(far->alpha, 1.0f) << "fading out near the limit rather than popping";

  // Sized in metres, it grows and shrinks like the world does.
  label->heightInMetres = 0.5f;
  const auto near10 = placeAt({0.0f, 0.0f, 10.0f});
  const auto near20 = placeAt({0.0f, 0.0f, 20.0f});
  ASSERT_TRUE(near10 && near20);
  EXPECT_NEAR(near10->pixelSize, 2.0f * near20->pixelSize, 0.01f);
}

TEST_F(WorldLabelTest, LabelsGrowWithTheViewLikeTheCanvasesDo) {
  label->pixelSize = 20.0f;
  label->screenOffset = {0.0f, -30.0f};
  // The new screen is twice the reference, so a size of 20 becomes 40 and a lift of 30 becomes 60,
  // taken from a middle that is now at y 720.
  auto& screen = engine.services().getOrCreate<engine::Screen>();
  screen.width = 2560;
  screen.height = 1440;
  const auto big = placeAt({0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(big);
  EXPECT_FLOAT_EQ(big->pixelSize, 40.0f);
  EXPECT_NEAR(big->anchor.y, 720.0f - 60.0f, 0.5f) << "the screen offset grows with it";
}

TEST_F(WorldLabelTest, SwitchedOffOrEmptyLabelsDoNotShow) {
  label->visible = false;
  EXPECT_FALSE(placeAt({0.0f, 0.0f, 10.0f}));
  // The label is switched on again so that the empty text is the one reason for the second
  // refusal.
  label->visible = true;
  label->text.clear();
  EXPECT_FALSE(placeAt({0.0f, 0.0f, 10.0f}));
}

TEST_F(WorldLabelTest, TheListHoldsShowingLabelsFarthestFirstAtTheirOffsetPoint) {
  engine::WorldLabel& far = addLabel(scene(), "Far", "Zuvan", {0.0f, 0.0f, 40.0f});
  engine::WorldLabel& hidden = addLabel(scene(), "Hidden", "Ostra", {0.0f, 0.0f, 20.0f});
  // Two of the four labels must drop out, this one for its inactive object and the next for lying
  // behind the camera.
  hidden.sceneObject().setActive(false);
  addLabel(scene(), "Behind", "Ostra", {0.0f, 0.0f, -20.0f});
  label->offset = {0.0f, 2.0f, 0.0f};

  const auto items = engine::collectWorldLabels(scene());
  ASSERT_EQ(items.size(), 2u);
  // Farthest first means that drawing in list order puts nearer labels over farther ones.
  EXPECT_EQ(items[0].label, &far);
  EXPECT_EQ(items[1].label, label);
  EXPECT_EQ(items[1].object, &label->sceneObject());
  // Two metres at depth 10 are about 125 pixels, so the anchor is near y 235, well above the line
  // at 310.
  EXPECT_LT(items[1].placement.anchor.y, 360.0f - 50.0f) << "two metres up from its object";
}

TEST_F(WorldLabelTest, LabelsAreSeenThroughTheCameraOnScreen) {
  EXPECT_EQ(engine::labelCamera(scene()), camera);
  // A corner camera drawn on top does not take the labels over.
  auto& corner = scene().createObject("Mirror").addComponent<engine::Camera>();
  corner.depth = 3.0f;
  // A higher depth alone does not win the labels, since this view covers just a quarter of the
  // screen's width and height.
  corner.rect = {0.75f, 0.0f, 0.25f, 0.25f};
  EXPECT_EQ(engine::labelCamera(scene()), camera);

  // A full-screen shot drawn over it does; looking away, it sees no label.
  auto& shot = scene().createObject("Shot").addComponent<engine::Camera>();
  shot.depth = 5.0f;
  // Half a turn makes the shot look along -z, so the label at z 10 is behind it. The list must go
  // by this camera even though the first one would still show the label.
  shot.transform().setRotation(engine::Quaternion::euler(0.0f, 180.0f, 0.0f));
  EXPECT_EQ(engine::labelCamera(scene()), &shot);
  EXPECT_TRUE(engine::collectWorldLabels(scene()).empty());

  shot.setEnabled(false);
  EXPECT_EQ(engine::collectWorldLabels(scene()).size(), 1u);
  // With the corner camera off as well, no camera is left to place labels through, and the list
  // comes back empty.
  camera->setEnabled(false);
  corner.setEnabled(false);
  EXPECT_EQ(engine::labelCamera(scene()), nullptr);
  EXPECT_TRUE(engine::collectWorldLabels(scene()).empty());
}

}  // namespace
