/*
 * Feeds hand-made drive states to vehicle wheels and reads back the motor torque, brake torque,
 * steering and grip they set. The first fixture uses bare wheels without ground, where results
 * follow from the state alone. The second puts a cart on a slab and runs the physics, because ABS
 * and TCS act on measured slip. There the order matters: force the wheels into a slide, run frames
 * so that a contact and slip exist, then call applyDrive and read the collider before another
 * frame changes the slip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleDriveSource.h"
#include "packages/vehicle/VehicleWheel.h"

namespace {

using packages::DriveLayout;
using packages::VehicleDriveState;
using packages::VehicleWheel;
using packages::WheelPosition;

// One free wheel per corner, no body and no ground: the duties that do not
// need a contact can be read straight off the wheel collider.
class VehicleWheelDuties : public testing_support::EngineFixture {
 protected:
  // Filled in the order front left, front right, rear left, rear right, so 0 and 1 are the front
  // axle and 2 and 3 the rear in the tests below.
  VehicleWheel* wheels[4] = {};
  // The value 2 instead of 1 makes the curve visible in the product: a wheel that ignored it would
  // give 37.5 where 75 is expected.
  engine::AnimationCurve flat = engine::AnimationCurve::constant(0.0f, 1000.0f, 2.0f);

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      const WheelPosition at[4] = {WheelPosition::FrontLeft, WheelPosition::FrontRight, WheelPosition::RearLeft,
                                   WheelPosition::RearRight};
      for (int i = 0; i < 4; ++i) {
        engine::SceneObject& o = s.createObject("Wheel" + std::to_string(i));
        o.addComponent<engine::WheelCollider>();
        wheels[i] = &o.addComponent<VehicleWheel>();
        wheels[i]->wheelPosition = at[i];
      }
    });
  }

  // A baseline below top speed with the engine running; each test changes just the inputs it
  // studies. The state points at the fixture's curve, so it must not outlive the fixture. The
  // layout stays at its default, which drives the rear wheels.
  VehicleDriveState driving() const {
    VehicleDriveState s;
    s.engineTorque = 100.0f;
    s.clutchInput = 0.25f;
    s.boostInput = 1.0f;
    s.gasInput = 0.5f;
    s.direction = 1.0f;
    s.gearTorqueCurve = &flat;
    s.speed = 10.0f;
    s.maxspeed = 60.0f;
    s.engineRunning = true;
    s.brakeTorque = 1000.0f;
    s.steerAngle = 30.0f;
    return s;
  }
  // Runs no frame, so what the tests read next is what applyDrive has just written.
  void applyAll(const VehicleDriveState& s) {
    for (VehicleWheel* w : wheels) w->applyDrive(s);
  }
  float torque(int i) const { return wheels[i]->wheelCollider()->motorTorque; }
  float brake(int i) const { return wheels[i]->wheelCollider()->brakeTorque; }
};

TEST_F(VehicleWheelDuties, MotorTorqueFollowsTheDriveLayout) {
  // torque x (1 - clutch) x boost x gas x curve x direction = 100 x 0.75 x 1 x 0.5 x 2 x 1 = 75
  struct Case {
    DriveLayout layout;
    float bias;
    float front, rear;
  };
  // The bias is the rear axle's share in percent: at 80 the rear wheels get 75 x 0.8 = 60 and the
  // front 75 x 0.2 = 15. AWD gives each wheel the full 75 rather than splitting it.
  const Case cases[] = {
      {DriveLayout::FWD, 100.0f, 75.0f, 0.0f},
      {DriveLayout::RWD, 100.0f, 0.0f, 75.0f},
      {DriveLayout::AWD, 100.0f, 75.0f, 75.0f},
      {DriveLayout::BIASED, 80.0f, 15.0f, 60.0f},
  };
  for (const Case& c : cases) {
    VehicleDriveState s = driving();
    s.layout = c.layout;
    s.biasedWheelTorque = c.bias;
    applyAll(s);
    EXPECT_FLOAT_EQ(torque(0), c.front) << static_cast<int>(c.layout);
    EXPECT_FLOAT_EQ(torque(1), c.front) << static_cast<int>(c.layout);
    EXPECT_FLOAT_EQ(torque(2), c.rear) << static_cast<int>(c.layout);
    EXPECT_FLOAT_EQ(torque(3), c.rear) << static_cast<int>(c.layout);
  }
}

TEST_F(VehicleWheelDuties, NoTorqueAboveTopSpeedWithTheEngineOffOrInReverseSignFlips) {
  VehicleDriveState s = driving();
  s.speed = 61.0f;
  applyAll(s);
  EXPECT_EQ(torque(2), 0.0f);
  // Starting again from the baseline keeps the overspeed out of this case, so a zero here can come
  // from the stopped engine alone.
  s = driving();
  s.engineRunning = false;
  applyAll(s);
  EXPECT_EQ(torque(2), 0.0f);
  s = driving();
  s.direction = -1.0f;
  applyAll(s);
  EXPECT_FLOAT_EQ(torque(2), -75.0f);
  s = driving();
  s.clutchInput = 1.0f;
  applyAll(s);
  EXPECT_EQ(torque(2), 0.0f);
}

TEST_F(VehicleWheelDuties, OnlyFrontWheelsSteerWithinTheLimit) {
  // The input scales the 30 degree limit: 0.5 gives 15. An input of 2.5 would give 75 and is held
  // at 30, with the sign kept on the other side.
  const std::pair<float, float> cases[] = {{0.5f, 15.0f}, {-1.0f, -30.0f}, {2.5f, 30.0f}, {-3.0f, -30.0f}};
  for (const auto& [input, expected] : cases) {
    VehicleDriveState s = driving();
    s.steerInput = input;
    applyAll(s);
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), expected) << input;
    EXPECT_FLOAT_EQ(wheels[1]->steerAngle(), expected) << input;
    EXPECT_EQ(wheels[2]->steerAngle(), 0.0f);
    EXPECT_EQ(wheels[3]->steerAngle(), 0.0f);
  }
}

TEST_F(VehicleWheelDuties, PedalBrakesFrontFullyAndRearHalfHandbrakeOnlyTheRear) {
  VehicleDriveState s = driving();
  // 0.6 of 1000 is 600 at the front, and half of that, 300, at the rear.
  s.brakeInput = 0.6f;
  applyAll(s);
  EXPECT_FLOAT_EQ(brake(0), 600.0f);
  EXPECT_FLOAT_EQ(brake(1), 600.0f);
  EXPECT_FLOAT_EQ(brake(2), 300.0f);
  EXPECT_FLOAT_EQ(brake(3), 300.0f);
  // The handbrake leaves the front brakes as they were.
  s.handbrakeInput = 1.0f;
  applyAll(s);
  EXPECT_FLOAT_EQ(brake(0), 600.0f);
  // The pedal is still at 0.6, so the handbrake's 1000 replaces the rear's 300; adding them would
  // give 1300.
  EXPECT_FLOAT_EQ(brake(2), 1000.0f);
  EXPECT_FLOAT_EQ(brake(3), 1000.0f);
  s.handbrakeInput = 0.0f;
  s.brakeInput = 0.0f;
  // The collider keeps its last brake torque, so releasing both inputs has to write zeros or the
  // wheels would stay braked.
  applyAll(s);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(brake(i), 0.0f);
}

TEST_F(VehicleWheelDuties, StabilityBrakingPicksTheSideOfTheSlip) {
  VehicleDriveState s = driving();
  s.ESP = true;
  s.ESPStrength = 0.5f;
  s.underSteering = true;
  s.rearSlip = -0.4f;  // the left front wheel answers a negative rear slip
  applyAll(s);
  // Brake torque x strength x size of the slip: 1000 x 0.5 x 0.4 = 200.
  EXPECT_FLOAT_EQ(brake(0), 1000.0f * 0.5f * 0.4f);
  EXPECT_EQ(brake(1), 0.0f);
  EXPECT_EQ(brake(2), 0.0f);
  // The rear slip of -0.4 stays in the state, so the front left brake must let go because the
  // understeer flag is cleared.
  s.underSteering = false;
  s.overSteering = true;
  s.frontSlip = 0.3f;  // the right rear wheel answers a positive front slip
  applyAll(s);
  EXPECT_EQ(brake(0), 0.0f);
  EXPECT_EQ(brake(2), 0.0f);
  // 1000 x 0.5 x 0.3 = 150. The handbrake below then gives 600, not 750, so the two are not added.
  EXPECT_FLOAT_EQ(brake(3), 1000.0f * 0.5f * 0.3f);
  s.handbrakeInput = 0.6f;  // the handbrake overrides the stability braking
  applyAll(s);
  EXPECT_FLOAT_EQ(brake(3), 600.0f);
}

TEST_F(VehicleWheelDuties, TractionHelpScalesTheTunedSidewaysGrip) {
  engine::WheelCollider* c = wheels[0]->wheelCollider();
  // Read before the first applyDrive, which overwrites the collider's stiffness.
  const float tuned = c->sidewaysFriction.stiffness;
  // Repeated steps must not compound the reduction.
  wheels[0]->tractionHelpedSidewaysStiffness = 0.5f;
  wheels[0]->applyDrive(driving());
  // If the factor were applied to the already reduced value, this second call would leave a
  // quarter of the tuned grip instead of half.
  wheels[0]->applyDrive(driving());
  EXPECT_FLOAT_EQ(c->sidewaysFriction.stiffness, tuned * 0.5f);
  wheels[0]->tractionHelpedSidewaysStiffness = 1.0f;
  wheels[0]->applyDrive(driving());
  // Getting the full value back means the wheel must remember the tuned stiffness apart from the
  // one it writes.
  EXPECT_FLOAT_EQ(c->sidewaysFriction.stiffness, tuned);
}

TEST_F(VehicleWheelDuties, AirborneWheelReportsFullTravelAndNoSpeed) {
  EXPECT_FALSE(wheels[0]->isGrounded());
  EXPECT_EQ(wheels[0]->suspensionTravel(), 1.0f);
  EXPECT_EQ(wheels[0]->wheelSpeed(), 0.0f);
}

// A cart of four wheels with their vehicle wheel components on a ground slab:
// the braking and traction aids need real contacts with real slip.
class VehicleWheelAids : public testing_support::EngineFixture {
 protected:
  engine::RigidBody* body = nullptr;
  VehicleWheel* wheels[4] = {};
  // A curve of 1 leaves the engine torque unscaled, so the expected figures below can be read as
  // plain 400.
  engine::AnimationCurve flat = engine::AnimationCurve::constant(-1000.0f, 1000.0f, 1.0f);

  void SetUp() override {
    startScene([this](engine::Scene& s) {
      engine::SceneObject& ground = s.createObject("Ground");
      // The slab is 1 m thick, so this puts its top at height 0. The cart's axles start 0.36 m up,
      // within reach of wheel radius plus suspension, 0.25 + 0.2 = 0.45.
      ground.transform().setPosition({0.0f, -0.5f, 0.0f});
      ground.addComponent<engine::BoxCollider>(engine::Vector3{}, engine::Vector3{400.0f, 1.0f, 400.0f});
      engine::SceneObject& cart = s.createObject("Cart");
      cart.transform().setPosition({0.0f, 0.36f, -150.0f});
      cart.addComponent<engine::BoxCollider>(engine::Vector3{}, engine::Vector3{1.2f, 0.3f, 2.4f});
      body = &cart.addComponent<engine::RigidBody>();
      body->setMass(500.0f);
      const engine::Vector3 spots[4] = {{-0.6f, 0.0f, 1.0f}, {0.6f, 0.0f, 1.0f}, {-0.6f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f}};
      const WheelPosition at[4] = {WheelPosition::FrontLeft, WheelPosition::FrontRight, WheelPosition::RearLeft,
                                   WheelPosition::RearRight};
      for (int i = 0; i < 4; ++i) {
        // The wheels are children of the cart, so they move with its rigid body.
        engine::SceneObject& w = s.createObject("Wheel" + std::to_string(i), &cart.transform());
        w.transform().setLocalPosition(spots[i]);
        auto& wc = w.addComponent<engine::WheelCollider>();
        wc.radius = 0.25f;
        wc.suspensionDistance = 0.2f;
        wc.suspensionSpring = {40000.0f, 1500.0f, 0.5f};
        wheels[i] = &w.addComponent<VehicleWheel>();
        wheels[i]->wheelPosition = at[i];
      }
    });
    runFor(1.0f);  // settled on its springs
  }
  // Gives write access, so a test can force a wheel to lock or spin without going through
  // applyDrive.
  engine::WheelCollider& collider(int i) const { return *wheels[i]->wheelCollider(); }
  float brakeOf(int i) const { return wheels[i]->wheelCollider()->brakeTorque; }
  // Full gas and no clutch give 400 at a driven wheel. ABS and TCS are left for each test to
  // switch on. The speed is just a figure handed to the wheel, not the cart's own motion.
  VehicleDriveState state() const {
    VehicleDriveState s;
    s.engineTorque = 400.0f;
    s.clutchInput = 0.0f;
    s.gasInput = 1.0f;
    s.gearTorqueCurve = &flat;
    s.speed = 30.0f;
    s.maxspeed = 100.0f;
    s.engineRunning = true;
    s.brakeTorque = 2000.0f;
    s.ABSThreshold = 0.35f;
    s.TCSStrength = 1.0f;
    return s;
  }
};

TEST_F(VehicleWheelAids, AbsReleasesALockedWheelAndOnlyWhileItSlides) {
  body->setVelocity({0.0f, 0.0f, 15.0f});
  // Far above the pedal's 2000, so the wheels stop turning while the cart still moves at 15 m/s.
  for (int i = 0; i < 4; ++i) collider(i).brakeTorque = 1.0e5f;  // lock all four
  // Slip comes from a physics step, so without this frame there would be no slide for ABS to find.
  frames(1);
  engine::WheelHit hit;
  ASSERT_TRUE(wheels[0]->groundHit(hit));
  ASSERT_GT(std::fabs(hit.forwardSlip), 0.9f);  // sliding on locked wheels

  VehicleDriveState s = state();
  s.gasInput = 0.0f;
  s.brakeInput = 1.0f;
  s.ABS = true;
  wheels[0]->applyDrive(s);
  EXPECT_EQ(brakeOf(0), 0.0f);
  EXPECT_TRUE(wheels[0]->ABSAct);
  // The handbrake takes over from ABS, and with ABS off the pedal brakes as pressed.
  s.handbrakeInput = 1.0f;
  // Wheel 2 is used because the handbrake acts on the rear. No frame has run since the lock, so
  // the slide still stands and the handbrake alone changes the result.
  wheels[2]->applyDrive(s);
  EXPECT_FLOAT_EQ(brakeOf(2), 2000.0f);
  EXPECT_FALSE(wheels[2]->ABSAct);
  s.handbrakeInput = 0.0f;
  s.ABS = false;
  wheels[0]->applyDrive(s);
  EXPECT_FLOAT_EQ(brakeOf(0), 2000.0f);
  EXPECT_FALSE(wheels[0]->ABSAct);
  // A rolling wheel under a light pedal keeps its brake.
  for (int i = 0; i < 4; ++i) collider(i).brakeTorque = 0.0f;
  // With the brakes off, half a second lets the wheels come back up to the cart's speed, which
  // ends the slide.
  runFor(0.5f);
  s.ABS = true;
  s.brakeInput = 0.3f;
  wheels[0]->applyDrive(s);
  // 0.3 of 2000 is 600, the pedal's plain share with nothing released.
  EXPECT_FLOAT_EQ(brakeOf(0), 600.0f);
  EXPECT_FALSE(wheels[0]->ABSAct);
}

TEST_F(VehicleWheelAids, TcsCutsTheTorqueOfASpinningWheelByItsSlip) {
  // Rear wheels spun up hard while the cart is held back by its front brakes.
  for (int i = 0; i < 2; ++i) collider(i).brakeTorque = 1.0e5f;
  for (int i = 2; i < 4; ++i) collider(i).motorTorque = 3000.0f;
  frames(5);
  engine::WheelHit hit;
  ASSERT_TRUE(wheels[2]->groundHit(hit));
  // TCS leaves slow wheels alone, so the wheel must be turning fast as well as slipping, or the
  // checks below would prove nothing.
  ASSERT_GT(wheels[2]->rpm(), 100.0f);
  const float slip = std::fabs(hit.forwardSlip);
  ASSERT_GT(slip, collider(2).forwardFriction.extremumSlip);

  VehicleDriveState s = state();
  wheels[2]->applyDrive(s);
  EXPECT_FLOAT_EQ(collider(2).motorTorque, 400.0f);  // no TCS: the full torque
  EXPECT_FALSE(wheels[2]->TCSAct);
  s.TCS = true;
  s.TCSStrength = 0.5f;
  wheels[2]->applyDrive(s);
  EXPECT_TRUE(wheels[2]->TCSAct);
  // Slip times strength is the share taken away: a slip of 0.8 at strength 0.5 would leave 400 x
  // 0.6 = 240.
  EXPECT_NEAR(collider(2).motorTorque, 400.0f * (1.0f - slip * 0.5f), 1.0f);
  EXPECT_GE(collider(2).motorTorque, 0.0f);
  // Never cut past zero into a brake, however hard it slips.
  s.TCSStrength = 10.0f;
  wheels[2]->applyDrive(s);
  // At strength 10 a slip of 0.5 would give a factor of -4, so the result has to be held at zero.
  EXPECT_EQ(collider(2).motorTorque, 0.0f);
  // A wheel turning slowly is left alone.
  ASSERT_TRUE(wheels[0]->groundHit(hit));
  EXPECT_LT(std::fabs(wheels[0]->rpm()), 100.0f);
  // The default layout sends nothing to the front, so AWD is needed for an uncut 400 to be seen on
  // wheel 0. TCS is still on at strength 10.
  s.layout = DriveLayout::AWD;
  wheels[0]->applyDrive(s);
  EXPECT_FALSE(wheels[0]->TCSAct);
  EXPECT_FLOAT_EQ(collider(0).motorTorque, 400.0f);
}

}  // namespace
