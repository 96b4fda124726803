#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/RickshawAiControls.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "packages/ai/Kestro_AIBrakeZone.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

using engine::Vector3;

// A real rickshaw on flat ground with a computer driver, run by the real physics.
class ComputerDriverScenario : public testing_support::EngineFixture {
 protected:
  engine::SceneObject* car = nullptr;
  packages::AiDriver* driver = nullptr;
  packages::AiRoute* route = nullptr;

  void SetUp() override {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_DATA_DIR) + "/vehicles.json", log));
    engine.services().set(table);
    engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);
  }

  void start(std::vector<Vector3> points, float yaw, std::function<void(engine::Scene&)> extra = nullptr) {
    startScene([&](engine::Scene& s) {
      auto& ground = s.createObject("Ground");
      ground.transform().setPosition({0.0f, -0.5f, 0.0f});
      ground.addComponent<engine::BoxCollider>(Vector3::zero(), Vector3{4000.0f, 1.0f, 4000.0f});
      auto& routeObject = s.createObject("Route");
      route = &routeObject.addComponent<packages::AiRoute>();
      route->setPoints(points);
      car = &vehicle::buildRickshaw(s, 0, points.front(), yaw);
      car->addComponent<modes::RickshawAiControls>();
      driver = &car->addComponent<packages::AiDriver>();
      driver->setRoute(route);
      if (extra) extra(s);
    });
    frames(1, 1.0f / 60.0f);
  }
  // Seconds of play until the rickshaw is within reach of the end, or the limit.
  float driveToEnd(float limit) {
    const Vector3 end = route->path().points().back();
    float t = 0.0f;
    while (t < limit) {
      frames(6, 1.0f / 60.0f);
      t += 0.1f;
      if (Vector3::distance(car->transform().position(), end) < 6.0f) break;
    }
    return t;
  }
};

TEST_F(ComputerDriverScenario, Probe) {
  start({{0, 0, 0}, {0, 0, 150}, {100, 0, 150}}, 0.0f);
  for (int i = 0; i < 40; ++i) {
    frames(30, 1.0f / 60.0f);
    auto* c = car->getComponent<vehicle::Kestro_CarControllerV3>();
    const Vector3 p = car->transform().position();
    std::printf("t=%.1f p=(%.1f %.1f %.1f) speed=%.1f gear=%d dir=%d gas=%.2f brk=%.2f steer=%.2f prog=%.1f tgt=%.1f\n",
                0.5f * static_cast<float>(i + 1), static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                static_cast<double>(c->speed), c->currentGear, c->direction, static_cast<double>(c->gasInput),
                static_cast<double>(c->brakeInput), static_cast<double>(c->steerInput),
                static_cast<double>(driver->brain().progress()), static_cast<double>(driver->brain().targetSpeed()));
  }
}

}  // namespace
