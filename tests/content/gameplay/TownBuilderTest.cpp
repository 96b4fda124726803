#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/RaceCourse.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownBuilder.h"
#include "content/gameplay/TownLayout.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vector3;

class TownBuilderTest : public testing_support::EngineFixture {
 protected:
  content::TownLayout town;
  engine::SceneObject* root = nullptr;

  void SetUp() override {
    town = content::TownLayout::load(std::string(RICKSHAW_DATA_DIR) + "/town.json", log);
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
      content::RacingLevels::load(std::string(RICKSHAW_DATA_DIR) + "/levels", town, log);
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

}  // namespace
