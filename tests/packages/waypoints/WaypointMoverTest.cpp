/*
 * Drives a WaypointMover in a running scene, frame by frame, along a path whose points hang under
 * a vehicle. SetUp builds the vehicle, its path and the figure, and counts the mover's end-of-path
 * event, but does not hand over the path. A test therefore calls setPath and then startMoving
 * before it lets time run, or leaves setPath out to see the walk refused.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "packages/waypoints/WaypointMover.h"
#include "packages/waypoints/WaypointPath.h"

namespace {

using engine::Vector3;
using packages::WaypointMover;
using packages::WaypointPath;

constexpr float kFrameSeconds = 0.02f;

// A passenger 4 m south of a rickshaw whose walk path (two children of the
// rickshaw) runs 2 m north and then 3 m east to its door.
class WaypointMoverScene : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* rickshaw = nullptr;
  engine::SceneObject* figure = nullptr;
  WaypointPath* path = nullptr;
  WaypointMover* mover = nullptr;
  int arrivals = 0;

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      rickshaw = &s.createObject("Rickshaw");
      engine::SceneObject& walkPath = s.createObject("WalkPath", &rickshaw->transform());
      path = &walkPath.addComponent<WaypointPath>();
      // These are local positions under the rickshaw. They equal world positions only while the
      // rickshaw stands at the origin.
      s.createObject("Kerb", &walkPath.transform()).transform().setLocalPosition({0, 0, 0});
      s.createObject("Corner", &walkPath.transform()).transform().setLocalPosition({0, 0, 2});
      s.createObject("Door", &walkPath.transform()).transform().setLocalPosition({3, 0, 2});
      figure = &s.createObject("1");
      figure->transform().setPosition({0, 0, -4});
      mover = &figure->addComponent<WaypointMover>();
      mover->speed = 2.0f;
      // At 3600 degrees a second a 0.02 s frame turns 72 degrees, so the right-angled corner is
      // turned within two frames.
      mover->turnSpeed = 3600.0f;
    });
    mover->reachedEnd.subscribe(*mover, [this] { ++arrivals; });
  }
  Vector3 at() const { return figure->transform().position(); }
};

TEST_F(WaypointMoverScene, StandsStillUntilStartedThenWalksThePathFacingTheWay) {
  frames(10, kFrameSeconds);
  EXPECT_EQ(at(), (Vector3{0, 0, -4})) << "not started";

  mover->setPath(path);
  mover->startMoving();
  runFor(1.0f, kFrameSeconds);
  EXPECT_NEAR(Vector3::distance(at(), {0, 0, -2}), 0.0f, 1e-3f) << "2 m/s for 1 s toward the kerb";
  EXPECT_NEAR(Vector3::distance(figure->transform().forward(), {0, 0, 1}), 0.0f, 1e-3f);
  // 2 m are left to the kerb, then 2 m to the corner and 3 m to the door: 7 m.
  EXPECT_NEAR(mover->remainingDistance(), 2.0f + 2.0f + 3.0f, 1e-3f);

  runFor(2.5f, kFrameSeconds);  // 5 m more: past the kerb and the corner, 1 m toward the door
  EXPECT_NEAR(Vector3::distance(at(), {1, 0, 2}), 0.0f, 1e-3f);
  EXPECT_NEAR(Vector3::distance(figure->transform().forward(), {1, 0, 0}), 0.0f, 1e-3f) << "turned at the corner";
  EXPECT_TRUE(mover->isMoving());
  EXPECT_EQ(arrivals, 0);

  // Only 2 m remain, which take 1 s at 2 m/s. The other 2 s would carry the figure 4 m past the
  // door if arrival did not stop it.
  runFor(3.0f, kFrameSeconds);
  EXPECT_EQ(at(), (Vector3{3, 0, 2})) << "stops on the door, not past it";
  EXPECT_TRUE(mover->hasArrived());
  EXPECT_FALSE(mover->isMoving());
  EXPECT_EQ(arrivals, 1) << "told once";
}

TEST_F(WaypointMoverScene, FollowsThePathWhereverItsVehicleStandsAndHoldsWhilePaused) {
  // Moved after the scene was built, so the points now lie around x = 10 and the door is at 10 + 3
  // = 13.
  rickshaw->transform().setPosition({10, 0, 0});
  mover->setPath(path);
  mover->startMoving();
  engine.time().setTimeScale(0.0f);
  // At normal time scale these 50 frames would last 1 s and move the figure 2 m.
  frames(50, kFrameSeconds);
  EXPECT_EQ(at(), (Vector3{0, 0, -4})) << "a paused game holds the figure";

  engine.time().setTimeScale(1.0f);
  runFor(10.0f, kFrameSeconds);
  EXPECT_NEAR(Vector3::distance(at(), {13, 0, 2}), 0.0f, 1e-3f) << "the door of the rickshaw where it stands now";
  EXPECT_EQ(arrivals, 1);

  // A second walk begins again at the first point.
  mover->startMoving();
  EXPECT_FALSE(mover->hasArrived());
  // From the door back to the kerb is about 3.6 m, then 5 m of path: roughly 4.3 s at 2 m/s, well
  // inside the 10 s.
  runFor(10.0f, kFrameSeconds);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(WaypointMoverScene, StartedWithoutAPathItSaysSoAndStays) {
  mover->startMoving();
  frames(20, kFrameSeconds);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_EQ(at(), (Vector3{0, 0, -4}));
  EXPECT_TRUE(log.contains("WaypointMover on \"1\": started with no path"));
}

}  // namespace
