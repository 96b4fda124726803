#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ScreenTaps.h"
#include "content/gameplay/GameplayScene.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownBuilder.h"
#include "content/gameplay/TownLayout.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

using engine::Vector3;

class TownBuilderTest : public testing_support::EngineFixture {
 protected:
  content::TownLayout town;
  engine::SceneObject* root = nullptr;

  void SetUp() override {
    town = content::TownLayout::load(std::string(RICKSHAW_SOURCE_ASSETS) + "/town.json", log);
    startScene([&](engine::Scene& s) { root = &content::buildTown(s, town); });
  }
  // Every static box of the town, in world space (the town is not rotated).
  struct Box {
    std::string name;
    Vector3 centre, half;
  };
  std::vector<Box> boxes() {
    std::vector<Box> out;
    for (engine::BoxCollider* b : scene().findObjectsOfType<engine::BoxCollider>())
      out.push_back({b->sceneObject().name(), b->transform().position() + b->center(), b->size() * 0.5f});
    return out;
  }
};

// The town's scenery is megabytes of vertices nobody reads once they are on
// the GPU: the builder marks every mesh to be let go after upload, and a
// build that is drawn but not yet uploaded still holds them whole.
TEST_F(TownBuilderTest, EverySceneryMeshIsFreedAfterUploadAndKeptUntilThen) {
  std::size_t meshes = 0;
  for (engine::MeshRenderer* r : scene().findObjectsOfType<engine::MeshRenderer>()) {
    ASSERT_TRUE(r->mesh());
    EXPECT_TRUE(r->mesh()->freedAfterUpload()) << r->sceneObject().name();
    EXPECT_FALSE(r->mesh()->arraysReleased()) << r->sceneObject().name();
    ++meshes;
  }
  EXPECT_GT(meshes, 0u);
}

TEST_F(TownBuilderTest, HasEverythingATownIsMadeOfAndDrawsItInAFewMeshes) {
  std::set<std::string> drawn;
  std::size_t triangles = 0;
  for (engine::MeshRenderer* r : scene().findObjectsOfType<engine::MeshRenderer>()) {
    drawn.insert(r->sceneObject().name());
    ASSERT_TRUE(r->mesh());
    EXPECT_GT(r->mesh()->triangleCount(), 0u) << r->sceneObject().name();
    triangles += r->mesh()->triangleCount();
  }
  for (const char* part : {"Grass", "Streets", "Road Markings", "Pavements", "Kerbs", "Buildings", "Shop Signs",
                           "Tree Trunks", "Tree Tops", "Street Lamps", "Street Props", "Fence"})
    EXPECT_TRUE(drawn.count(part)) << part;
  EXPECT_LE(drawn.size(), 20u) << "merged into a handful of draw calls";
  // Low-poly: a software renderer draws the whole town every frame.
  EXPECT_LT(triangles, 80000u);
}

TEST_F(TownBuilderTest, CollisionIsCoarseBoxesOnlyWithOneGroundBox) {
  // Nothing but boxes, and not one per drawn detail.
  EXPECT_EQ(scene().findObjectsOfType<engine::Collider>().size(), scene().findObjectsOfType<engine::BoxCollider>().size());
  int ground = 0;
  for (const Box& b : boxes()) {
    if (b.name == "Ground") {
      ++ground;
      EXPECT_NEAR(b.centre.y + b.half.y, 0.0f, 1e-4f) << "the ground's top is the road";
      EXPECT_GE(2.0f * b.half.x, town.width());
      EXPECT_GE(2.0f * b.half.z, town.depth());
    }
  }
  EXPECT_EQ(ground, 1);
  const int blocks = (town.columns - 1) * (town.rows - 1);
  EXPECT_LT(static_cast<int>(boxes().size()), blocks * 30) << "a few boxes a block";
}

// A run that draws no frames builds no scenery shapes, and the town it drives
// in must be the same: every box and every lamp where a watched run has them,
// and the same renderers, only empty.
TEST_F(TownBuilderTest, ATownNobodyWatchesHasTheSameSolidsAndLampsAndEmptyScenery) {
  const std::vector<Box> watchedBoxes = boxes();
  std::vector<std::string> watchedRenderers;
  for (engine::MeshRenderer* r : scene().findObjectsOfType<engine::MeshRenderer>())
    watchedRenderers.push_back(r->sceneObject().name());
  std::vector<Vector3> watchedLamps;
  for (engine::Light* l : scene().findObjectsOfType<engine::Light>(true)) watchedLamps.push_back(l->transform().position());
  engine.scenes().unloadAll();

  engine.setFramesDrawn(false);
  startScene([&](engine::Scene& s) { root = &content::buildTown(s, town); });
  const std::vector<Box> unseenBoxes = boxes();
  ASSERT_EQ(unseenBoxes.size(), watchedBoxes.size());
  for (std::size_t i = 0; i < unseenBoxes.size(); ++i) {
    EXPECT_EQ(unseenBoxes[i].name, watchedBoxes[i].name);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(unseenBoxes[i].centre[axis], watchedBoxes[i].centre[axis]) << unseenBoxes[i].name;
      EXPECT_EQ(unseenBoxes[i].half[axis], watchedBoxes[i].half[axis]) << unseenBoxes[i].name;
    }
  }
  std::vector<Vector3> unseenLamps;
  for (engine::Light* l : scene().findObjectsOfType<engine::Light>(true)) unseenLamps.push_back(l->transform().position());
  EXPECT_EQ(unseenLamps, watchedLamps);
  std::vector<std::string> unseenRenderers;
  for (engine::MeshRenderer* r : scene().findObjectsOfType<engine::MeshRenderer>()) {
    unseenRenderers.push_back(r->sceneObject().name());
    ASSERT_TRUE(r->mesh());
    EXPECT_EQ(r->mesh()->triangleCount(), 0u) << r->sceneObject().name();
  }
  EXPECT_EQ(unseenRenderers, watchedRenderers);
}

// Every piece of street life drawn on a pavement is solid: one bench, bin or
// stall a side of every block, each with its box.
TEST_F(TownBuilderTest, EveryStreetPropCanBeHit) {
  int props = 0;
  for (const Box& b : boxes())
    if (b.name.starts_with("Bench ") || b.name.starts_with("Bin ") || b.name.starts_with("Stall ")) {
      ++props;
      EXPECT_GT(b.centre.y + b.half.y, town.kerbHeight + 0.3f) << b.name << " stands up off the pavement";
    }
  EXPECT_EQ(props, 4 * (town.columns - 1) * (town.rows - 1));
}

// Whatever a rickshaw can hit stands off the road: every level's racing
// line, with room for the widest lane a driver keeps, crosses no box taller
// than a kerb.
TEST_F(TownBuilderTest, NoLevelsRouteRunsIntoAnythingSolid) {
  const content::RacingLevels levels =
      content::RacingLevels::load(std::string(RICKSHAW_SOURCE_ASSETS) + "/levels", town, log);
  ASSERT_EQ(levels.playableCount(), 20);
  const float clearance = 2.5f + 1.2f;  // widest lane offset plus half a rickshaw
  for (int i = 0; i < 20; ++i) {
    const content::RaceCourse course = content::RaceCourse::build(*levels.level(i), town, log);
    const float length = course.line.length();
    for (float d = 0.0f; d <= length; d += 2.0f) {
      const Vector3 p = course.line.pointAt(d);
      for (const Box& b : boxes()) {
        if (b.name == "Ground" || b.centre.y + b.half.y <= town.kerbHeight + 1e-3f) continue;
        const bool inside = std::fabs(p.x - b.centre.x) < b.half.x + clearance &&
                            std::fabs(p.z - b.centre.z) < b.half.z + clearance;
        ASSERT_FALSE(inside) << "level " << i << " at " << d << " m runs into " << b.name;
      }
    }
  }
}

// Each lamp post carries a lamp that lights the street in front of it, with
// a glowing glass, and the whole set stays dark until it is switched on.
TEST_F(TownBuilderTest, EveryLampPostLightsItsStreetOnceTheLampsAreSwitchedOn) {
  engine::Transform* group = root->transform().find("Street Lights");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->sceneObject().activeSelf()) << "built by day, dark";
  EXPECT_TRUE(scene().findObjectsOfType<engine::Light>().empty()) << "nothing lights the town by day";

  std::vector<engine::Light*> lamps;
  for (engine::Light* l : scene().findObjectsOfType<engine::Light>(true))
    if (l->transform().isChildOf(*group)) lamps.push_back(l);
  std::vector<Box> posts;
  for (const Box& b : boxes())
    if (b.name.starts_with("Lamp ")) posts.push_back(b);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(lamps.size(), posts.size()) << "one lamp a post";

  for (const Box& post : posts) {
    const engine::Light* lamp = nullptr;
    for (const engine::Light* l : lamps) {
      const Vector3 p = l->transform().position();
      if (std::hypot(p.x - post.centre.x, p.z - post.centre.z) < 2.5f) lamp = l;
    }
    ASSERT_NE(lamp, nullptr) << post.name << " has no lamp on it";
    EXPECT_EQ(lamp->type, engine::LightType::Point);
    EXPECT_GT(lamp->intensity, 0.0f);
    const Vector3 p = lamp->transform().position();
    EXPECT_GT(p.y, 3.5f) << "hung up on the post";
    // The street's middle beside the post still gets a fair share of the
    // light (the shader fades it by the square of the distance left).
    const float toColumn = std::fabs(p.x - std::round(p.x / town.blockSize) * town.blockSize);
    const float toRow = std::fabs(p.z - std::round(p.z / town.blockSize) * town.blockSize);
    const float reach = std::hypot(std::fmin(toColumn, toRow), p.y);
    const float left = 1.0f - reach / lamp->range;
    EXPECT_GT(lamp->intensity * left * left, 0.3f) << post.name << ": the street's middle is " << reach << " m away";
  }

  engine::Transform* glow = group->find("Street Lamp Glow");
  ASSERT_NE(glow, nullptr);
  auto* glass = glow->sceneObject().getComponent<engine::MeshRenderer>();
  ASSERT_NE(glass, nullptr);
  EXPECT_GT(glass->mesh()->triangleCount(), 0u);
  const engine::Color e = glass->material()->emission;
  EXPECT_GT(e.r + e.g + e.b, 1.5f) << "the glass glows by itself";

  group->sceneObject().setActive(true);
  EXPECT_EQ(scene().findObjectsOfType<engine::Light>().size(), posts.size());
}

// A player pauses a race, taps Day/Night, and the town's lamps come on; a
// second tap brings the day back and puts them out.
class StreetLampsInARace : public testing_support::EngineFixture {};

TEST_F(StreetLampsInARace, ThePauseMenusDayNightButtonSwitchesTheTownsLamps) {
  engine.store().setInt(progress::keys::kModeNo, 2);
  engine.store().setInt(progress::keys::kLevelNo, 1);
  engine.store().setInt(progress::keys::kVehNo, 0);
  engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
  addScene({"MainMenu"}, [](engine::Scene&) {});
  engine.scenes().startWith(addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene));
  gameplay_testing::ScreenTaps taps{engine};
  taps.run(6.0f);
  engine::Scene& race = *engine.scenes().activeScene();
  auto townLamps = [&]() {
    int lit = 0;
    for (engine::Light* l : race.findObjectsOfType<engine::Light>())
      if (l->type == engine::LightType::Point && l->sceneObject().name() == "Street Light") ++lit;
    return lit;
  };
  EXPECT_EQ(townLamps(), 0) << "a race starts by day";

  ASSERT_TRUE(taps.tap("Pause"));
  taps.waitOutAd();  // pausing brings a sponsor spot first
  ASSERT_TRUE(taps.tap("Day/Night"));
  EXPECT_TRUE(play::GameController::instance->nightOn());
  EXPECT_GT(townLamps(), 100) << "every street lamp of the town is on";
  engine::SceneObject* glow = race.find("Town/Street Lights/Street Lamp Glow");
  EXPECT_NE(glow, nullptr) << "and their glass glows";

  ASSERT_TRUE(taps.tap("Day/Night"));
  EXPECT_FALSE(play::GameController::instance->nightOn());
  EXPECT_EQ(townLamps(), 0);
  EXPECT_EQ(race.find("Town/Street Lights/Street Lamp Glow"), nullptr);
}

}  // namespace
