/*
 * Runs the menu scene and checks that the rickshaw and the drivers are carried round by the
 * turning stand. Poses are compared in the disc's own space, where anything that rides the disc
 * keeps the same matrix however far the disc has turned. World rotations are compared as well, so
 * a stand that never moves cannot pass. The steps build on each other: open the menu, watch the
 * first rickshaw, select the next, then watch the drivers one by one.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "menu/MenuFixture.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// The showroom of the real menu: the turning stand carries what is shown on it.
class ShowroomStandTest : public menu_testing::MenuFixture {
 protected:
  SceneObject& named(const char* name) {
    SceneObject* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // The first created car that is active in the hierarchy counts as the one on show. With none
  // active the test is marked as failed, and the stand is returned only so that the reference has
  // an object to bind to.
  SceneObject& shownRickshaw() {
    for (const auto& car : menu().createdCars)
      if (car && car->activeInHierarchy()) return *car;
    ADD_FAILURE() << "no rickshaw on the stand";
    return named("Showroom Stand");
  }
  // How `object` sits on the turning disc.
  static engine::Matrix4x4 onTheDisc(const SceneObject& disc, const SceneObject& object) {
    // World-to-disc times object-to-world gives object-to-disc, so the disc's own turn cancels
    // out.
    return disc.transform().worldToLocalMatrix() * object.transform().localToWorldMatrix();
  }
  static float largestDifference(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
    float d = 0.0f;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) d = std::max(d, std::fabs(a.get(r, c) - b.get(r, c)));
    return d;
  }
};

TEST_F(ShowroomStandTest, TheRickshawTurnsWithTheStandAndEachOneShownStartsFacingTheCamera) {
  startMenu();
  menu().PlayMainMenu();
  menu().CarActive();
  frames(2);
  SceneObject& disc = named("Stand Disc");
  SceneObject& stand = named("Showroom Stand");
  SceneObject* car = &shownRickshaw();
  const Quaternion start = car->transform().rotation();
  const Vector3 at = car->transform().position();
  const engine::Matrix4x4 seat = onTheDisc(disc, *car);

  runFor(2.0f);
  const float turned = Quaternion::angle(start, car->transform().rotation());
  EXPECT_GT(turned, 10.0f) << "the rickshaw turns as the stand does";
  EXPECT_LT(largestDifference(onTheDisc(disc, *car), seat), 1e-3f) << "it rides the disc rather than sliding on it";
  EXPECT_LT(Vector3::distance(car->transform().position(), at), 1e-3f) << "turning on the spot, not wandering off";

  // The next rickshaw is put on at the stand's own pose, its face to the camera.
  menu().PositiveCarIndex();
  car = &shownRickshaw();
  // No frame has run since the change of rickshaw, so the stand has had no time to turn it away
  // from its starting pose.
  EXPECT_LT(Quaternion::angle(car->transform().rotation(), stand.transform().rotation()), 0.01f);
  runFor(1.0f);
  EXPECT_GT(Quaternion::angle(car->transform().rotation(), stand.transform().rotation()), 5.0f);

  // The drivers stand on the same disc.
  for (const auto& driver : menu().manDriver) {
    ASSERT_TRUE(driver);
    const engine::Matrix4x4 before = onTheDisc(disc, *driver);
    const Quaternion facing = driver->transform().rotation();
    runFor(1.0f);
    EXPECT_LT(largestDifference(onTheDisc(disc, *driver), before), 1e-3f);
    EXPECT_GT(Quaternion::angle(facing, driver->transform().rotation()), 5.0f);
  }
}

}  // namespace
