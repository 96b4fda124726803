#include "content/gameplay/CarrierRickshaw.h"

#include <string>

#include "content/models/PassengerLooks.h"
#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/scene/Scene.h"
#include "modes/driverLoad.h"
#include "packages/waypoints/WaypointMover.h"
#include "packages/waypoints/WaypointPath.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/RickshawBuilder.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// Quick enough to reach the door before the seating swaps them in (1.3 s).
constexpr float kPassengerWalkSpeed = 4.0f;  // metres per second
// Spots beside the door, one a seat, along the rickshaw: a shoulder width apart.
constexpr float kSeatSpotPitch = 0.6f;  // metres
constexpr int kSeats = 4;

void addSeatPaths(engine::Scene& scene, SceneObject& car, modes::driverLoad& load) {
  for (int seat = 0; seat < kSeats; ++seat) {
    const float along = (static_cast<float>(seat) - 0.5f * static_cast<float>(kSeats - 1)) * kSeatSpotPitch;
    auto& path = scene.createObject("Seat Path " + std::to_string(seat + 1), &car.transform())
                     .addComponent<packages::WaypointPath>();
    path.setLocalPoints({{kDoorSide, 0.0f, along}});
    load.seatPaths.emplace_back(&path);
  }
}

SceneObject& seatedDriver(SceneObject& car, int driver, const char* name) {
  SceneObject& figure = models::seatDriver(car, driver);
  figure.setName(name);
  figure.setActive(false);
  return figure;
}

}  // namespace

SceneObject& addCarrierRickshaw(engine::Scene& scene, int model, int level, const CoursePose& spot) {
  SceneObject& car = vehicle::buildRickshaw(scene, model, spot.position, spot.yaw);
  models::dressRickshaw(car, model);
  // The player's vehicle, as in a race: the dashboard reads it once the walker is aboard.
  car.setTag("Player");
  auto& load = car.addComponent<modes::driverLoad>();
  load.maledriver = &seatedDriver(car, 0, "Male Driver");
  load.femaleDriver = &seatedDriver(car, 1, "Female Driver");
  load.drivermale1 = &seatedDriver(car, 2, "Male Driver 1");
  auto& path = scene.createObject("Passenger Path", &car.transform()).addComponent<packages::WaypointPath>();
  path.setLocalPoints({{kDoorSide, 0.0f, 0.0f}});
  load.path = &path;
  addSeatPaths(scene, car, load);
  load.setEnabled(false);
  models::addRickshawPassengers(car, level);
  if (auto* controller = car.getComponent<vehicle::Kestro_CarControllerV3>()) controller->SetCanControl(false);
  car.setActive(false);
  return car;
}

void addWaitingPassengers(SceneObject& group, int level) {
  for (SceneObject* figure : models::addPassengerGroup(group, level, models::passengersInARow())) {
    figure->addComponent<packages::WaypointMover>().speed = kPassengerWalkSpeed;
    figure->setActive(false);
  }
}

}  // namespace content
