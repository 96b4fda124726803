/*
 * Checks the arithmetic and bookkeeping of transforms: composing local values into world poses,
 * reparenting, angle ranges and aiming. The later tests guard against stale results, since a world
 * pose may be kept after it is read and every change to the object or its ancestors has to void
 * it. They do so by comparing a pose read after a change with one built on new objects, and by
 * watching a change stamp that must rise with each move and stay put on reads.
 */
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "VectorAsserts.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

using testing_support::near;

class TransformTest : public testing_support::EngineFixture {
 protected:
  // No frames are run by these tests; each result must be right as soon as the setter returns.
  void SetUp() override { startScene([](engine::Scene&) {}); }
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  SceneObject& car = scene().createObject("car");
  car.transform().setPosition({10, 0, 0});
  car.transform().setRotation(Quaternion::euler(0, 90, 0));  // facing +X
  car.transform().setLocalScale({2, 2, 2});
  SceneObject& lamp = scene().createObject("lamp", &car.transform());
  lamp.transform().setLocalPosition({0, 1, 1});  // up and ahead

  // Scale comes first, then rotation, then translation: (0,1,1) doubles to (0,2,2), the 90 degree
  // turn takes +Z to +X and gives (2,2,0), and adding (10,0,0) gives (12,2,0).
  EXPECT_TRUE(near(lamp.transform().position(), {12, 2, 0}));
  EXPECT_TRUE(near(lamp.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(near(lamp.transform().lossyScale(), {2, 2, 2}));
  // The inverse undoes the same steps in reverse order and must arrive back at the lamp's local
  // position.
  EXPECT_TRUE(near(car.transform().inverseTransformPoint({12, 2, 0}), {0, 1, 1}));

  lamp.transform().setPosition({10, 0, 4});
  // Setting a world position solves for the local one: (10,0,4) less the car's (10,0,0) is
  // (0,0,4), turning back by 90 degrees gives (-4,0,0), and halving for the scale gives (-2,0,0).
  EXPECT_TRUE(near(lamp.transform().localPosition(), {-2, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  SceneObject& a = scene().createObject("a");
  a.transform().setPosition({5, 0, 0});
  a.transform().setRotation(Quaternion::euler(0, 45, 0));
  SceneObject& b = scene().createObject("b");
  b.transform().setPosition({1, 2, 3});

  b.transform().setParent(&a.transform());
  // By default the local values are recomputed so that the object stays where it was in the world,
  // even under a moved and turned parent.
  EXPECT_TRUE(near(b.transform().position(), {1, 2, 3}));
  // With false the local values are kept as they are, so the world pose may jump.
  b.transform().setParent(nullptr, false);
  EXPECT_EQ(b.transform().parent(), nullptr);

  SceneObject& c = scene().createObject("c");
  c.transform().setLocalPosition({0, 0, 1});
  c.transform().setParent(&a.transform(), false);
  // The local position is unchanged, which means it is now measured from the new parent.
  EXPECT_TRUE(near(c.transform().localPosition(), {0, 0, 1}));

  // A transform can't become its own ancestor.
  a.transform().setParent(&c.transform());
  // The request is ignored and the old parent, here none, stays. A loop would make any walk up the
  // parents endless.
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360) {
  SceneObject& o = scene().createObject("o");
  o.transform().setEulerAngles({0, -10, 0});
  // Negative angles wrap up by a full turn: -10 reads as 350.
  EXPECT_NEAR(o.transform().eulerAngles().y, 350.0f, 1e-3f);
  o.transform().setLocalEulerAngles({-5, 370, 0});
  Vector3 e = o.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 355.0f, 1e-3f);
  // Angles past a full turn wrap down in the same way: 370 reads as 10.
  EXPECT_NEAR(e.y, 10.0f, 1e-3f);
}

TEST_F(TransformTest, DeactivatingThroughAReparentUnderAnInactiveObjectRunsTheHooks) {
  struct Counter : engine::Behaviour {
    int disables = 0;
    void onDisabled() override { ++disables; }
  };
  SceneObject& hidden = scene().createObject("hidden");
  hidden.setActive(false);
  SceneObject& o = scene().createObject("o");
  auto& counter = o.addComponent<Counter>();
  // The object's own flag is untouched; it becomes hidden only through its new parent, and that
  // alone must run the disable hook.
  o.transform().setParent(&hidden.transform());
  EXPECT_EQ(counter.disables, 1);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  SceneObject& cam = scene().createObject("cam");
  cam.transform().setPosition({0, 5, -10});
  cam.transform().lookAt({0, 5, 0});
  // The target minus the position is (0,0,10), so forward is +Z; for the second target the
  // difference is (10,0,0), so forward is +X.
  EXPECT_TRUE(near(cam.transform().forward(), {0, 0, 1}));
  cam.transform().lookAt({10, 5, -10});
  EXPECT_TRUE(near(cam.transform().forward(), {1, 0, 0}));
}


// The same local values hung on a chain of new objects: a pose worked out from
// scratch (to rounding), to hold a once-read and kept pose against.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
};

// Rebuilds the whole parent chain of a transform from new objects and reads the pose of the last
// one. Nothing has read these objects before, so no pose kept from earlier can leak into the
// result. The copies stay in the scene afterwards.
WorldPose freshPose(engine::Scene& scene, const engine::Transform& t) {
  std::vector<const engine::Transform*> chain;
  // Inserting at the front puts the root first, so each copy can be created under the copy of its
  // parent.
  for (const engine::Transform* at = &t; at; at = at->parent()) chain.insert(chain.begin(), at);
  engine::Transform* parent = nullptr;
  for (const engine::Transform* link : chain) {
    SceneObject& copy = scene.createObject("copy", parent);
    copy.transform().setLocalPosition(link->localPosition());
    copy.transform().setLocalRotation(link->localRotation());
    copy.transform().setLocalScale(link->localScale());
    parent = &copy.transform();
  }
  // The chain holds at least the transform itself, so the pointer is set by now and names that
  // transform's copy.
  return {parent->position(), parent->rotation()};
}

TEST_F(TransformTest, AWorldPoseReadBeforeAChangeUpTheHierarchyIsReadAfreshAfterIt) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one takes all
    // four transforms and changes the one it needs.
    void (*change)(engine::Transform& grandparent, engine::Transform& parent, engine::Transform& self,
                   engine::Transform& elsewhere);
  };
  const Case cases[] = {
      {"own local position", [](auto&, auto&, auto& t, auto&) { t.setLocalPosition({1, 2, 3}); }},
      {"own world rotation", [](auto&, auto&, auto& t, auto&) { t.setRotation(Quaternion::euler(0, 0, 45)); }},
      {"parent moves", [](auto&, auto& p, auto&, auto&) { p.setLocalPosition({0, 5, 0}); }},
      {"parent grows", [](auto&, auto& p, auto&, auto&) { p.setLocalScale({3, 1, 2}); }},
      {"grandparent turns", [](auto& g, auto&, auto&, auto&) { g.setLocalEulerAngles({0, 90, 0}); }},
      {"new parent", [](auto&, auto&, auto& t, auto& other) { t.setParent(&other, false); }},
      {"no parent", [](auto&, auto&, auto& t, auto&) { t.setParent(nullptr, false); }},
  };
  // Each case builds its own four objects, so a change made by one cannot affect the next.
  for (const Case& c : cases) {
    SceneObject& grandparent = scene().createObject("grandparent");
    grandparent.transform().setPosition({10, 1, -4});
    grandparent.transform().setRotation(Quaternion::euler(10, 30, 0));
    SceneObject& parent = scene().createObject("parent", &grandparent.transform());
    parent.transform().setLocalPosition({1, 0, 2});
    parent.transform().setLocalEulerAngles({0, 0, 20});
    SceneObject& self = scene().createObject("self", &parent.transform());
    self.transform().setLocalPosition({0.5f, 1, 0});
    self.transform().setLocalEulerAngles({5, 0, 0});
    SceneObject& elsewhere = scene().createObject("elsewhere");
    elsewhere.transform().setPosition({-7, 0, 3});
    elsewhere.transform().setLocalScale({2, 2, 2});

    // Reading here is essential: it gives the transform a pose to keep, which the change must then
    // make invalid. Without it the later read would be a first read and prove nothing.
    const WorldPose before = {self.transform().position(), self.transform().rotation()};
    c.change(grandparent.transform(), parent.transform(), self.transform(), elsewhere.transform());
    // The expected pose is built from local values only, so a stale world pose in the tested
    // object cannot spoil it.
    const WorldPose expected = freshPose(scene(), self.transform());
    const Vector3 position = self.transform().position();
    const Quaternion rotation = self.transform().rotation();
    // Guards the table itself: a change that left the pose alone would let a stale value pass the
    // checks below.
    EXPECT_FALSE(position == before.position && rotation == before.rotation) << c.what << ": the change moves it";
    EXPECT_TRUE(near(position, expected.position)) << c.what;
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // its absolute value is compared.
    EXPECT_NEAR(std::fabs(Quaternion::dot(rotation, expected.rotation)), 1.0f, 1e-5f) << c.what;
    // Read again with nothing changed: the same bits.
    EXPECT_TRUE(self.transform().position() == position) << c.what;
    // Exact comparison is meant here, unlike the tolerant one above: repeated reads must not
    // drift.
    EXPECT_TRUE(self.transform().rotation() == rotation) << c.what;
  }
}

}  // namespace

// Readers skip the world-pose maths while the stamp says nothing moved, so
// every way of moving an object, directly or through a parent, must show.
TEST_F(TransformTest, EveryChangeOfTheWorldPoseShowsInTheChangeStamp) {
  // Each entry is one way to move an object, through itself, a parent or a change of parent. A new
  // setter that affects the world pose belongs in the table too.
  struct Case {
    const char* what;
    void (*change)(engine::Transform& grandparent, engine::Transform& parent, engine::Transform& self,
                   engine::Transform& elsewhere);
  };
  const Case cases[] = {
      {"local position", [](auto&, auto&, auto& t, auto&) { t.setLocalPosition({1, 2, 3}); }},
      {"local rotation", [](auto&, auto&, auto& t, auto&) { t.setLocalEulerAngles({0, 30, 0}); }},
      {"local scale", [](auto&, auto&, auto& t, auto&) { t.setLocalScale({2, 2, 2}); }},
      {"world position", [](auto&, auto&, auto& t, auto&) { t.setPosition({4, 0, 0}); }},
      {"world rotation", [](auto&, auto&, auto& t, auto&) { t.setRotation(Quaternion::euler(0, 0, 45)); }},
      {"translate", [](auto&, auto&, auto& t, auto&) { t.translate({0, 1, 0}); }},
      {"rotate", [](auto&, auto&, auto& t, auto&) { t.rotate({0, 10, 0}); }},
      {"parent moves", [](auto&, auto& p, auto&, auto&) { p.setLocalPosition({0, 5, 0}); }},
      {"grandparent turns", [](auto& g, auto&, auto&, auto&) { g.setLocalEulerAngles({0, 90, 0}); }},
      {"new parent", [](auto&, auto&, auto& t, auto& other) { t.setParent(&other, false); }},
      {"no parent", [](auto&, auto&, auto& t, auto&) { t.setParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SceneObject& grandparent = scene().createObject("grandparent");
    SceneObject& parent = scene().createObject("parent", &grandparent.transform());
    SceneObject& self = scene().createObject("self", &parent.transform());
    SceneObject& elsewhere = scene().createObject("elsewhere");
    // The clock is read after the objects are built and before the change, so stamps from the
    // set-up are at most this value and a later change must exceed it.
    const std::uint64_t readAt = engine::Transform::changeClock();
    (void)self.transform().position();
    EXPECT_LE(self.transform().worldPoseStamp(), readAt) << c.what << ": reading moves nothing";
    c.change(grandparent.transform(), parent.transform(), self.transform(), elsewhere.transform());
    // The stamp reports a possible move, not a different value: detaching with the world pose kept
    // must raise it as well. For the parent and grandparent cases the child's stamp has to reflect
    // changes made further up.
    EXPECT_GT(self.transform().worldPoseStamp(), readAt) << c.what;
  }
}
