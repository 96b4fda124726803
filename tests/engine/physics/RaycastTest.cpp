/*
 * Casts rays into small scenes and checks what they report: the nearest hit, the full list in
 * order, the filters, and how changes to colliders and bodies show up. Most tests share one layout
 * with a crate behind a trigger zone; those on the plain PhysicsFixture build their own scene. A
 * frame is run after building, while some rays are cast straight after a change, with no frame
 * between, to check that the query itself notices it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::LayerMask;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vector3;
using physics_test::PhysicsFixture;

// Seen from (0, 0.5, 0) along +z, the zone spans z = 1.5 to 2.5 and the crate 4.5 to 5.5, so the
// trigger comes first. The ray runs level above the ground mesh and does not meet it. Moving
// either object changes the distances that the tests below expect.
class RaycastTest : public PhysicsFixture {
 protected:
  SceneObject* crate = nullptr;
  SceneObject* zone = nullptr;
  void SetUp() override {
    startScene([&](engine::Scene& s) {
      meshGround(s);
      crate = &box(s, "Crate", {0.0f, 0.5f, 5.0f}, 1.0f);
      crate->setLayer(8);
      zone = &s.createObject("Zone");
      zone->transform().setPosition({0.0f, 0.5f, 2.0f});
      zone->addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 1.0f, 1.0f}).setIsTrigger(true);
    });
    frames(1);
  }
};

TEST_F(RaycastTest, HitsTheNearestColliderWithPointNormalAndBody) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must be 4.5 (5 - 0.5), so distances are in world
  // units and not in multiples of the direction. The trigger at 1.5 is passed over because no
  // trigger option is given.
  ASSERT_TRUE(world().raycast({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 2.0f}, 100.0f, hit));
  EXPECT_EQ(hit.sceneObject(), crate);
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, crate->getComponent<engine::RigidBody>());
  // Down onto the mesh ground.
  ASSERT_TRUE(world().raycast({13.0f, 10.0f, -7.0f}, Vector3::down(), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The ground has no RigidBody, and the same hit is used again, so the crate's body from the
  // first ray must be cleared.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

struct MaskCase {
  // Becomes part of the test's name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  const char* name;
  LayerMask mask;
  QueryTriggers triggers;
  const char* expected;  // nearest object hit, or "" for none
  float maxDistance;
};

// Adds the case parameter to the shared layout; SetUp builds the scene afresh for each case.
class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, MasksTriggersAndRangeDecideWhatIsHit) {
  const MaskCase c = GetParam();
  RaycastHit hit;
  const bool found = world().raycast({0.0f, 0.5f, 0.0f}, Vector3::forward(), c.maxDistance, hit, c.mask, c.triggers);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found);
  } else {
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.sceneObject()->name(), c.expected);
  }
}

// In OnlyCrateLayer triggers count, but the zone is not on layer 8, so the crate is hit. In
// TooShort the range of 4 ends before the crate's face at 4.5, and the zone, though in range, is
// ignored as a trigger.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(MaskCase{"DefaultIgnoresTrigger", LayerMask::defaultRaycastLayers(), QueryTriggers::Ignore, "Crate", 100.0f},
                      MaskCase{"TriggersWhenAsked", LayerMask::all(), QueryTriggers::Collide, "Zone", 100.0f},
                      MaskCase{"MaskWithoutCrateLayer", ~LayerMask::of(8), QueryTriggers::Ignore, "", 100.0f},
                      MaskCase{"OnlyCrateLayer", LayerMask::of(8), QueryTriggers::Collide, "Crate", 100.0f},
                      MaskCase{"TooShort", LayerMask::all(), QueryTriggers::Ignore, "", 4.0f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  // The zone is hit at 1.5 and the crate at 4.5; the level ray misses the ground, hence exactly
  // two.
  const auto hits = world().raycastAll({0.0f, 0.5f, 0.0f}, Vector3::forward(), 100.0f, LayerMask::all(),
                                       QueryTriggers::Collide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].sceneObject(), zone);
  EXPECT_EQ(hits[1].sceneObject(), crate);
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedByDefault) {
  crate->setLayer(engine::Layers::kIgnoreRaycast);
  frames(1);
  EXPECT_FALSE(world().raycast({0.0f, 0.5f, 0.0f}, Vector3::forward(), 100.0f));
  // The same ray with every layer allowed finds the crate again, which shows that the layer alone
  // hid it.
  EXPECT_TRUE(world().raycast({0.0f, 0.5f, 0.0f}, Vector3::forward(), 100.0f, LayerMask::all()));
}

TEST_F(PhysicsFixture, BadMeshIndicesAreLoggedAndSkipped) {
  startScene([&](engine::Scene& s) {
    SceneObject& g = s.createObject("Ramp");
    // Of the eight indices, 0 1 2 is a good triangle, 0 2 9 names a vertex beyond the four given,
    // and the last two do not make a triangle. The ray below comes down at x = -2, z = 2, inside
    // the good one.
    g.addComponent<engine::MeshCollider>(
        std::vector<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
        std::vector<std::uint32_t>{0, 1, 2, 0, 2, 9, 0, 2});
  });
  frames(1);
  EXPECT_TRUE(log.contains("MeshCollider on \"Ramp\": field indices", engine::LogLevel::Warning));
  // The good triangle still works.
  EXPECT_TRUE(world().raycast({-2.0f, 5.0f, 2.0f}, Vector3::down(), 10.0f));
}

}  // namespace

namespace {

TEST_F(PhysicsFixture, RemovingAPartOfABodyLeavesRaysSafeAndTheBodyRebuilt) {
  engine::SceneObject* cart = nullptr;
  engine::SceneObject* roof = nullptr;
  startScene([&](engine::Scene& s) {
    cart = &box(s, "Cart", {0.0f, 5.0f, 0.0f}, 10.0f);
    roof = &s.createObject("Roof", &cart->transform());
    roof->transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    roof->addComponent<engine::BoxCollider>();
  });
  // Without gravity the cart stays at y = 5, so the heights below can be exact.
  cart->getComponent<engine::RigidBody>()->setUseGravity(false);
  frames(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(world().raycast({0.0f, 20.0f, 0.0f}, Vector3::down(), 100.0f, hit));
  // The roof's collider is part of the cart's body, but the hit names the object that carries the
  // collider. Its top is at 5 + 1 + 0.5 = 6.5.
  EXPECT_EQ(hit.sceneObject(), roof);
  EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
  // Only the collider is destroyed; the roof object stays, so comparing against it below remains
  // valid.
  scene().destroy(*roof->getComponent<engine::BoxCollider>());
  frames(1);
  // Between the removal and the next step the ray must not report the removed part.
  if (world().raycast({0.0f, 20.0f, 0.0f}, Vector3::down(), 100.0f, hit)) {
    EXPECT_NE(hit.sceneObject(), roof);
  }
  frames(1);
  ASSERT_TRUE(world().raycast({0.0f, 20.0f, 0.0f}, Vector3::down(), 100.0f, hit));
  EXPECT_EQ(hit.sceneObject(), cart);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  // The centre of mass moved back to the one box that is left.
  EXPECT_NEAR(cart->getComponent<engine::RigidBody>()->centerOfMass().y, 0.0f, 1e-4f);
}

}  // namespace

namespace {

// Rays see every change made since the last step: a static collider reshaped,
// a trigger made solid, and the parts of a body whose RigidBody is gone left
// behind as static scenery. The world has been stepped once and nothing else
// changed before each change, so each must be noticed on its own.
TEST_F(RaycastTest, ChangesSinceTheLastStepShowInTheNextRay) {
  SceneObject* wall = &scene().createObject("Wall");
  wall->transform().setPosition({10.0f, 0.5f, 0.0f});
  wall->addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 1.0f, 1.0f});
  frames(1);
  RaycastHit hit;
  // Widening the box from 1 to 3 moves its near face from x = 9.5 to 8.5, so the distance tells
  // the new shape from the old.
  wall->getComponent<engine::BoxCollider>()->setSize({3.0f, 1.0f, 1.0f});
  ASSERT_TRUE(world().raycast({0.0f, 0.5f, 0.0f}, Vector3::right(), 100.0f, hit));
  EXPECT_EQ(hit.sceneObject(), wall);
  EXPECT_NEAR(hit.distance, 8.5f, 0.01f);

  frames(1);
  // Triggers are ignored by this ray, so it would go on to the crate if the zone still counted as
  // one.
  zone->getComponent<engine::BoxCollider>()->setIsTrigger(false);
  ASSERT_TRUE(world().raycast({0.0f, 0.5f, 0.0f}, Vector3::forward(), 100.0f, hit, LayerMask::all(),
                              QueryTriggers::Ignore));
  EXPECT_EQ(hit.sceneObject(), zone);

  frames(1);
  scene().destroy(*crate->getComponent<engine::RigidBody>());
  frames(1);
  // Starts at z = 3, beyond the zone's far face at 2.5, because the zone is solid by now and would
  // be hit first.
  ASSERT_TRUE(world().raycast({0.0f, 0.5f, 3.0f}, Vector3::forward(), 100.0f, hit));
  EXPECT_EQ(hit.sceneObject(), crate);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
