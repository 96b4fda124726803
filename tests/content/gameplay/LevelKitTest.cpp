#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/gameplay/LevelKit.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Scene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kRoadWidth = 10.0f;  // metres

float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

// A ball rolling down a road that runs along +x, through a checkpoint gate
// or the finish facing the drivers (yaw 90), `across` metres to the side of
// the road's middle.
struct GateRun {
  const char* name;
  bool finish;
  float across;  // metres, toward +z
  bool hitsPost;
};
void PrintTo(const GateRun& run, std::ostream* out) { *out << run.name; }

class GateRunTest : public physics_test::PhysicsFixture, public testing::WithParamInterface<GateRun> {};

TEST_P(GateRunTest, TheTriggerCountsEveryPassAndThePostsStopWhoRunsWide) {
  const GateRun& run = GetParam();
  startScene([&](engine::Scene& s) {
    SceneObject& course = s.createObject("Course");
    const content::CoursePose pose{{20.0f, 0.0f, 0.0f}, 90.0f};
    if (run.finish)
      content::addFinishGantry(s, course, pose, kRoadWidth).setActive(true);
    else
      content::addCheckpointGates(s, course, {pose}, kRoadWidth);
    SceneObject& ball = sphere(s, "Ball", {10.0f, 1.0f, run.across}, 0.3f);
    ball.addComponent<physics_test::ContactRecorder>(journal);
    auto* body = ball.getComponent<engine::RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({10.0f, 0.0f, 0.0f});
  });
  runFor(2.0f);
  EXPECT_EQ(count(run.finish ? "triggerEnter Finish" : "triggerEnter Check Point 0"), 1);
  EXPECT_EQ(count("collisionEnter Post") > 0, run.hitsPost);
}

INSTANTIATE_TEST_SUITE_P(Cases, GateRunTest,
                         testing::Values(GateRun{"checkpoint down the middle", false, 0.0f, false},
                                         GateRun{"checkpoint wide on the left kerb", false, -kRoadWidth * 0.5f, true},
                                         GateRun{"checkpoint wide on the right kerb", false, kRoadWidth * 0.5f, true},
                                         GateRun{"finish down the middle", true, 0.0f, false},
                                         GateRun{"finish wide on the right kerb", true, kRoadWidth * 0.5f, true}),
                         [](const testing::TestParamInfo<GateRun>& test) {
                           std::string name = test.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

class LevelKitTest : public testing_support::EngineFixture {};

// Every coin spot shows its own live copy of the template, a pick-up a
// rickshaw drives through; the template itself never shows.
TEST_F(LevelKitTest, EveryCoinSpotShowsALiveCopyOfTheCoinAboveIt) {
  const std::vector<Vector3> spots{{0.0f, 0.0f, 10.0f}, {5.0f, 0.0f, 20.0f}, {-5.0f, 0.0f, 30.0f}};
  SceneObject* coin = nullptr;
  startScene([&](engine::Scene& s) {
    SceneObject& course = s.createObject("Course");
    coin = &content::addCoinTemplate(s, course);
    content::addCoinSpots(s, course, *coin, spots);
  });
  frames(1);
  EXPECT_FALSE(coin->activeSelf());
  const std::vector<SceneObject*> shown = scene().findObjectsWithTag("coins");
  ASSERT_EQ(shown.size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Vector3 at = shown[i]->transform().position();
    EXPECT_NEAR(distance(at, spots[i] + Vector3{0.0f, 1.0f, 0.0f}), 0.0f, 1e-4f) << "coin " << i;
    const auto* pickup = shown[i]->getComponent<engine::Collider>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->isTrigger());
  }
}

// A turn arrow faces the drivers coming up and its chevron points into the
// street to take, whichever way the turn goes.
TEST_F(LevelKitTest, ATurnArrowsChevronPointsIntoTheStreetToTake) {
  // Position, the new street's yaw and the drivers' approach yaw (degrees).
  const std::vector<content::CourseSign> signs{
      {{0.0f, 0.0f, 0.0f}, 90.0f, 0.0f}, {{10.0f, 0.0f, 0.0f}, -90.0f, 0.0f}, {{20.0f, 0.0f, 0.0f}, 0.0f, 90.0f}};
  const Vector3 expected[] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  SceneObject* arrows = nullptr;
  startScene([&](engine::Scene& s) { arrows = &content::addTurnArrows(s, s.createObject("Course"), signs); });
  EXPECT_FALSE(arrows->activeSelf()) << "shown by the race handler";
  ASSERT_EQ(arrows->transform().childCount(), signs.size());
  for (std::size_t i = 0; i < signs.size(); ++i) {
    engine::Transform* chevron = arrows->transform().child(i)->find("Chevron");
    ASSERT_NE(chevron, nullptr);
    EXPECT_NEAR(distance(chevron->up(), expected[i]), 0.0f, 1e-4f) << "arrow " << i;
    const Vector3 approach = content::facing(signs[i].approachYaw) * Vector3::forward();
    EXPECT_NEAR(distance(chevron->forward(), approach), 0.0f, 1e-4f) << "arrow " << i;
    EXPECT_GT(chevron->position().y, 2.0f) << "over a driver's head height";
  }
}

}  // namespace
