#include "play/HighwayAutopilot.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "packages/traffic/TrafficPool.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_OptionsHandler.h"
#include "play/Tarvo_PlayerHandler.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace play {

namespace {

constexpr float kSteerPerMetre = 0.25f;    // steering input per metre off the lane centre
constexpr float kSteerPerHeading = 2.5f;   // steering input per unit of sideways heading
constexpr float kBombSafetySpeed = 92.0f;  // km/h: well above the bomb's arming speed
constexpr float kKmhPerMetrePerSecond = 3.6f;

std::vector<RoadThing> thingsAhead(const std::vector<engine::SceneObject*>& objects, const engine::Vector3& from) {
  std::vector<RoadThing> things;
  for (const engine::SceneObject* object : objects) {
    if (!object->activeInHierarchy()) continue;
    const engine::Vector3 p = object->transform().position();
    things.push_back({p.x, p.z - from.z});
  }
  return things;
}

}  // namespace

void HighwayAutopilot::onPhysicsStep() {
  auto* car = sceneObject().getComponent<vehicle::Kestro_CarControllerV3>();
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  const Tarvo_PlayerHandler* player = Tarvo_PlayerHandler::instance.get();
  const bool live = car && handler && handler->gameStarted && car->canControl && !(player && player->gameOver);
  if (!live) {
    if (car && driving_) car->externalController = false;
    driving_ = false;
    return;
  }
  if (!pilot_) pilot_ = std::make_unique<LanePilot>(laneCentres);
  driving_ = true;
  car->externalController = true;
  car->engineRunning = true;
  car->fuelInput = 1.0f;
  sinceLook_ += time().fixedDeltaTime();
  if (sinceLook_ >= kLookInterval) {
    sinceLook_ = 0.0f;
    look();
  }
  drive(*car);
}

void HighwayAutopilot::onFrame() {
  Tarvo_OptionsHandler* options = Tarvo_OptionsHandler::instance.get();
  engine::SceneObject* offer = options ? options->HealthMenu.get() : nullptr;
  if (!offer || !offer->activeInHierarchy()) return;
  log().info("Autopilot: gives up");
  options->NotWatchVideo();
}

void HighwayAutopilot::look() {
  std::vector<engine::SceneObject*> traffic;
  if (const auto* pool = scene().findObjectOfType<packages::TrafficPool>())
    for (const auto& vehicle : pool->vehicles())
      if (vehicle) traffic.push_back(vehicle.get());
  const engine::Vector3 position = sceneObject().transform().position();
  const auto* car = sceneObject().getComponent<vehicle::Kestro_CarControllerV3>();
  const float speed = car ? car->forwardVelocity() : 0.0f;
  choice_ = pilot_->choose(position.x, speed, thingsAhead(traffic, position),
                           thingsAhead(scene().findObjectsWithTag("coins"), position));
}

void HighwayAutopilot::drive(vehicle::Kestro_CarControllerV3& car) {
  const engine::Vector3 position = sceneObject().transform().position();
  const engine::Vector3 forward = sceneObject().transform().forward();
  const float steer = (choice_.targetX - position.x) * kSteerPerMetre - forward.x * kSteerPerHeading;
  car.steerInput = std::clamp(steer, -1.0f, 1.0f);
  const float speed = car.forwardVelocity() * kKmhPerMetrePerSecond;
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  const bool bombDrive = handler && handler->mode == Tarvo_GamePlayHandler::Mode::Bomb;
  // A hit costs more than braking, in the bomb drive too.
  const bool brake = choice_.brake && speed > 0.0f;
  const float cruise = bombDrive ? std::max(kBombSafetySpeed, car.maxspeed * topSpeedShare) : car.maxspeed * topSpeedShare;
  car.gasInput = brake || speed > cruise ? 0.0f : 1.0f;
  car.brakeInput = brake ? 1.0f : 0.0f;
  car.handbrakeInput = 0.0f;
  car.gearbox(0.9f, 0.7f, true);
}

}  // namespace play
