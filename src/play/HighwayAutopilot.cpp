#include "play/HighwayAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// km/h: the bomb drive brakes no slower than this, just clear of the arming
// speed, since a drained gauge costs more than a nudge into traffic.
constexpr float kBombLeastSpeed = 86.0f;
constexpr float kBombHardBrakeSeconds = 0.6f;  // traffic this close in time is braked for at any speed
constexpr float kBombEasyBrake = 0.3f;         // brake input that sheds speed without dropping under the arming speed
constexpr float kBombSteerPerMetre = 0.45f;    // quicker lane changes: traffic is passed, not followed
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kLaneReachClearance = 0.1f;  // metres short of the middle between two lanes

std::vector<RoadThing> thingsAhead(const std::vector<engine::SceneObject*>& objects, const engine::Vector3& from) {
  std::vector<RoadThing> things;
  for (const engine::SceneObject* object : objects) {
    if (!object->activeInHierarchy()) continue;
    const engine::Vector3 p = object->transform().position();
    things.push_back({p.x, p.z - from.z});
  }
  return things;
}

// The pool's vehicles as they stand, with the speed each drives at.
std::vector<RoadThing> trafficAhead(const packages::TrafficPool& pool, const engine::Vector3& from) {
  std::vector<RoadThing> things;
  const packages::TrafficModel* model = pool.model();
  const auto& vehicles = pool.vehicles();
  for (std::size_t slot = 0; slot < vehicles.size(); ++slot) {
    const engine::SceneObject* vehicle = vehicles[slot].get();
    if (!vehicle || !vehicle->activeInHierarchy()) continue;
    const engine::Vector3 p = vehicle->transform().position();
    RoadThing thing{p.x, p.z - from.z};
    if (model && slot < model->cars().size()) {
      const packages::TrafficCar& car = model->cars()[slot];
      thing.speed = car.speed * static_cast<float>(model->lanes()[static_cast<std::size_t>(car.lane)].direction);
      thing.halfLength = model->footprintOf(car).halfLength;
    }
    things.push_back(thing);
  }
  return things;
}

}  // namespace

// Narrow lanes (the two-way road's) take a narrower reach, or traffic in one
// lane would seem to block its neighbour too and the pilot never change lanes.
float HighwayAutopilot::laneReach(const std::vector<float>& lanes) {
  float narrowest = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < lanes.size(); ++i) narrowest = std::min(narrowest, std::fabs(lanes[i] - lanes[i - 1]));
  return std::min(LanePilot::Settings{}.laneHalfWidth, 0.5f * narrowest - kLaneReachClearance);
}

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
  if (!pilot_) {
    LanePilot::Settings settings;
    settings.keepPace = handler->mode == Tarvo_GamePlayHandler::Mode::Bomb;
    settings.laneHalfWidth = laneReach(laneCentres);
    pilot_ = std::make_unique<LanePilot>(laneCentres, settings);
  }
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
  const engine::Vector3 position = sceneObject().transform().position();
  const auto* pool = scene().findObjectOfType<packages::TrafficPool>();
  const std::vector<RoadThing> traffic = pool ? trafficAhead(*pool, position) : std::vector<RoadThing>{};
  const auto* car = sceneObject().getComponent<vehicle::Kestro_CarControllerV3>();
  const float speed = car ? car->forwardVelocity() : 0.0f;
  choice_ = pilot_->choose(position.x, speed, traffic,
                           thingsAhead(scene().findObjectsWithTag("coins"), position));
}

void HighwayAutopilot::drive(vehicle::Kestro_CarControllerV3& car) {
  const engine::Vector3 position = sceneObject().transform().position();
  const engine::Vector3 forward = sceneObject().transform().forward();
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  const bool bombDrive = handler && handler->mode == Tarvo_GamePlayHandler::Mode::Bomb;
  const float perMetre = bombDrive ? kBombSteerPerMetre : kSteerPerMetre;
  const float steer = (choice_.targetX - position.x) * perMetre - forward.x * kSteerPerHeading;
  car.steerInput = std::clamp(steer, -1.0f, 1.0f);
  const float speed = car.forwardVelocity() * kKmhPerMetrePerSecond;
  // A hit costs more than braking; in the bomb drive, only above the speed that keeps it armed.
  const bool closeCall = choice_.secondsToTraffic < kBombHardBrakeSeconds;
  const bool brake = choice_.brake && speed > (bombDrive && !closeCall ? kBombLeastSpeed : 0.0f);
  // The bomb drive cruises just fast enough, so traffic closes slowly and lane changes have time.
  const float cruise = bombDrive ? kBombSafetySpeed : car.maxspeed * topSpeedShare;
  // Held back from the brakes, the bomb drive still lets off the gas.
  const bool offGas = brake || (bombDrive && choice_.brake);
  car.gasInput = offGas || speed > cruise ? 0.0f : 1.0f;
  car.brakeInput = !brake ? 0.0f : bombDrive && !closeCall ? kBombEasyBrake : 1.0f;
  car.handbrakeInput = 0.0f;
  car.gearbox(0.9f, 0.7f, true);
}

}  // namespace play
