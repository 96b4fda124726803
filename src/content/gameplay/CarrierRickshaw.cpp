#include "content/gameplay/CarrierRickshaw.h"

#include <array>
#include <string>

#include "content/models/PersonModel.h"
#include "content/models/RickshawModel.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "modes/driverLoad.h"
#include "packages/waypoints/WaypointMover.h"
#include "packages/waypoints/WaypointPath.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/RickshawBuilder.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr int kSeats = 4;
constexpr float kSeatedScale = 0.75f;  // as the driver, so heads clear the roof
// Three on the rear bench, the fourth squeezed in beside the driver.
constexpr std::array<Vector3, kSeats> kSeatSpots{{{-0.36f, 0.72f, -0.72f},
                                                   {0.0f, 0.72f, -0.72f},
                                                   {0.36f, 0.72f, -0.72f},
                                                   {0.36f, 0.86f, 0.18f}}};
// After the drop-off they stand in a row on the door side.
constexpr float kStandingPitch = 0.8f;  // metres between them
constexpr float kStandingFront = 0.6f;  // metres ahead of the rickshaw's centre
// Quick enough to reach the door before the seating swaps them in (1.3 s).
constexpr float kPassengerWalkSpeed = 3.5f;  // metres per second

SceneObject& seatedDriver(SceneObject& car, int driver, const char* name) {
  SceneObject& figure = models::seatDriver(car, driver);
  figure.setName(name);
  figure.setActive(false);
  return figure;
}

void addSeatFigures(engine::Scene& scene, SceneObject& car) {
  SceneObject& seated = scene.createObject("Character", &car.transform());
  SceneObject& standing = scene.createObject("Character1", &car.transform());
  for (int seat = 0; seat < kSeats; ++seat) {
    SceneObject& sitter = scene.createObject(std::to_string(seat + 1), &seated.transform());
    sitter.transform().setLocalPosition(kSeatSpots[static_cast<std::size_t>(seat)]);
    sitter.transform().setLocalScale({kSeatedScale, kSeatedScale, kSeatedScale});
    models::dressPerson(sitter, models::passengerLook(seat), true);
    sitter.setActive(false);
    SceneObject& stander = scene.createObject(std::to_string(seat + 1), &standing.transform());
    stander.transform().setLocalPosition({kDoorSide, 0.0f, kStandingFront - kStandingPitch * static_cast<float>(seat)});
    stander.transform().setLocalRotation(engine::Quaternion::euler(0.0f, -90.0f, 0.0f));
    models::dressPerson(stander, models::passengerLook(seat));
    stander.setActive(false);
  }
}

}  // namespace

SceneObject& addCarrierRickshaw(engine::Scene& scene, int model, const CoursePose& spot) {
  SceneObject& car = vehicle::buildRickshaw(scene, model, spot.position, spot.yaw);
  models::dressRickshaw(car, model);
  auto& load = car.addComponent<modes::driverLoad>();
  load.maledriver = &seatedDriver(car, 0, "Male Driver");
  load.femaleDriver = &seatedDriver(car, 1, "Female Driver");
  load.drivermale1 = &seatedDriver(car, 2, "Male Driver 1");
  auto& path = scene.createObject("Passenger Path", &car.transform()).addComponent<packages::WaypointPath>();
  path.setLocalPoints({{kDoorSide, 0.0f, 0.0f}});
  load.path = &path;
  load.setEnabled(false);
  addSeatFigures(scene, car);
  if (auto* controller = car.getComponent<vehicle::Kestro_CarControllerV3>()) controller->SetCanControl(false);
  car.setActive(false);
  return car;
}

SceneObject& addPassengerFigure(engine::Scene& scene, SceneObject& parent, int seat, int look) {
  SceneObject& figure = scene.createObject(std::to_string(seat), &parent.transform());
  models::dressWalkingPerson(figure, models::passengerLook(look));
  auto& animator = figure.addComponent<engine::Animator>();
  animator.addParameter("walk", engine::AnimatorParameterType::Trigger);
  figure.addComponent<packages::WaypointMover>().speed = kPassengerWalkSpeed;
  figure.setActive(false);
  return figure;
}

}  // namespace content
