/*
 * Drives one dressed rickshaw straight ahead in a single run, first pulling away and then on into
 * a wall. While it accelerates, the parts mounted on the body are compared with their resting
 * places as seen from the hull, and the collider with its resting place under the chassis. The
 * throttle stays down from the first phase into the second, where the hull's vertices are compared
 * before and after the crash. The resting values must therefore be taken before the gas is
 * pressed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/ChassisLean.h"
#include "vehicle/CollisionDamage.h"
#include "vehicle/VehicleTestScene.h"

namespace {

using engine::Matrix4x4;
using engine::SceneObject;
using engine::Vector3;
using vehicle::Kestro_CarControllerV3;

// The dressed catalogue rickshaw, driven on the proving ground with a wall
// ahead: the body a player sees is the one that leans and the one that dents.
class RickshawLeanTest : public vehicle_testing::VehicleFixture {
 protected:
  // Set while the scene is being built. The helpers below go through it without a check, so the
  // test asserts it first.
  engine::Ref<Kestro_CarControllerV3> car;

  void SetUp() override {
    VehicleFixture::SetUp();
    startScene([this](engine::Scene& s) {
      flatGround(s);
      SceneObject& root = vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
      content::models::dressRickshaw(root, 0);
      content::models::seatDriver(root, 1);
      car = root.getComponent<Kestro_CarControllerV3>();
      SceneObject& wall = s.createObject("Wall");
      // The wall is 3 m high and centred at 1.5 m, so it stands on the ground, with its near face
      // at z = 29.5 in the rickshaw's path.
      wall.transform().setPosition({0.0f, 1.5f, 30.0f});
      wall.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{20.0f, 3.0f, 1.0f});
    });
    frames(1);
  }
  // The path must exist, since the result of find is used directly.
  SceneObject& part(const char* path) { return car->transform().find(path)->sceneObject(); }
  // Where `other` sits seen from the hull.
  Matrix4x4 fromHull(const char* other) {
    // Taking the hull's own placement out cancels whatever movement both share. If hull and rider
    // tilt together the matrix stays the same; it changes only when one moves against the other.
    return part("Body/Hull").transform().worldToLocalMatrix() * part(other).transform().localToWorldMatrix();
  }
  // Compares entry by entry, so one tolerance covers both the rotation and the offset.
  static float largestDifference(const Matrix4x4& a, const Matrix4x4& b) {
    float d = 0.0f;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) d = std::max(d, std::fabs(a.get(r, c) - b.get(r, c)));
    return d;
  }
};

TEST_F(RickshawLeanTest, PullingAwayLeansTheWholeVisibleBodyAndAWallDentsTheHull) {
  ASSERT_TRUE(car);
  const auto* lean = part("Body").getComponent<packages::ChassisLean>();
  ASSERT_NE(lean, nullptr);
  const char* riders[] = {"Body/Canopy", "Body/Windscreen", "Body/Light", "Body/Driver", "Body/Headlight Bezel"};
  std::vector<Matrix4x4> atRest;
  for (const char* r : riders) atRest.push_back(fromHull(r));
  // The chassis as seen from Body. This stays constant under driving as long as Body itself is not
  // tilted by the lean.
  const Matrix4x4 colliderAtRest = part("Body").transform().localToWorldMatrix().inverse() *
                                   car->transform().localToWorldMatrix();

  holdGas(1.0f);
  float deepestPitch = 0.0f;
  for (int i = 0; i < 50 * 2; ++i) {
    frames(1);
    // Keeps the peak, as the lean can ease off again before the loop ends.
    deepestPitch = std::max(deepestPitch, std::fabs(lean->leanAngles().x));
  }
  ASSERT_GT(deepestPitch, 0.3f) << "pulling away squats the body";
  // The body must still be leaning at this moment, or the comparisons below would pass without
  // testing anything.
  ASSERT_GT(std::fabs(lean->leanAngles().x), 0.1f);
  // The hull itself has turned against the chassis...
  const float hullTilt = engine::Quaternion::angle(engine::Quaternion::identity(), part("Body/Hull").transform().localRotation());
  EXPECT_GT(hullTilt, 0.05f);
  // ...and carries everything on it along, so nothing tilts against it.
  for (std::size_t i = 0; i < atRest.size(); ++i)
    EXPECT_LT(largestDifference(fromHull(riders[i]), atRest[i]), 1e-4f) << riders[i];
  // The collider stays where the physics put it.
  EXPECT_LT(largestDifference(part("Body").transform().localToWorldMatrix().inverse() * car->transform().localToWorldMatrix(),
                              colliderAtRest),
            1e-4f);

  // On into the wall: the hull the player sees takes the dent.
  const auto* damage = car->sceneObject().getComponent<vehicle::CollisionDamage>();
  ASSERT_NE(damage, nullptr);
  const engine::MeshRenderer* hull = part("Body/Hull").getComponent<engine::MeshRenderer>();
  bool hullIsDeformable = false;
  // Matches by pointer: the very renderer the player sees has to be in the list, not one like it.
  for (const auto& r : damage->deformableMeshFilters) hullIsDeformable = hullIsDeformable || r.get() == hull;
  ASSERT_TRUE(hullIsDeformable);
  // A copy, because the dent changes the mesh's own positions and a reference would compare them
  // with themselves.
  const std::vector<Vector3> before = hull->mesh()->positions();
  // The gas is still held. The loop ends at the first damage or after 600 frames, and the
  // assertion below tells the two apart.
  for (int i = 0; i < 50 * 12 && car->repaired; ++i) frames(1);
  ASSERT_FALSE(car->repaired) << "never reached the wall";
  float moved = 0.0f;
  for (std::size_t v = 0; v < before.size(); ++v)
    moved = std::max(moved, Vector3::distance(before[v], hull->mesh()->positions()[v]));
  EXPECT_GT(moved, 0.01f);
  // No vertex may travel further than the controller's damage limit, with a little room for
  // rounding.
  EXPECT_LE(moved, car->maximumDamage + 1e-4f);
}

}  // namespace
