/*
 * Exercises how impacts dent a vehicle's body meshes, set off its sparks and crash sound, and how
 * the dents are repaired. The fixture builds a still car with a front panel and a wheel model;
 * hand-made collisions then go straight to onCollisionEnter, and the outcome is read from the
 * damage and audio components on the car's own object. Each test steps a frame after building the
 * car, before it looks at the damage state. The last test replaces the hand-made hits with a real
 * drive into a wall.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VehicleTestScene.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle/CollisionDamage.h"
#include "vehicle/NewCar.h"
#include "vehicle/VehicleAddOns.h"
#include "vehicle/VehicleAudio.h"

namespace {

using engine::Vector3;
using vehicle::CollisionDamage;
using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;

// A flat panel of (n + 1)² vertices, `size` across, facing +z at depth z.
std::shared_ptr<engine::Mesh> panel(float size, int n, float z) {
  auto mesh = std::make_shared<engine::Mesh>("panel");
  auto& p = mesh->editPositions();
  // Vertices go in row by row, so column i of row j has index j * (n + 1) + i. n must be above
  // zero, being a divisor, and an even n puts a vertex exactly in the centre: n = 8 gives 81
  // vertices with number 40 in the middle.
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      p.push_back({size * (static_cast<float>(i) / static_cast<float>(n) - 0.5f),
                   size * (static_cast<float>(j) / static_cast<float>(n) - 0.5f), z});
  auto& idx = mesh->editIndices();
  const auto row = static_cast<std::uint32_t>(n + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      // Each cell becomes two triangles sharing a diagonal. With n = 8 the first cell has a = 0
      // and row = 9, giving 0, 9, 1 and 1, 9, 10.
      const std::uint32_t a = j * row + i;
      idx.insert(idx.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
  mesh->sanitize();
  return mesh;
}

class CollisionDamageTest : public vehicle_testing::VehicleFixture {
 protected:
  // A still vehicle with a front panel (its own copy of a shared mesh) and a
  // wheel model that must never dent.
  template <class Car>
  Car& dentableCar(std::function<void(Car&)> tune = {}) {
    sharedPanel = panel(1.0f, 8, 1.0f);
    // The wheel slot is filled and tune has run before the add-ons are fitted, so they meet a car
    // in its final state. tune is captured by value, which keeps the builder independent of this
    // call's parameter.
    return bareController<Car>([this, tune](Car& c) {
      engine::Scene& s = c.scene();
      s.createObject("Front Panel", &c.transform()).template addComponent<engine::MeshRenderer>(sharedPanel, nullptr);
      // The wheel's panel shares its centre with the front panel, so a head-on hit would reach it
      // too if wheels were not left out.
      engine::SceneObject& wheel = s.createObject("Wheel", &c.transform());
      wheel.addComponent<engine::MeshRenderer>(panel(0.4f, 2, 1.0f), nullptr);
      c.FrontLeftWheelTransform = wheel;
      if (tune) tune(c);
      vehicle::fitVehicleAddOns(c.sceneObject());
    });
  }
  // The component is dereferenced unchecked, so the car must already have its add-ons.
  static CollisionDamage& damageOf(vehicle::CarControllerCore& car) {
    return *car.sceneObject().getComponent<CollisionDamage>();
  }
  static vehicle::VehicleAudio& audioOf(vehicle::CarControllerCore& car) {
    return *car.sceneObject().getComponent<vehicle::VehicleAudio>();
  }
  // Something hit at `point` with the normal pointing at this vehicle.
  static engine::Collision hit(vehicle::CarControllerCore& car, Vector3 relativeVelocity, Vector3 point,
                               Vector3 normal) {
    engine::Collision c;
    c.relativeVelocity = relativeVelocity;
    engine::ContactPoint p;
    p.point = point;
    p.normal = normal;
    p.thisCollider = car.sceneObject().getComponent<engine::Collider>();
    c.contacts.push_back(p);
    return c;
  }
  // A head-on hit at the centre of the front panel at this speed (m/s).
  static engine::Collision headOn(vehicle::CarControllerCore& car, float speed) {
    // The velocity is the other object's as seen from the car: driving forwards into it at 10 m/s
    // gives z = -10. The point is in world space, so this suits only a car standing at the origin
    // and facing +z.
    return hit(car, {0.0f, 0.0f, -speed}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f});
  }
  static int sparksPlaying(CollisionDamage& d) {
    int n = 0;
    // The null check comes first to guard isPlaying, and the whole condition adds 0 or 1.
    for (const auto& s : d.contactSparkeList) n += s && s->isPlaying();
    return n;
  }

  // The undented model behind the latest car, kept to show that damage goes to a copy; each
  // dentableCar call replaces it.
  std::shared_ptr<engine::Mesh> sharedPanel;
};

TEST_F(CollisionDamageTest, SetUpCollectsBodyMeshesButNoWheelAndMakesTheSparkPoolOnce) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  ASSERT_EQ(d.deformableMeshFilters.size(), 1u);
  EXPECT_EQ(d.deformableMeshFilters[0]->sceneObject().name(), "Front Panel");
  EXPECT_NE(d.deformableMeshFilters[0]->mesh(), sharedPanel) << "each vehicle dents its own copy";
  ASSERT_EQ(d.originalMeshData.size(), 1u);
  EXPECT_EQ(d.originalMeshData[0].meshVerts.size(), sharedPanel->vertexCount());
  ASSERT_EQ(d.contactSparkeList.size(), 5u);
  for (const auto& s : d.contactSparkeList) {
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->emissionEnabled());
    EXPECT_TRUE(s->transform().isChildOf(d.allContactParticles->transform()));
  }
}

TEST_F(CollisionDamageTest, ImpactBelowTheMinimumDoesNothingAtAll) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  car.onCollisionEnter(headOn(car, 4.9f));
  frames(1);
  // Sound, sparks, dent and repaired flag are checked one by one because they can part company, as
  // an impact along the up axis shows.
  EXPECT_FALSE(audioOf(car).crashSound);
  EXPECT_EQ(sparksPlaying(d), 0);
  EXPECT_FLOAT_EQ(d.deepestDent(), 0.0f);
  EXPECT_TRUE(car.repaired);
  // No contact points: nothing either, however hard.
  engine::Collision none = headOn(car, 50.0f);
  // The speed is far above the minimum, so the empty contact list is the only reason left for
  // doing nothing.
  none.contacts.clear();
  car.onCollisionEnter(none);
  EXPECT_FLOAT_EQ(d.deepestDent(), 0.0f);
}

TEST_F(CollisionDamageTest, HeadOnImpactDentsAroundTheContactSoundsAndSparks) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  // This has to be a copy; a reference would make the last check compare the mesh with itself.
  const std::vector<Vector3> before = sharedPanel->positions();
  car.onCollisionEnter(headOn(car, 10.0f));
  EXPECT_TRUE(audioOf(car).crashSound);
  EXPECT_EQ(sparksPlaying(d), 5) << "a first impact fires the whole idle pool";
  EXPECT_FALSE(car.repaired);
  // The impact strength is the speed divided by 50, so 10 m/s gives 0.2, pointing back into the
  // body.
  EXPECT_NEAR(d.localVector.z, -10.0f / 50.0f, 1e-5f);
  const auto& now = d.deformableMeshFilters[0]->mesh()->positions();
  const auto& rest = d.originalMeshData[0].meshVerts;
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Reach is judged from where the vertex stood before the hit. The world contact point can be
    // compared with mesh positions because the car stands at the origin.
    const float r = Vector3::distance(rest[i], {0.0f, 0.0f, 1.0f});
    const float moved = Vector3::distance(now[i], rest[i]);
    if (r >= car.damageRadius) EXPECT_FLOAT_EQ(moved, 0.0f) << "vertex " << i << " is out of reach";
    else EXPECT_GT(moved, 0.0f) << "vertex " << i;
  }
  // The centre vertex went in along the impact by the full strength.
  const std::size_t centre = now.size() / 2;
  // Index 81 / 2 = 40 is the vertex at (0, 0, 1), right where the hit landed.
  EXPECT_NEAR(now[centre].z - rest[centre].z, -0.2f, 0.005f);
  EXPECT_EQ(sharedPanel->positions(), before) << "the shared model is untouched";
}

TEST_F(CollisionDamageTest, ImpactAlongTheUpAxisSoundsAndSparksButDentsNothing) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  // At 12 m/s this is hard enough to be heard and seen, but the velocity has no part along or
  // across the car. With no vertex moved, the repaired flag has to stay set.
  car.onCollisionEnter(hit(car, {0.0f, 12.0f, 0.0f}, {0.0f, -0.5f, 1.0f}, {0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(audioOf(car).crashSound);
  EXPECT_EQ(sparksPlaying(d), 5);
  EXPECT_FLOAT_EQ(d.deepestDent(), 0.0f);
  EXPECT_TRUE(car.repaired);
}

TEST_F(CollisionDamageTest, RepeatedHitsStopAtMaximumDamageUnlessItIsOff) {
  for (const float cap : {0.5f, 0.3f, 0.0f}) {
    // A wide radius, so the dented vertices stay in reach of the same spot.
    NewCar& car = dentableCar<NewCar>([cap](NewCar& c) {
      c.maximumDamage = cap;
      c.damageRadius = 1.0f;
    });
    frames(1);
    CollisionDamage& d = damageOf(car);
    float last = 0.0f;
    // A hit is worth about 0.2 at its centre, so a cap of 0.3 takes at least two hits and 0.5 at
    // least three; eight leave room to reach both. No frame runs in between, so the impacts alone
    // change the dent.
    for (int i = 0; i < 8; ++i) {
      car.onCollisionEnter(headOn(car, 10.0f));
      const float deepest = d.deepestDent();
      EXPECT_GE(deepest, last - 1e-6f) << "a dent never springs back by itself";
      last = deepest;
    }
    if (cap > 0.0f) EXPECT_NEAR(last, cap, 1e-4f) << "cap " << cap;
    else EXPECT_GT(last, 0.7f) << "no cap: the dent goes on deepening";
    // Clears this car away before the next pass builds its own; car and d must not be used after
    // this.
    engine.scenes().unloadAll();
  }
}

TEST_F(CollisionDamageTest, RepairEasesBackToWithinTheThresholdAndThenStops) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  // On an intact vehicle a repair request does nothing and stays set.
  car.repairNow = true;
  frames(5);
  EXPECT_TRUE(car.repairNow);
  EXPECT_FLOAT_EQ(d.deepestDent(), 0.0f);

  // No new request is made here: the one set above is still pending, so the repair starts with the
  // next frame.
  car.onCollisionEnter(headOn(car, 10.0f));
  const float dented = d.deepestDent();
  frames(1);
  EXPECT_LT(d.deepestDent(), dented) << "creeps back frame by frame";
  EXPECT_GT(d.deepestDent(), dented * 0.9f);
  runFor(5.0f);
  EXPECT_TRUE(car.repaired);
  EXPECT_FALSE(car.repairNow);
  // The repair counts as finished once within this distance of the rest shape, so the dent need
  // not be exactly zero.
  EXPECT_LT(d.deepestDent(), d.minimumVertDistanceForDamagedMesh);
}

TEST_F(CollisionDamageTest, RepairInOneLongFrameLandsOnRestNotPastIt) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  car.onCollisionEnter(headOn(car, 10.0f));
  // Without a real dent the checks below would pass with no repair at all.
  ASSERT_GT(d.deepestDent(), 0.1f);
  car.repairNow = true;
  // A hitch (or a fast-forwarded game) hands the repair a frame of a second.
  d.repairStep(car, 1.0f);
  // Were the step's share of the way not held to the whole of it, a full second would carry the
  // vertices past rest and leave a dent on the other side.
  EXPECT_LT(d.deepestDent(), d.minimumVertDistanceForDamagedMesh);
  EXPECT_TRUE(car.repaired);
  EXPECT_FALSE(car.repairNow);
}

// A copy of a vehicle (a second rickshaw of the same make) arrives with its
// mesh list already filled in: its dents are still its own.
TEST_F(CollisionDamageTest, CopiedVehicleDentsItsOwnBodyOnly) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  engine::SceneObject& copyObject = scene().instantiate(car.sceneObject(), {5.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
  frames(1);
  auto* copy = copyObject.getComponent<NewCar>();
  ASSERT_NE(copy, nullptr);
  CollisionDamage& mine = damageOf(car);
  CollisionDamage& theirs = damageOf(*copy);
  ASSERT_EQ(theirs.deformableMeshFilters.size(), 1u);
  ASSERT_TRUE(theirs.deformableMeshFilters[0]);
  EXPECT_NE(theirs.deformableMeshFilters[0]->mesh(), mine.deformableMeshFilters[0]->mesh());
  // The contact is the centre of the copy's panel in world space: (0, 0, 1) moved by the copy's
  // offset of 5 along x.
  copy->onCollisionEnter(hit(*copy, {0.0f, 0.0f, -10.0f}, {5.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}));
  EXPECT_GT(theirs.deepestDent(), 0.1f);
  EXPECT_FLOAT_EQ(mine.deepestDent(), 0.0f) << "the first rickshaw took the copy's dent";
}

TEST_F(CollisionDamageTest, SparkPoolIsReusedAndBusySparksAreNotRefired) {
  NewCar& car = dentableCar<NewCar>();
  frames(1);
  CollisionDamage& d = damageOf(car);
  std::vector<engine::ParticleSystem*> pool;
  for (const auto& s : d.contactSparkeList) pool.push_back(s.get());
  // Counting the holder's children also catches a spark that was created but never put in the
  // list.
  const std::size_t children = d.allContactParticles->transform().childCount();

  car.onCollisionEnter(hit(car, {0.0f, 0.0f, -10.0f}, {0.2f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}));
  // No frame has passed since the first hit, so all five sparks are still busy and this one finds
  // none to move.
  car.onCollisionEnter(hit(car, {0.0f, 0.0f, -10.0f}, {-0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}));
  for (engine::ParticleSystem* s : pool) EXPECT_NEAR(s->transform().position().x, 0.2f, 1e-5f) << "still the first";

  runFor(1.0f);  // the sparks burn out
  EXPECT_EQ(sparksPlaying(d), 0);
  car.onCollisionEnter(hit(car, {0.0f, 0.0f, -10.0f}, {-0.3f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}));
  EXPECT_EQ(sparksPlaying(d), 5);
  for (std::size_t i = 0; i < pool.size(); ++i) {
    EXPECT_EQ(d.contactSparkeList[i].get(), pool[i]) << "the same pool, never new sparks";
    EXPECT_NEAR(pool[i]->transform().position().x, -0.3f, 1e-5f);
  }
  EXPECT_EQ(d.allContactParticles->transform().childCount(), children);
}

TEST_F(CollisionDamageTest, PlayControllerCountsOnlyFilteredLayersAndSoundsAfterTheDent) {
  Kestro_CarControllerV3& car = dentableCar<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { k.damageFilter = engine::LayerMask::of(3); });
  frames(1);
  CollisionDamage& d = damageOf(car);
  engine::SceneObject& other = scene().createObject("Other");
  engine::Collision c = headOn(car, 10.0f);
  // The collision refers to the object, so changing its layer from 0 to 3 is the only difference
  // between the two calls.
  c.sceneObject = &other;
  other.setLayer(0);
  car.onCollisionEnter(c);
  EXPECT_FLOAT_EQ(d.deepestDent(), 0.0f);
  EXPECT_FALSE(audioOf(car).crashSound) << "not a layer that counts";
  other.setLayer(3);
  car.onCollisionEnter(c);
  EXPECT_GT(d.deepestDent(), 0.1f);
  EXPECT_TRUE(audioOf(car).crashSound);
}

// Drives a rickshaw into a wall on the proving ground.
TEST_F(CollisionDamageTest, RickshawDrivenIntoAWallDentsItsBodyWithinTheCap) {
  engine::Ref<Kestro_CarControllerV3> car;
  std::shared_ptr<engine::Mesh> nose;
  startScene([&car, &nose](engine::Scene& s) {
    flatGround(s);
    engine::SceneObject& root = vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    car = root.getComponent<Kestro_CarControllerV3>();
    engine::SceneObject* body = root.transform().find("Body") ? &root.transform().find("Body")->sceneObject() : nullptr;
    // A failed ASSERT leaves only this builder function, not the test around it.
    ASSERT_NE(body, nullptr);
    const auto* box = body->getComponent<engine::BoxCollider>();
    // Half the depth puts the panel on the front face of a box centred on the body, where the wall
    // is met.
    nose = panel(1.2f, 12, box->size().z * 0.5f);
    // Added after the rickshaw is built but before the first frame; the size check below confirms
    // that the damage set-up still finds it.
    body->addComponent<engine::MeshRenderer>(nose, nullptr);
    engine::SceneObject& wall = s.createObject("Wall");
    wall.transform().setPosition({0.0f, 1.5f, 30.0f});
    wall.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{20.0f, 3.0f, 1.0f});
  });
  frames(1);
  ASSERT_TRUE(car);
  CollisionDamage& d = damageOf(*car);
  ASSERT_EQ(d.deformableMeshFilters.size(), 1u);
  holdGas(1.0f);
  float fastest = 0.0f;
  // Allows 600 frames, or 12 s, and stops at the first dent, while the sparks are still burning.
  for (int i = 0; i < 50 * 12 && car->repaired; ++i) {
    frames(1);
    fastest = std::max(fastest, car->speed);
  }
  ASSERT_FALSE(car->repaired) << "never dented; top speed " << fastest << " km/h, at z "
                              << car->transform().position().z;
  EXPECT_GT(d.deepestDent(), 0.01f);
  EXPECT_LE(d.deepestDent(), car->maximumDamage + 1e-4f);
  EXPECT_TRUE(audioOf(*car).crashSound) << "the crash is heard";
  EXPECT_GT(sparksPlaying(d), 0);
  // The car dents its own copy, so nose still holds the undented shape to compare with.
  EXPECT_NE(d.deformableMeshFilters[0]->mesh()->positions(), nose->positions());
}

}  // namespace
