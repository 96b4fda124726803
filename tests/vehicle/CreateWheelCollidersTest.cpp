/*
 * Checks the call that turns a car's wheel models into wheel colliders gathered under one holder
 * object. Without models it must log an error and leave the car as it was; with four models on a
 * turned car, the order, size, tuning and position of the new wheels are compared with the models.
 * The calls are made directly, with no frame stepped by the tests themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VehicleTestScene.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/NewCar.h"

namespace {

using vehicle::NewCar;

class CreateWheelColliders : public vehicle_testing::VehicleFixture {
 protected:
  // A wheel model: an object whose renderer's mesh is a 0.6 m tall, 0.6 m deep disc box.
  engine::SceneObject& wheelModel(engine::Scene& s, engine::SceneObject& car, const char* name, engine::Vector3 at) {
    engine::SceneObject& model = s.createObject(name, &car.transform());
    model.transform().setLocalPosition(at);
    auto mesh = std::make_shared<engine::Mesh>();
    // Three points are enough, as their extent is what counts: y runs from -0.3 to 0.3, which
    // gives the radius of 0.3 expected later.
    mesh->editPositions() = {{-0.1f, -0.3f, -0.3f}, {0.1f, 0.3f, 0.3f}, {0.1f, -0.3f, 0.3f}};
    mesh->editIndices() = {0, 1, 2};
    model.addComponent<engine::MeshRenderer>(mesh, nullptr);
    return model;
  }
};

TEST_F(CreateWheelColliders, WithoutWheelModelsItLogsAndCreatesNothing) {
  NewCar& car = bareController<NewCar>();
  car.CreateWheelColliders();
  EXPECT_TRUE(log.contains("You haven't choose your Wheel Models. Please select all of your Wheel Models before "
                           "creating Wheel Colliders. Script needs to know their sizes and positions, aye?",
                           engine::LogLevel::Error));
  EXPECT_EQ(car.transform().find("Wheel Colliders"), nullptr);
  EXPECT_FALSE(car.FrontLeftWheelCollider);
}

TEST_F(CreateWheelColliders, FourModelsGiveFourTunedWheelsInOrder) {
  engine::Ref<NewCar> made;
  startScene([this, &made](engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Car");
    // The heading of 40 degrees brings out any mix-up of local and world space, which a car at
    // zero rotation would hide.
    o.transform().setRotation(engine::Quaternion::euler(0.0f, 40.0f, 0.0f));
    o.addComponent<engine::RigidBody>().setIsKinematic(true);
    NewCar& car = o.addComponent<NewCar>();
    car.FrontLeftWheelTransform = wheelModel(s, o, "FL", {-0.6f, 0.3f, 1.2f});
    car.FrontRightWheelTransform = wheelModel(s, o, "FR", {0.6f, 0.3f, 1.2f});
    car.RearLeftWheelTransform = wheelModel(s, o, "RL", {-0.6f, 0.3f, -1.2f});
    car.RearRightWheelTransform = wheelModel(s, o, "RR", {0.6f, 0.3f, -1.2f});
    made = car;
  });
  NewCar& car = *made;
  car.CreateWheelColliders();
  engine::Transform* holder = car.transform().find("Wheel Colliders");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 4u);
  const char* names[] = {"FL", "FR", "RL", "RR"};
  // Kept in the same order as names, so one index checks the child, its name and the car's slot
  // together.
  const engine::Ref<packages::VehicleWheel>* slots[] = {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider,
                                                         &car.RearLeftWheelCollider, &car.RearRightWheelCollider};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* w = holder->child(static_cast<std::size_t>(i));
    EXPECT_EQ(w->sceneObject().name(), names[i]);
    ASSERT_TRUE(*slots[i]);
    // The slot and the holder's child must be the same object, not two wheels that look alike.
    EXPECT_EQ(&(*slots[i])->sceneObject(), &w->sceneObject());
    const engine::WheelCollider* c = w->sceneObject().getComponent<engine::WheelCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(c->suspensionSpring.spring, 40000.0f);
    EXPECT_FLOAT_EQ(c->suspensionSpring.damper, 1500.0f);
    EXPECT_FLOAT_EQ(c->suspensionDistance, 0.2f);
    EXPECT_FLOAT_EQ(c->mass, 40.0f);
    EXPECT_FLOAT_EQ(c->sidewaysFriction.asymptoteValue, 0.8f);
    EXPECT_FLOAT_EQ(c->forwardFriction.asymptoteSlip, 0.8f);
  }
  // The wheels sit where the models are, and the vehicle keeps its heading.
  EXPECT_NEAR(engine::Vector3::distance(holder->child(3)->position(), car.RearRightWheelTransform->transform().position()),
              0.0f, 1e-4f);
  // Code that straightens the car to measure its models would have to turn it back.
  EXPECT_NEAR(car.transform().eulerAngles().y, 40.0f, 1e-3f);
  EXPECT_TRUE(car.ExtraRearWheelsCollider.empty());
}

}  // namespace
