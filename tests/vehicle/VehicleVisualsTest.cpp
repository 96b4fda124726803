/*
 * These tests check the moving and lit parts of a vehicle: the handlebar, the lamps and the
 * chassis lean. Each test builds its scene in a callback, steps at least one frame so that the
 * components have run, then reads results from the controller and its VehicleVisuals. The
 * handlebar tests call steeringWheel directly, while the lamp and lean tests set keys, switches or
 * the gas axis and let the frames carry them through. Parts looked up by name are created inside
 * the callback, before that first frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "VehicleTestScene.h"
#include "content/models/RickshawModel.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/ChassisLean.h"
#include "packages/vehicle/VehicleLight.h"
#include "vehicle/NewCar.h"
#include "vehicle/VehicleAddOns.h"
#include "vehicle/VehicleVisuals.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using packages::VehicleLight;
using vehicle::Kestro_CarControllerV3;
using vehicle::NewCar;
using vehicle::VehicleVisuals;

class VehicleVisualsTest : public vehicle_testing::VehicleFixture {
 protected:
  // A rickshaw with a handlebar resting at `rest` under its body.
  Kestro_CarControllerV3& rickshawWithHandlebar(const Quaternion& rest) {
    engine::Ref<Kestro_CarControllerV3> car;
    startScene([&car, rest](engine::Scene& s) {
      flatGround(s);
      engine::SceneObject& root = vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
      // The controller is never handed this object. The handlebar test expects it to be found by
      // its name under Body, so both the name and the parent matter here.
      engine::SceneObject& bar = s.createObject("SteeringWheel", &root.transform().find("Body")->sceneObject().transform());
      bar.transform().setLocalRotation(rest);
      car = root.getComponent<Kestro_CarControllerV3>();
    });
    frames(1);
    return *car;
  }
  // The component is dereferenced unchecked, so the car must carry a VehicleVisuals. The tests on
  // a bare controller call vehicle::fitVehicleAddOns while building for this reason.
  static VehicleVisuals& visualsOf(vehicle::CarControllerCore& car) {
    return *car.sceneObject().getComponent<VehicleVisuals>();
  }
  // Steers the front-left wheel as the wheel components would, and turns the handlebar.
  static void steer(vehicle::CarControllerCore& car, float degrees) {
    car.FrontLeftWheelCollider->wheelCollider()->steerAngle = degrees;
    // No frame runs between setting the angle and this call, so the value written above is the one
    // the handlebar sees.
    visualsOf(car).steeringWheel(car);
  }
};

TEST_F(VehicleVisualsTest, HandlebarTurnsThreeTimesTheWheelAboutItsOwnAxis) {
  const Quaternion rest = Quaternion::euler(-25.0f, 0.0f, 0.0f);
  Kestro_CarControllerV3& car = rickshawWithHandlebar(rest);
  ASSERT_TRUE(car.SteeringWheel) << "found by name under the body";
  steer(car, 10.0f);
  const Quaternion now = car.SteeringWheel->transform().localRotation();
  // The bar turns three degrees for each degree of the wheel, so 10 gives 30 away from rest.
  EXPECT_NEAR(Quaternion::angle(rest, now), 30.0f, 0.01f);
  // About the rest frame's x axis: that axis is left where it was.
  EXPECT_NEAR(Vector3::distance(now * Vector3::right(), rest * Vector3::right()), 0.0f, 1e-4f);
  steer(car, -5.0f);
  // Quaternion::angle has no sign, so a wheel at -5 turns the bar by -15 and reads as 15.
  EXPECT_NEAR(Quaternion::angle(rest, car.SteeringWheel->transform().localRotation()), 15.0f, 0.01f);

  car.steeringWheelRotateAround = vehicle::SteeringWheelRotateAround::ZAxis;
  steer(car, 10.0f);
  const Quaternion aboutZ = car.SteeringWheel->transform().localRotation();
  EXPECT_NEAR(Vector3::distance(aboutZ * Vector3::forward(), rest * Vector3::forward()), 0.0f, 1e-4f);
  // Any other axis: nothing is turned.
  car.steeringWheelRotateAround = static_cast<vehicle::SteeringWheelRotateAround>(7);
  // The angle differs from the previous 10 on purpose: with the same angle, a bar still turning
  // about z would end in the same place and the comparison would prove nothing.
  steer(car, 20.0f);
  EXPECT_EQ(car.SteeringWheel->transform().localRotation(), aboutZ);
}

TEST_F(VehicleVisualsTest, HandlebarRestingAtIdentityIsNotTurnedTwice) {
  Kestro_CarControllerV3& car = rickshawWithHandlebar(Quaternion::identity());
  // The turn has to be measured from rest on each call. If each call added to the last, three
  // calls at 10 would give 90 instead of 30.
  for (int i = 0; i < 3; ++i) steer(car, 10.0f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), car.SteeringWheel->transform().localRotation()), 30.0f, 0.01f);
  steer(car, 0.0f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), car.SteeringWheel->transform().localRotation()), 0.0f, 0.01f);
}

TEST_F(VehicleVisualsTest, LampsAreSortedForThePlainControllerAndFollowTheLightState) {
  NewCar& car = bareController<NewCar>([](NewCar& c) {
    engine::Scene& s = c.scene();
    engine::SceneObject& lamps = s.createObject("Light", &c.transform());
    for (const auto& [name, x] : {std::pair{"Headlight", 0.0f}, std::pair{"Tail Light Left", -0.5f},
                                  std::pair{"Tail Light Right", 0.5f}, std::pair{"Indicator Left", -0.4f},
                                  std::pair{"Indicator Right", 0.4f}, std::pair{"Reverse Light", 0.0f}})
      s.createObject(name, &lamps.transform()).transform().setLocalPosition({x, 1.0f, 1.0f});
    // The lamps already exist when the add-ons are fitted, and the first frame comes afterwards.
    vehicle::fitVehicleAddOns(c.sceneObject());
  });
  frames(1);
  VehicleVisuals& v = visualsOf(car);
  EXPECT_EQ(v.headLights.size(), 1u);
  EXPECT_EQ(v.brakeLights.size(), 2u);
  EXPECT_EQ(v.reverseLights.size(), 1u);
  EXPECT_EQ(v.indicatorLights.size(), 2u);
  VehicleLight& head = *v.headLights[0];
  VehicleLight& left = *v.indicatorLights[0];
  VehicleLight& right = *v.indicatorLights[1];
  // The flash checks below depend on which lamp is which, so the test stops here if the order in
  // the array ever changes.
  ASSERT_TRUE(left.onLeft());
  ASSERT_FALSE(right.onLeft());

  engine.input().pressKey("l");
  // Brightness is read only after a second of running, which gives the lamps time to reach a
  // steady level.
  runFor(1.0f);
  EXPECT_TRUE(car.lowBeamHeadLightsOn);
  EXPECT_NEAR(head.brightness(), 0.6f, 1e-4f) << "low beam";
  EXPECT_NEAR(v.brakeLights[0]->brightness(), 0.35f, 1e-4f) << "tail lights glow with the headlights";
  engine.input().releaseKey("l");

  // Hazards flash both sides together, then the left key leaves only the left.
  engine.input().pressKey("z");
  // The car reads the key during this frame, so the release has to come after it.
  frames(1);
  engine.input().releaseKey("z");
  EXPECT_EQ(car.indicatorsOn, vehicle::IndicatorsOn::All);
  int bothOn = 0, bothOff = 0;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    // Both sides must match exactly on each frame, which lets the counts below look at the left
    // lamp alone.
    EXPECT_EQ(left.brightness(), right.brightness());
    bothOn += left.brightness() > 0.5f;
    bothOff += left.brightness() < 0.5f;
  }
  // Of the 50 frames, at least 16 must be bright and at least 16 dark, so the lamp passes only if
  // it is lit for 16 to 34 of them.
  EXPECT_GT(bothOn, 15);
  EXPECT_GT(bothOff, 15) << "indicators flash";
  engine.input().pressKey("q");
  frames(1);
  engine.input().releaseKey("q");
  EXPECT_EQ(car.indicatorsOn, vehicle::IndicatorsOn::Left);
  // A flashing lamp is dark part of the time, so a single reading could not tell it from one that
  // is off. The maximum over 50 frames can.
  float rightMax = 0.0f, leftMax = 0.0f;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    rightMax = std::max(rightMax, right.brightness());
    leftMax = std::max(leftMax, left.brightness());
  }
  EXPECT_FLOAT_EQ(rightMax, 0.0f);
  EXPECT_FLOAT_EQ(leftMax, 1.0f);
}

TEST_F(VehicleVisualsTest, PlayControllerKeepsNoLampArraysButItsLampsStillWork) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>([](Kestro_CarControllerV3& c) {
    c.scene().createObject("Light", &c.transform());
    // The parent is looked up by name, so "Light" has to be created first.
    c.scene().createObject("Headlight", &c.transform().find("Light")->sceneObject().transform());
    vehicle::fitVehicleAddOns(c.sceneObject());
  });
  frames(1);
  VehicleVisuals& v = visualsOf(car);
  EXPECT_TRUE(v.headLights.empty());
  ASSERT_EQ(v.allLights.size(), 1u);
  // The switch is set directly on the controller, without a key. High beam reaches 1.0, where low
  // beam stops at 0.6.
  car.highBeamHeadLightsOn = true;
  runFor(0.5f);
  EXPECT_FLOAT_EQ(v.allLights[0]->brightness(), 1.0f);
}

// The rickshaw as the gameplay scene builds it: the dressed model's lamps
// are found by their names, each with its kind, and follow the switches.
TEST_F(VehicleVisualsTest, TheDressedRickshawsLampsAreFoundWithTheirKinds) {
  engine::Ref<Kestro_CarControllerV3> car;
  startScene([&car](engine::Scene& s) {
    flatGround(s);
    engine::SceneObject& root = vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    content::models::dressRickshaw(root, 0);
    car = root.getComponent<Kestro_CarControllerV3>();
  });
  frames(1);
  ASSERT_TRUE(car);
  const VehicleVisuals& v = visualsOf(*car);
  std::map<std::string, VehicleLight::LightType> found;
  for (const auto& lamp : v.allLights) found[lamp->sceneObject().name()] = lamp->lightType;
  const std::map<std::string, VehicleLight::LightType> expected = {
      {"Headlight", VehicleLight::LightType::HeadLight},      {"Tail Light Left", VehicleLight::LightType::BrakeLight},
      {"Tail Light Right", VehicleLight::LightType::BrakeLight}, {"Indicator Left", VehicleLight::LightType::Indicator},
      {"Indicator Right", VehicleLight::LightType::Indicator},
  };
  EXPECT_EQ(found, expected) << "the headlamp's beam is no lamp of its own";
  // The map keeps one entry per name, so two lamps both called "Headlight" would pass the
  // comparison above. Comparing the counts catches the extra one.
  ASSERT_EQ(v.allLights.size(), expected.size());

  car->lowBeamHeadLightsOn = true;
  car->indicatorsOn = vehicle::IndicatorsOn::Left;
  runFor(1.0f);
  std::map<std::string, const VehicleLight*> lamp;
  // These pointers are borrowed from allLights and are used only while the scene is alive.
  for (const auto& l : v.allLights) lamp[l->sceneObject().name()] = l.get();
  EXPECT_NEAR(lamp.at("Headlight")->brightness(), 0.6f, 1e-4f) << "low beam";
  EXPECT_NEAR(lamp.at("Tail Light Left")->brightness(), 0.35f, 1e-4f) << "tail lights glow with the headlight";
  EXPECT_TRUE(lamp.at("Indicator Left")->onLeft());
  EXPECT_FALSE(lamp.at("Indicator Right")->onLeft());
}

TEST_F(VehicleVisualsTest, ChassisGetsOneLeanThatSquatsUnderPowerAndLeavesTheColliderAlone) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  ASSERT_TRUE(car.chassis);
  const auto leans = car.chassis->getComponents<packages::ChassisLean>();
  ASSERT_EQ(leans.size(), 1u);
  EXPECT_FLOAT_EQ(leans[0]->verticalLean, car.chassisVerticalLean);
  engine::Transform& canopy = *car.chassis->transform().find("Canopy");
  // Both rest rotations are taken before the gas is applied, since they are the baseline for the
  // loop.
  const engine::Quaternion bodyRest = car.chassis->transform().localRotation();
  const engine::Quaternion canopyRest = canopy.localRotation();
  // The fixture selects manual throttle by default, so this axis is what drives the rickshaw.
  holdGas(1.0f);
  float deepest = 0.0f, canopyTilt = 0.0f;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    // Negative x is the nose lifting, so the smallest value seen is the strongest squat.
    deepest = std::min(deepest, leans[0]->leanAngles().x);
    canopyTilt = std::max(canopyTilt, Quaternion::angle(canopyRest, canopy.localRotation()));
    ASSERT_EQ(car.chassis->transform().localRotation(), bodyRest) << "the body's collider never moves";
  }
  EXPECT_LT(deepest, -0.2f) << "the nose lifts as it pulls away";
  // The lean may pass its setting by half at most: with a chassisVerticalLean of 2, the limit
  // would be -3.
  EXPECT_GE(deepest, -car.chassisVerticalLean * 1.5f);
  // The body's own rotation stayed fixed throughout, so this tilt must come from the canopy's
  // local rotation.
  EXPECT_GT(canopyTilt, 0.2f) << "the parts on the body lean";
}

}  // namespace
