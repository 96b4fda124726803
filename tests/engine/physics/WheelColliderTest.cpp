/*
 * Puts a cart on sprung wheels onto flat, rolled, layered and changing ground, and checks loads,
 * braking, driving, steering, bounce and which box a wheel stands on. The cart tests keep one
 * order: buildCart inside the startScene callback, configure once the scene is up, then runFor or
 * frames before the wheels are read. The last test uses neither the cart nor a step: it asks a
 * wheel for its body straight after the hierarchy has changed.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "ParamName.h"
#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using engine::WheelCollider;
using physics_test::PhysicsFixture;

// A four-wheeled test cart: a box chassis and wheels of radius 0.25 m, 20 kg,
// 0.2 m of travel aiming for the middle, spring 40000 and damper 1500.
class WheelTest : public PhysicsFixture {
 protected:
  // These point into the scene of the latest buildCart call and are replaced by the next one, so a
  // copy kept from an earlier scene must not be used.
  SceneObject* cart = nullptr;
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> wheels;

  void buildCart(engine::Scene& s, float mass, Vector3 at = {0.0f, 0.36f, 0.0f}, bool threeWheels = false) {
    cart = &s.createObject("Cart");
    cart->transform().setPosition(at);
    cart->addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.2f, 0.3f, 2.4f});
    body = &cart->addComponent<RigidBody>();
    body->setMass(mass);
    // Tests pick wheels by index, so the order matters: front left, front right, rear left, rear
    // right. With three wheels, index 0 is the front one and 1 and 2 are the rear pair.
    std::vector<Vector3> spots = {{-0.6f, 0.0f, 1.0f}, {0.6f, 0.0f, 1.0f}, {-0.6f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f}};
    // The rickshaw layout: one wheel ahead, two behind.
    if (threeWheels) spots = {{0.0f, 0.0f, 1.0f}, {-0.6f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f}};
    wheels.clear();
    for (const Vector3& p : spots) {
      SceneObject& w = s.createObject("Wheel", &cart->transform());
      w.transform().setLocalPosition(p);
      auto& wc = w.addComponent<WheelCollider>();
      wc.radius = 0.25f;
      wc.mass = 20.0f;
      // A wheel reaches 0.2 + 0.25 = 0.45 m below its object. At the default height of 0.36 the
      // spring starts 0.09 m compressed, 1 cm short of the 0.1 m it aims for, so a cart on flat
      // ground settles with little bounce.
      wc.suspensionDistance = 0.2f;
      wc.forceAppPointDistance = 0.1f;
      wc.suspensionSpring = {40000.0f, 1500.0f, 0.5f};
      wc.forwardFriction = {0.3f, 1.0f, 0.8f, 0.6f, 1.5f};
      wc.sidewaysFriction = {0.3f, 1.0f, 0.5f, 0.8f, 1.5f};
      wc.wheelDampingRate = 1.0f;
      wheels.push_back(&wc);
    }
  }
  // Must follow buildCart, because front() needs a wheel in the list. One wheel sets it for the
  // whole cart: 5 substeps below 5 m/s and 3 above.
  void configure() { wheels.front()->configureVehicleSubsteps(5.0f, 5, 3); }
  float totalLoad() const {
    float sum = 0.0f;
    for (auto* w : wheels) sum += w->suspensionForce();
    return sum;
  }
};

class RestTest : public WheelTest, public ::testing::WithParamInterface<float> {};

TEST_P(RestTest, SettlesAtTheTargetCompressionWithLoadsSummingToTheWeight) {
  const float mass = GetParam();
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, mass);
  });
  configure();
  runFor(3.0f);
  for (auto* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    // The same compression is expected for each mass. At 500 kg a wheel carries about 1226 N, and
    // a 40000 N/m spring with no force at its target would sink 3 cm further to hold that; the 2
    // mm allowed here rules this out.
    EXPECT_NEAR(w->compression(), 0.100f, 0.002f);
    EXPECT_NEAR(w->sprungMass(), mass / 4.0f, mass * 0.001f);
  }
  // The load is that of the body's mass alone. Counting four wheels of 20 kg would add 80 kg, far
  // outside the 1 % allowed.
  EXPECT_NEAR(totalLoad(), mass * 9.81f, mass * 9.81f * 0.01f);
  engine::WheelHit hit;
  ASSERT_TRUE(wheels[0]->getGroundHit(hit));
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_EQ(hit.collider->sceneObject().name(), "Ground");
  // The wheel model sits on the ground.
  Vector3 pos;
  engine::Quaternion rot;
  wheels[0]->getWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.25f, 0.003f);
}

INSTANTIATE_TEST_SUITE_P(Masses, RestTest, ::testing::Values(400.0f, 500.0f, 600.0f),
                         [](const auto& c) { return testing_support::paramName(c.param) + "kg"; });

TEST_F(WheelTest, SprungMassFollowsAnOffCentreCentreOfMass) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f);
    body->setCenterOfMass({0.0f, 0.0f, 0.5f});  // three quarters of the way to the front axle
  });
  configure();
  runFor(3.0f);
  const float front = wheels[0]->sprungMass() + wheels[1]->sprungMass();
  const float rear = wheels[2]->sprungMass() + wheels[3]->sprungMass();
  // The axles lie at z = 1 and z = -1, so the front share is (0.5 + 1) / 2 = 0.75: 375 kg in front
  // and 125 kg behind.
  EXPECT_NEAR(front, 375.0f, 1.0f);
  EXPECT_NEAR(rear, 125.0f, 1.0f);
  EXPECT_NEAR(totalLoad(), 500.0f * 9.81f, 500.0f * 9.81f * 0.01f);
}

TEST_F(WheelTest, ThreeWheelsShareTheWeightExactly) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 450.0f, {0.0f, 0.36f, 0.0f}, true);
  });
  configure();
  runFor(3.0f);
  // The centre lies midway between the axles, so each axle bears half: 225 kg on the single front
  // wheel and 225 / 2 = 112.5 kg on each rear one.
  EXPECT_NEAR(wheels[0]->sprungMass(), 225.0f, 0.5f);
  EXPECT_NEAR(wheels[1]->sprungMass(), 112.5f, 0.5f);
  EXPECT_NEAR(totalLoad(), 450.0f * 9.81f, 450.0f * 9.81f * 0.01f);
}

TEST_F(WheelTest, ParkedOnFlatGroundDoesNotDrift) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f);
  });
  configure();
  runFor(3.0f);
  const Vector3 start = cart->transform().position();
  runFor(5.0f);
  EXPECT_LT(body->velocity().magnitude(), 0.001f);
  EXPECT_LT(Vector3::distance(cart->transform().position(), start), 0.005f);
}

TEST_F(WheelTest, BrakedOnATenPercentSlopeHolds) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f);
  });
  configure();
  // A 10 % slope is the same as gravity tilted by atan(0.1) on flat ground.
  const float a = std::atan(0.1f);
  // The tilt leaves 9.81 × sin(5.7°) = 0.98 m/s² along +z, which would carry a freely rolling cart
  // about 12 m in the 5 s measured.
  world().setGravity({0.0f, -9.81f * std::cos(a), 9.81f * std::sin(a)});
  for (auto* w : wheels) w->brakeTorque = 1500.0f;
  runFor(1.0f);
  const Vector3 start = cart->transform().position();
  runFor(5.0f);
  EXPECT_LT(Vector3::distance(cart->transform().position(), start), 0.01f);
}

TEST_F(WheelTest, LockedWheelsFromFortyKmhStopInAboutSevenMetres) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f, {0.0f, 0.35f, -60.0f});
  });
  configure();
  runFor(2.0f);
  const float v0 = 40.0f / 3.6f;
  body->setVelocity({0.0f, 0.0f, v0});
  for (auto* w : wheels) w->brakeTorque = 5000.0f;
  const float z0 = cart->transform().position().z;
  runFor(4.0f);
  // At 11.1 m/s the stop takes about 1.3 s, so the cart stands still for the rest of the 4 s. The
  // friction curves in buildCart decide this distance, and changing them moves it.
  const float distance = cart->transform().position().z - z0;
  // v² / (2 μ g) with μ = 0.9 is 7.0 m.
  EXPECT_NEAR(distance, 7.0f, 0.7f);
  EXPECT_LT(body->velocity().magnitude(), 0.05f);
  for (auto* w : wheels) EXPECT_EQ(w->rpm(), 0.0f);
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndSteeringTurnsRight) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f, {0.0f, 0.35f, -50.0f});
  });
  configure();
  runFor(1.0f);
  // The rear pair drives and the front pair steers. 300 N·m at a radius of 0.25 m is 1200 N a
  // wheel, at best 4.8 m/s² for 500 kg, so 3 m/s after 3 s is a low bar.
  for (int i = 2; i < 4; ++i) wheels[static_cast<std::size_t>(i)]->motorTorque = 300.0f;
  runFor(3.0f);
  EXPECT_GT(body->velocity().z, 3.0f);
  EXPECT_GT(wheels[2]->rpm(), 0.0f);
  engine::WheelHit hit;
  ASSERT_TRUE(wheels[2]->getGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, 0.0f);  // driving
  wheels[0]->steerAngle = wheels[1]->steerAngle = 20.0f;
  runFor(2.0f);
  EXPECT_GT(cart->transform().position().x, 0.5f);
  EXPECT_GT(body->angularVelocity().y, 0.0f);
}

TEST_F(WheelTest, SuspensionRingsAtAboutTheDesignFrequency) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    buildCart(s, 500.0f);
  });
  configure();
  runFor(3.0f);
  // Push the body down and let go; time the bounces of one wheel.
  body->addForce({0.0f, -2.0f, 0.0f}, engine::ForceMode::VelocityChange);
  std::vector<float> trace;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    // Measured from the rest compression of 0.1, so zero is the settled height and a positive
    // value means pressed down.
    trace.push_back(wheels[0]->compression() - 0.1f);
  }
  // Zero crossings from above to below.
  std::vector<int> downs;
  for (std::size_t i = 1; i < trace.size(); ++i)
    if (trace[i - 1] > 0.0f && trace[i] <= 0.0f) downs.push_back(static_cast<int>(i));
  ASSERT_GE(downs.size(), 2u);
  // Two falling crossings lie one full period apart, hence the two asserted above. Four springs
  // give 160000 N/m under 500 kg, √320 = 17.9 rad/s or 2.85 Hz, which the dampers slow to about
  // 2.7.
  const float period = static_cast<float>(downs[1] - downs[0]) * 0.02f;
  EXPECT_NEAR(1.0f / period, 2.8f, 0.4f);
  float peak = 0.0f, rebound = 0.0f;
  for (float v : trace) {
    peak = std::max(peak, v);
    rebound = std::min(rebound, v);
  }
  // The dampers set how much of a swing survives half a period: a decay rate of 4 × 1500 / (2 ×
  // 500) = 6 per second over about 0.19 s leaves e^-1.1, near 0.33.
  EXPECT_NEAR(-rebound / peak, 0.3f, 0.12f);
}

// Two fresh scenes, one after the other, driven by the same inputs.
TEST_F(WheelTest, TwoRunsOfTheSameInputsAreIdenticalToTheBit) {
  auto driveOnce = [&]() {
    startScene([&](engine::Scene& s) {
      meshGround(s, 400.0f, 50);
      buildCart(s, 480.0f);
    });
    configure();
    // The 6 s hold power until 3 s, coasting until 5 s and braking after that, with the steering
    // swinging all the while, so the comparison covers more than steady driving.
    for (int i = 0; i < 300; ++i) {
      const float t = static_cast<float>(i) * 0.02f;
      for (std::size_t k = 2; k < 4; ++k) wheels[k]->motorTorque = t < 3.0f ? 250.0f : 0.0f;
      wheels[0]->steerAngle = wheels[1]->steerAngle = 15.0f * std::sin(t);
      for (auto* w : wheels) w->brakeTorque = t > 5.0f ? 800.0f : 0.0f;
      frames(1);
    }
    const Vector3 p = cart->transform().position();
    const engine::Quaternion q = cart->transform().rotation();
    return std::vector<float>{p.x, p.y, p.z, q.x, q.y, q.z, q.w, wheels[2]->rpm(), wheels[0]->compression()};
  };
  const std::vector<float> a = driveOnce();
  const std::vector<float> b = driveOnce();
  ASSERT_EQ(a.size(), b.size());
  // Comparing bytes is stricter than ==, which would take 0.0 and -0.0 for equal.
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
  EXPECT_GT(std::fabs(a[2]), 5.0f);  // it really went somewhere
}


// The ground under each wheel is the nearest solid box its ray meets that the
// cart's layer collides with, read exactly off the box's top face.
struct GroundBox {
  const char* name;
  Vector3 centre;  // m
  Vector3 size;    // m
  float rollDegrees = 0.0f;
  int layer = engine::Layers::kDefault;
};
struct GroundCase {
  const char* name;
  std::vector<GroundBox> boxes;
  std::vector<const char*> groundPerWheel;  // front left, front right, rear left, rear right
};

constexpr int kCartLayer = engine::Layers::kFirstGameLayer;
constexpr int kGhostLayer = engine::Layers::kFirstGameLayer + 1;
const GroundBox kSlab{"Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}};

class GroundUnderWheelTest : public WheelTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundUnderWheelTest, EachWheelStandsOnTheNearestBoxItsLayerMeets) {
  const GroundCase& c = GetParam();
  engine::Layers::of(engine).ignoreLayerCollision(kCartLayer, kGhostLayer);
  startScene([&](engine::Scene& s) {
    for (const GroundBox& b : c.boxes) {
      SceneObject& o = s.createObject(b.name);
      o.setLayer(b.layer);
      o.transform().setPosition(b.centre);
      o.transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, b.rollDegrees));
      o.addComponent<engine::BoxCollider>(Vector3{}, b.size);
    }
    buildCart(s, 480.0f);
    cart->setLayer(kCartLayer);
  });
  configure();
  frames(10);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    engine::WheelHit hit;
    ASSERT_TRUE(wheels[i]->getGroundHit(hit)) << "wheel " << i;
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->sceneObject().name(), c.groundPerWheel[i]) << "wheel " << i;
    const engine::Transform& box = hit.collider->transform();
    // The rolled slab tells the face's normal from plain world up: their dot product is cos 4° =
    // 0.9976, below this limit, which allows only about 0.26°.
    EXPECT_GT(Vector3::dot(hit.normal, box.up()), 0.99999f) << "wheel " << i << ": the face's own normal";
    float halfHeight = 0.0f;
    for (const GroundBox& b : c.boxes)
      if (hit.collider->sceneObject().name() == b.name) halfHeight = 0.5f * b.size.y;
    // Along the box's own up axis the top face lies half the height from the centre, even when the
    // box is rolled. Box names must be unique within a case, since the height is looked up by
    // name.
    EXPECT_NEAR(Vector3::dot(hit.point - box.position(), box.up()), halfHeight, 1e-4f) << "wheel " << i << ": on the top face";
  }
}

// Tops are centre plus half height: kerbs 0.05 + 0.05 = 0.1 m, roads 0.005 + 0.005 = 0.01 m. The
// front kerb spans z from 0.7 to 1.3, around the front wheels at 1. The side kerb ends at x =
// -1.57 + 1 = -0.57 with the left wheels at -0.6, so a ray 3 cm too far right would miss it.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, GroundUnderWheelTest,
    ::testing::Values(
        GroundCase{"OneSlab", {kSlab}, {"Ground", "Ground", "Ground", "Ground"}},
        GroundCase{"KerbUnderTheFrontAxle",
                   {kSlab, {"Kerb", {0.0f, 0.05f, 1.0f}, {4.0f, 0.1f, 0.6f}}},
                   {"Kerb", "Kerb", "Ground", "Ground"}},
        GroundCase{"RoadACentimetreAboveTheGround",
                   {kSlab, {"Road", {0.0f, 0.005f, 0.0f}, {20.0f, 0.01f, 20.0f}}},
                   {"Road", "Road", "Road", "Road"}},
        GroundCase{"RoadOnALayerTheCartPassesThrough",
                   {kSlab, {"Road", {0.0f, 0.005f, 0.0f}, {20.0f, 0.01f, 20.0f}, 0.0f, kGhostLayer}},
                   {"Ground", "Ground", "Ground", "Ground"}},
        GroundCase{"KerbEdgeThreeCentimetresInsideTheLeftWheels",
                   {kSlab, {"Kerb", {-1.57f, 0.05f, 0.0f}, {2.0f, 0.1f, 10.0f}}},
                   {"Kerb", "Ground", "Kerb", "Ground"}},
        GroundCase{"SlabRolledFourDegrees",
                   {{"Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, 4.0f}},
                   {"Ground", "Ground", "Ground", "Ground"}}),
    [](const ::testing::TestParamInfo<GroundCase>& each) { return std::string(each.param.name); });


// A body lying under the wheels carries them, and is pushed on by their springs.
TEST_F(WheelTest, TheWheelsStandOnABodyLyingUnderThem) {
  startScene([&](engine::Scene& s) {
    boxGround(s);
    box(s, "Pallet", {0.0f, 0.1f, 0.0f}, 1000.0f, {3.0f, 0.2f, 3.5f});
    // The pallet's top is at 0.1 + 0.1 = 0.2 m, so the cart starts that much above its usual 0.36.
    buildCart(s, 480.0f, {0.0f, 0.56f, 0.0f});
  });
  configure();
  frames(60);
  // Settled: every wheel stays on the pallet, frame after frame.
  for (int frame = 0; frame < 30; ++frame) {
    frames(1);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      engine::WheelHit hit;
      ASSERT_TRUE(wheels[i]->getGroundHit(hit)) << "wheel " << i << ", frame " << frame;
      ASSERT_NE(hit.collider, nullptr);
      EXPECT_EQ(hit.collider->sceneObject().name(), "Pallet") << "wheel " << i;
      EXPECT_NEAR(hit.point.y, 0.2f, 1e-2f) << "wheel " << i << ": on the pallet's top";
    }
  }
}

// A wheel resting on a kerb sees every change to the scenery under it, though
// the cart itself stood still: moved, raised, switched off, destroyed, passed
// through by layer.
TEST_F(WheelTest, TheGroundUnderAStillWheelFollowsTheSceneryAsItChanges) {
  constexpr int kKerbLayer = engine::Layers::kFirstGameLayer + 2;
  struct Case {
    const char* what;
    // A plain function pointer can take the lambdas below because they capture nothing.
    void (*change)(engine::Engine& e, SceneObject& kerb);
    const char* expected;  // the front wheels' ground
    float expectedTop;     // m, the height of the point they stand on
  };
  // The kerb's top is at 0.05 + 0.15 = 0.2 m, and at 0.23 m once its centre is raised to 0.08.
  // Slid to x = 10 it spans 8 to 12, clear of the wheels at ±0.6.
  const Case cases[] = {
      {"nothing changes", [](auto&, auto&) {}, "Kerb", 0.2f},
      {"kerb slid away", [](auto&, auto& k) { k.transform().setPosition({10.0f, 0.05f, 1.0f}); }, "Ground", 0.0f},
      {"kerb raised", [](auto&, auto& k) { k.transform().setPosition({0.0f, 0.08f, 1.0f}); }, "Kerb", 0.23f},
      {"kerb switched off", [](auto&, auto& k) { k.template getComponent<engine::BoxCollider>()->setEnabled(false); },
       "Ground", 0.0f},
      {"kerb destroyed", [](auto&, auto& k) { k.scene().destroy(*k.template getComponent<engine::BoxCollider>()); },
       "Ground", 0.0f},
      {"kerb put on a layer the cart passes through", [](auto&, auto& k) { k.setLayer(kGhostLayer); }, "Ground", 0.0f},
      {"the cart's layer made to pass through the kerb's",
       [](auto& e, auto&) { engine::Layers::of(e).ignoreLayerCollision(kCartLayer, kKerbLayer); }, "Ground", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The layer rules are reached through the engine, not the scene, and one case changes them.
    // Both pairs are therefore set before each scene, so that the cases do not depend on their
    // order.
    engine::Layers::of(engine).ignoreLayerCollision(kCartLayer, kGhostLayer);
    engine::Layers::of(engine).ignoreLayerCollision(kCartLayer, kKerbLayer, false);
    startScene([&](engine::Scene& s) {
      boxGround(s);
      SceneObject& kerb = s.createObject("Kerb");
      kerb.setLayer(kKerbLayer);
      // 20 cm high, so the front wheels' rays end well inside it and above the ground.
      kerb.transform().setPosition({0.0f, 0.05f, 1.0f});
      kerb.addComponent<engine::BoxCollider>(Vector3{}, Vector3{4.0f, 0.3f, 0.6f});
      buildCart(s, 480.0f, {0.0f, 0.5f, 0.0f});
      cart->setLayer(kCartLayer);
      for (WheelCollider* w : wheels) w->brakeTorque = 5000.0f;  // N·m: held, not rolling off
    });
    configure();
    frames(60);  // a second to settle, the front wheels up on the kerb
    // The change comes while the cart stands still, so a ground hit kept just because the wheel
    // has not moved would show up here as stale.
    c.change(engine, *scene().find("Kerb"));
    frames(30);  // half a second: the front drops to the ground and settles
    for (std::size_t i = 0; i < 2; ++i) {
      engine::WheelHit hit;
      ASSERT_TRUE(wheels[i]->getGroundHit(hit)) << "front wheel " << i;
      ASSERT_NE(hit.collider, nullptr);
      EXPECT_EQ(hit.collider->sceneObject().name(), c.expected) << "front wheel " << i;
      EXPECT_NEAR(hit.point.y, c.expectedTop, 1e-4f) << "front wheel " << i;
    }
  }
}

// The wheel keeps the body it found until the hierarchy changes; every change
// that moves the answer must be seen on the next ask.
TEST_F(WheelTest, TheAttachedBodyFollowsTheHierarchyAsItChanges) {
  struct Case {
    const char* what;
    void (*change)(engine::Scene& s, SceneObject& carA, SceneObject& carB, SceneObject& wheel);
    const char* expected;  // the name of the body's object, or "" for none
  };
  const Case cases[] = {
      {"body switched off", [](auto&, auto& a, auto&, auto&) { a.template getComponent<RigidBody>()->setEnabled(false); }, ""},
      {"body destroyed", [](auto& s, auto& a, auto&, auto&) { s.destroy(*a.template getComponent<RigidBody>()); }, ""},
      {"wheel moved to another car", [](auto&, auto&, auto& b, auto& w) { w.transform().setParent(&b.transform()); }, "B"},
      {"a body on the wheel itself", [](auto&, auto&, auto&, auto& w) { w.template addComponent<RigidBody>(); }, "Wheel"},
      {"switched off and on again",
       [](auto&, auto& a, auto&, auto&) {
         a.template getComponent<RigidBody>()->setEnabled(false);
         a.template getComponent<RigidBody>()->setEnabled(true);
       },
       "A"},
  };
  for (const Case& c : cases) {
    startScene([&](engine::Scene& s) {
      for (const char* name : {"A", "B"}) {
        SceneObject& car = s.createObject(name);
        car.addComponent<engine::BoxCollider>(Vector3{}, Vector3{1.0f, 0.3f, 2.0f});
        car.addComponent<RigidBody>();
      }
      SceneObject& wheel = s.createObject("Wheel", &s.find("A")->transform());
      wheel.addComponent<WheelCollider>();
    });
    engine::Scene& s = scene();
    // Fetched before the change, because once the wheel hangs under B the path A/Wheel no longer
    // leads to it.
    SceneObject& wheel = *s.find("A/Wheel");
    WheelCollider& collider = *wheel.getComponent<WheelCollider>();
    // Asking once before the change gives the wheel a body to keep; without that, no stale answer
    // could show. The second question follows with no frame between, so the change itself has to
    // make the wheel look again.
    ASSERT_EQ(collider.attachedRigidbody(), s.find("A")->getComponent<RigidBody>()) << c.what;
    c.change(s, *s.find("A"), *s.find("B"), wheel);
    RigidBody* found = collider.attachedRigidbody();
    EXPECT_EQ(found ? found->sceneObject().name() : std::string(), c.expected) << c.what;
  }
}

}  // namespace
